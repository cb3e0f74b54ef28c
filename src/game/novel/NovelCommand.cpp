#include "game/novel/NovelCommand.h"

#include <utility>

namespace game {

// Type and value are kept both as members and as map entries, so the map always holds these two
// keys.
NovelCommand::NovelCommand(int index, std::string type, std::string value)
    : _index(index), _type(std::move(type)), _value(std::move(value)) {
    _fields["type"] = _type;
    _fields["value"] = _value;
}

bool NovelCommand::has(const std::string& key) const { return _fields.count(key) > 0; }

std::optional<std::string> NovelCommand::get(const std::string& key) const {
    auto it = _fields.find(key);
    if (it == _fields.end()) return std::nullopt;
    return it->second;
}

std::string NovelCommand::getOr(const std::string& key, const std::string& fallback) const {
    auto v = get(key);
    return v ? *v : fallback;
}

// For "type" or "value", the member copy is updated too, with a null value stored as an empty
// string, so the copy and the map stay in step.
void NovelCommand::set(const std::string& key, std::optional<std::string> value) {
    if (key == "type") _type = value.value_or("");
    if (key == "value") _value = value.value_or("");
    _fields[key] = std::move(value);
}

} // namespace game
