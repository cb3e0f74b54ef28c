#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/novel/NovelCommand.h"

namespace game {

// One scenario: its lines parsed into commands (command index = line number
// from 0), the table of labels and a cursor over the commands.
//
// Script files are UTF-8 without a byte-order mark, and every line ends with
// CR LF: the parser drops the last character of every argument text, which
// must be the CR. A file that breaks either rule is refused with an error
// naming the scenario and the line, instead of losing a character of every
// argument. Undefined labels and missing scenarios are errors, too.
class NovelScript {
public:
    using Command = std::shared_ptr<const NovelCommand>;

    // Loads the scenario text of that id from the resource pack.
    explicit NovelScript(const std::string& scenarioId);
    // Parses the given text as the scenario of that id (the briefing's
    // scenarios and tests come this way as well).
    NovelScript(const std::string& scenarioId, const std::string& text);

    const std::string& getCurrentScript() const { return _currentScript; }
    // The command after the cursor, without moving; null at the end.
    Command getNext() const;
    // Moves the cursor one command forward and answers the command there;
    // null at the end, where the cursor stays at the number of commands.
    Command next();
    // Parses one line; a "label" line is entered into the label table.
    Command parse(const std::string& line, int index);
    int getLength() const { return static_cast<int>(_commands.size()); }
    int getCurrentIndex() const { return _currentIndex; }
    // The next command answered is the one at index + 1 (kept within -1 and
    // the number of commands).
    void setCurrentIndex(int index);
    // The label's own line is the next command answered. An undefined label
    // throws gx::Error naming it and the scenario; the cursor is unchanged.
    void jumpTo(const std::string& label);
    // Reloads this object with another scenario and jumps to its label. On a
    // missing scenario, a refused file or an undefined label it throws and
    // keeps the scenario it had.
    void superJumpTo(const std::string& scenarioId, const std::string& label);
    bool hasNext() const { return _currentIndex + 1 < getLength(); }

    // The command at an index, or null outside the list.
    Command at(int index) const;
    bool hasLabel(const std::string& label) const { return _labels.count(label) > 0; }
    const std::map<std::string, int>& labels() const { return _labels; }

    // Value forms of the record's texts.
    // Integer: a leading decimal number with an optional sign, held to the
    // signed 32-bit range, or hexadecimal after "0x"/"0X", read as an unsigned
    // 32-bit value (held at 0xFFFFFFFF) and answered with the same bits;
    // trailing characters are ignored and text without digits gives 0.
    static int32_t toInt(const std::string& text);
    // Decimal: a leading decimal number (sign, digits, fraction, exponent);
    // NaN when the text does not begin with one.
    static double toFloat(const std::string& text);

    // The scenario text of an id from the resource pack; throws gx::Error
    // naming the id when the pack has no such text.
    static std::string loadText(const std::string& scenarioId);

    // Refuses text that the line rules do not allow: a byte-order mark, or a
    // line that does not end with CR LF (the empty rest after the last line
    // feed excepted). Throws gx::Error naming the scenario and the line.
    static void checkLineEnds(const std::string& scenarioId, const std::string& text);

private:
    std::map<std::string, int> _labels;
    std::vector<Command> _commands;
    std::string _currentScript;
    int _currentIndex = -1;

    void load(const std::string& scenarioId, const std::string& text);
};

} // namespace game
