// Feeds arbitrary text to the scenario parser: it must either refuse the text
// with gx::Error or give commands whose labels all lead back to label lines.
#include "game/novel/NovelScript.h"
#include "game/novel/ScriptCommands.h"
#include "gx/GxError.h"
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    // Every line through the line parser, whatever its line end.
    game::NovelScript lines("fuzz", "");
    size_t start = 0;
    for (int index = 0; start <= text.size(); ++index) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto cmd = lines.parse(text.substr(start, end - start), index);
        if (!cmd || cmd->value().size() > end - start) std::abort();
        start = end + 1;
    }
    try {
        game::NovelScript script("fuzz", text);
        for (const auto& [name, index] : script.labels()) {
            script.jumpTo(name);
            auto cmd = script.next();
            if (!cmd || cmd->type() != "label" || cmd->index() != index) std::abort();
        }
        script.setCurrentIndex(-1);
        int n = 0;
        while (script.next()) ++n;
        if (n != script.getLength() || script.hasNext()) std::abort();
        for (const char* key : {game::ScriptKey::X, game::ScriptKey::Y, game::ScriptKey::Color,
                                game::ScriptKey::Duration, game::ScriptKey::Scale})
            for (int i = 0; i < script.getLength(); ++i) {
                auto v = script.at(i)->get(key);
                if (v) {
                    (void)game::NovelScript::toInt(*v);
                    (void)game::NovelScript::toFloat(*v);
                }
            }
    } catch (const gx::Error&) {
    }
    return 0;
}
