#pragma once
#include <map>
#include <optional>
#include <string>

namespace game {

// One parsed script line: a map from key to text. Every command has "type"
// and "value"; the further keys depend on the type, and an argument the line
// did not give is present with no value (null).
class NovelCommand {
public:
    NovelCommand() = default;
    NovelCommand(int index, std::string type, std::string value);

    // The line number the command came from (counted from 0).
    int index() const { return _index; }
    const std::string& type() const { return _type; }
    const std::string& value() const { return _value; }

    // True when the key is present, even with a null value.
    bool has(const std::string& key) const;
    // Null for a missing key or a null value.
    std::optional<std::string> get(const std::string& key) const;
    // The value, or the fallback for a missing key or a null value.
    std::string getOr(const std::string& key, const std::string& fallback) const;
    void set(const std::string& key, std::optional<std::string> value);

    const std::map<std::string, std::optional<std::string>>& fields() const { return _fields; }

private:
    int _index = -1;
    std::string _type;
    std::string _value;
    std::map<std::string, std::optional<std::string>> _fields;
};

} // namespace game
