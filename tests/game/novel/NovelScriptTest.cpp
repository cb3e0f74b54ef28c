/*
 * Checks NovelScript, the line-based script reader. parse turns one line into a command with a
 * type, a value and named fields; the constructor splits text on CRLF into indexed commands and
 * records each label's index; a cursor walks the commands with next and getNext, and jumpTo and
 * superJumpTo move it, the latter loading another script from the resource pack. Also covered are
 * the refusal of bad line ends and the lenient number readers toInt and toFloat. parse drops each
 * line's last character, so lines are expected to keep their CR.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/novel/NovelScript.h"
#include "gx/GxError.h"

using game::NovelScript;

namespace {

using Fields = std::map<std::string, std::optional<std::string>>;
// Lets table rows mark a field as present but holding no value, which differs from holding an
// empty string.
const std::nullopt_t null = std::nullopt;

struct LineCase {
    const char* what;
    std::string line;
    Fields want;  // every key of the record, "type" and "value" included
};

// Lines as read from a file: they still carry their CR.
const std::vector<LineCase> kLines = {
    {"comment without colon", "ここはコメント\r", {{"type", "comment"}, {"value", "ここはコメント\r"}}},
    {"empty line", "", {{"type", "comment"}, {"value", ""}}},
    {"wait without colon is a comment", "wait\r", {{"type", "comment"}, {"value", "wait\r"}}},
    {"wait with colon", "wait:\r", {{"type", "wait"}, {"value", ""}}},
    {"ctext with line breaks and commas", "ctext:サクラ,こんにちは、\\n元気？,はい\r",
     {{"type", "ctext"}, {"value", "サクラ,こんにちは、\\n元気？,はい"}, {"name", "サクラ"},
      {"text", "こんにちは、\n\xE3\x80\x80元気？,はい"}}},
    {"ctext with only a name", "ctext:ユキ\r", {{"type", "ctext"}, {"value", "ユキ"}, {"name", "ユキ"}, {"text", ""}}},
    {"ctext with an empty name", "ctext:,本文\r", {{"type", "ctext"}, {"value", ",本文"}, {"name", ""}, {"text", "本文"}}},
    {"text keeps colons and commas", "text:時刻:12:00,晴れ\\n雪\r",
     {{"type", "text"}, {"value", "時刻:12:00,晴れ\\n雪"}, {"name", ""}, {"text", "時刻:12:00,晴れ\n雪"}}},
    {"etext", "etext:……よし。\r", {{"type", "etext"}, {"value", "……よし。"}, {"name", ""}, {"text", "……よし。"}}},
    {"todo uses value only", "todo:あとで絵を描く\r", {{"type", "todo"}, {"value", "あとで絵を描く"}}},
    {"bg-color keeps the text", "bg-color:0xFF102040\r", {{"type", "bg-color"}, {"value", "0xFF102040"}, {"color", "0xFF102040"}}},
    {"bg-image with duration", "bg-image:bg_room,1.5\r",
     {{"type", "bg-image"}, {"value", "bg_room,1.5"}, {"image", "bg_room"}, {"duration", "1.5"}}},
    {"bg-image without duration", "bg-image:bg_room\r",
     {{"type", "bg-image"}, {"value", "bg_room"}, {"image", "bg_room"}, {"duration", "0.3"}}},
    {"bg-image negative duration", "bg-image:bg_room,-1\r",
     {{"type", "bg-image"}, {"value", "bg_room,-1"}, {"image", "bg_room"}, {"duration", "0.3"}}},
    {"fade-in zero duration kept as written", "fade-in:0\r", {{"type", "fade-in"}, {"value", "0"}, {"duration", "0"}}},
    {"fade-in empty duration", "fade-in:\r", {{"type", "fade-in"}, {"value", ""}, {"duration", "0.3"}}},
    {"fade-out not a number", "fade-out:slow\r", {{"type", "fade-out"}, {"value", "slow"}, {"duration", "0.3"}}},
    {"fade-out trailing text after a number", "fade-out:2s\r", {{"type", "fade-out"}, {"value", "2s"}, {"duration", "2s"}}},
    {"sound", "sound:se_pi\r", {{"type", "sound"}, {"value", "se_pi"}, {"sound", "se_pi"}}},
    {"music takes the first argument only", "music:bgm_01,x\r", {{"type", "music"}, {"value", "bgm_01,x"}, {"music", "bgm_01"}}},
    {"music-stop", "music-stop:\r", {{"type", "music-stop"}, {"value", ""}}},
    {"shake without default", "shake:\r", {{"type", "shake"}, {"value", ""}, {"duration", ""}}},
    {"label keeps spaces", "label: TOP\r", {{"type", "label"}, {"value", " TOP"}, {"label", " TOP"}}},
    {"jump", "jump:END\r", {{"type", "jump"}, {"value", "END"}, {"label", "END"}}},
    {"sjump", "sjump:sc_12,TOP\r", {{"type", "sjump"}, {"value", "sc_12,TOP"}, {"script", "sc_12"}, {"label", "TOP"}}},
    {"sjump without label", "sjump:sc_12\r", {{"type", "sjump"}, {"value", "sc_12"}, {"script", "sc_12"}, {"label", null}}},
    {"call with arguments", "call:gotoStaffRoll,3,x\r",
     {{"type", "call"}, {"value", "gotoStaffRoll,3,x"}, {"function", "gotoStaffRoll"}, {"args", "3,x"}}},
    {"call without arguments", "call:startTutorial\r",
     {{"type", "call"}, {"value", "startTutorial"}, {"function", "startTutorial"}, {"args", ""}}},
    {"link", "link:YES,はい,NO,いいえ\r", {{"type", "link"}, {"value", "YES,はい,NO,いいえ"}, {"links", "YES,はい,NO,いいえ"}}},
    {"image", "image:a,ch_1_egao,100,-20,1.5\r",
     {{"type", "image"}, {"value", "a,ch_1_egao,100,-20,1.5"}, {"id", "a"}, {"image", "ch_1_egao"}, {"x", "100"},
      {"y", "-20"}, {"scale", "1.5"}}},
    {"image missing arguments", "image:a,ch_1_egao\r",
     {{"type", "image"}, {"value", "a,ch_1_egao"}, {"id", "a"}, {"image", "ch_1_egao"}, {"x", null}, {"y", null},
      {"scale", null}}},
    {"anime keeps the rest", "anime:a,move,320,40,1.5\r",
     {{"type", "anime"}, {"value", "a,move,320,40,1.5"}, {"id", "a"}, {"anime", "move"}, {"args", "320,40,1.5"}}},
    {"image-exit", "image-exit:a\r", {{"type", "image-exit"}, {"value", "a"}, {"id", "a"}}},
    {"image-exit-all", "image-exit-all:\r", {{"type", "image-exit-all"}, {"value", ""}}},
    {"title keeps text before the first comma", "title:第$year年,冬\r",
     {{"type", "title"}, {"value", "第$year年,冬"}, {"title", "第$year年"}}},
    {"flash", "flash:\r", {{"type", "flash"}, {"value", ""}}},
    {"flash2", "flash2:\r", {{"type", "flash2"}, {"value", ""}}},
    {"unknown type is case-sensitive", "Wait:\r", {{"type", "Wait"}, {"value", ""}}},
    {"no CR loses a real character", "jump:END", {{"type", "jump"}, {"value", "EN"}, {"label", "EN"}}},
    {"no CR loses a multi-byte character whole", "text:雪", {{"type", "text"}, {"value", ""}, {"name", ""}, {"text", ""}}},
    {"broken sequence at the end loses one byte", "sound:a\xE3\x80",
     {{"type", "sound"}, {"value", "a\xE3"}, {"sound", "a\xE3"}}},
};

} // namespace

// Each row's position is used as its index, so each command must report the index it was parsed
// with. A line without a colon is a comment whose value is the whole line; the last character is
// removed even when it is not a CR, a whole multi-byte character at once, but a broken byte
// sequence loses only its last byte.
TEST(NovelScriptTest, ParsesEveryLineForm) {
    NovelScript script("t", "");
    for (size_t i = 0; i < kLines.size(); ++i) {
        const LineCase& c = kLines[i];
        auto cmd = script.parse(c.line, static_cast<int>(i));
        ASSERT_TRUE(cmd) << c.what;
        EXPECT_EQ(cmd->index(), static_cast<int>(i)) << c.what;
        // Durations fall back to 0.3 when missing, negative or not a number, yet text that starts
        // with a number, such as "2s" or "0", is kept as written; ctext alone turns \\n into a
        // break followed by the bytes in its row.
        EXPECT_EQ(cmd->fields(), c.want) << c.what;
        EXPECT_EQ(cmd->type(), *c.want.at("type")) << c.what;
        EXPECT_EQ(cmd->value(), *c.want.at("value")) << c.what;
    }
}

TEST(NovelScriptTest, LabelsCursorAndLaterDuplicates) {
    // Seven CRLF lines plus the empty remainder after the final line feed make eight commands; a
    // later label with the same name replaces the earlier index, so A maps to 5.
    NovelScript s("sc_t",
                  "label:A\r\n"         // 0
                  "text:一\r\n"          // 1
                  "\r\n"                // 2 empty line, still a command
                  "label:B\r\n"         // 3
                  "wait:\r\n"           // 4
                  "label:A\r\n"         // 5 replaces the first A
                  "text:終わり\r\n");     // 6
    EXPECT_EQ(s.getCurrentScript(), "sc_t");
    // The rest after the last line feed is one more (empty) command.
    ASSERT_EQ(s.getLength(), 8);
    EXPECT_EQ(s.at(2)->type(), "comment");
    EXPECT_EQ(s.labels().at("A"), 5);
    EXPECT_EQ(s.labels().at("B"), 3);

    // The cursor starts at -1; getNext peeks without moving, while next advances and returns the
    // command there.
    EXPECT_EQ(s.getCurrentIndex(), -1);
    EXPECT_EQ(s.getNext()->index(), 0);
    EXPECT_EQ(s.getCurrentIndex(), -1);
    EXPECT_EQ(s.next()->index(), 0);

    // jumpTo puts the cursor one before the label, B at 3 giving 2, so the next command read is
    // the label line itself.
    s.jumpTo("B");
    EXPECT_EQ(s.getCurrentIndex(), 2);
    EXPECT_EQ(s.next()->type(), "label");
    s.jumpTo("A");
    EXPECT_EQ(s.next()->index(), 5);

    // After index 7 the cursor rests at the length, 8; next and getNext return null there and it
    // never passes 8.
    s.setCurrentIndex(5);
    EXPECT_TRUE(s.hasNext());
    EXPECT_EQ(s.next()->index(), 6);
    EXPECT_EQ(s.next()->index(), 7);
    EXPECT_FALSE(s.hasNext());
    EXPECT_EQ(s.getNext(), nullptr);
    EXPECT_EQ(s.next(), nullptr);
    EXPECT_EQ(s.getCurrentIndex(), 8);
    EXPECT_EQ(s.next(), nullptr);
    EXPECT_EQ(s.getCurrentIndex(), 8);

    // setCurrentIndex clamps into the range -1 to the length.
    s.setCurrentIndex(100);
    EXPECT_EQ(s.getCurrentIndex(), 8);
    s.setCurrentIndex(-7);
    EXPECT_EQ(s.getCurrentIndex(), -1);
}

TEST(NovelScriptTest, UndefinedLabelIsAnErrorNamingItAndTheScenario) {
    NovelScript s("sc_t", "label:TOP\r\nwait:\r\n");
    s.next();
    try {
        // Lookup is exact, so the trailing space makes "TOP " unknown; the message names the
        // scenario and the quoted label, and the cursor stays at 0.
        s.jumpTo("TOP ");
        FAIL() << "no error";
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sc_t"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("\"TOP \""), std::string::npos) << e.what();
    }
    EXPECT_EQ(s.getCurrentIndex(), 0);
}

TEST(NovelScriptTest, RefusesLineEndsThatWouldCutArguments) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;  // the line the message must name
    };
    // Because parse drops each line's last character, any line not ending in CRLF, text after the
    // final line feed, and a byte-order mark at the start are all refused at construction, with
    // the scenario and a line number counted from 1.
    const std::vector<Case> cases = {
        {"LF only", "text:一\r\ntext:二\ntext:三\r\n", "line 2"},
        {"empty LF-only line", "text:一\r\n\ntext:三\r\n", "line 2"},
        {"last line without line end", "text:一\r\njump:END", "line 2"},
        {"byte-order mark", "\xEF\xBB\xBFtext:一\r\n", "line 1"},
    };
    for (const Case& c : cases) {
        try {
            NovelScript s("sc_bad", c.text);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const gx::Error& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("sc_bad"), std::string::npos) << c.what << ": " << m;
            EXPECT_NE(m.find(c.line), std::string::npos) << c.what << ": " << m;
        }
    }
    EXPECT_NO_THROW(NovelScript("ok", ""));
    EXPECT_NO_THROW(NovelScript("ok", "text:一\r\n\r\ntext:二\r\n"));
}

TEST(NovelScriptTest, ValueForms) {
    struct IntCase {
        std::string text;
        int32_t want;
    };
    // toInt reads an optional sign and leading digits, stopping at the first other character; no
    // digits or a leading space give 0, decimal overflow clamps to the int32 limits, and hex after
    // 0x or 0X keeps its low 32 bits, so 0xFFFFFFFFFF gives -1.
    const std::vector<IntCase> ints = {
        {"42", 42},           {"-17", -17},          {"+5", 5},
        {"12px", 12},         {"abc", 0},            {"", 0},
        {"-", 0},             {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN},
        {"0x1F", 31},         {"0XFF000000", static_cast<int32_t>(0xFF000000u)},
        {"0xFFFFFFFFFF", -1}, {"0x", 0},             {"0xzz", 0},
        {" 7", 0},
    };
    for (const IntCase& c : ints) EXPECT_EQ(NovelScript::toInt(c.text), c.want) << "\"" << c.text << "\"";

    struct FloatCase {
        std::string text;
        double want;  // NaN: not a number
    };
    // toFloat takes the longest numeric prefix, so "2s" gives 2 and "1e" gives 1; no digits, a
    // lone dot or sign, or a leading space give NaN, and an underflowing exponent gives 0.
    const std::vector<FloatCase> floats = {
        {"1.5", 1.5},   {"0.3", 0.3}, {"-2", -2},  {".5", 0.5}, {"3.", 3},     {"1e2", 100},
        {"2s", 2},      {"1e", 1},    {"+0.25", 0.25},        {"", NAN},    {"x1", NAN},
        {".", NAN},     {"-", NAN},   {"1e-999", 0},          {" 1", NAN},
    };
    for (const FloatCase& c : floats) {
        double got = NovelScript::toFloat(c.text);
        if (std::isnan(c.want)) EXPECT_TRUE(std::isnan(got)) << "\"" << c.text << "\" gave " << got;
        else EXPECT_DOUBLE_EQ(got, c.want) << "\"" << c.text << "\"";
    }
}

#include "game/novel/StoryFixture.h"

TEST(NovelScriptTest, SuperJumpReloadsInPlaceAndKeepsTheOldScenarioOnFailure) {
    storytest::PackScope scope;
    // Registers three scripts by name in the pack that the one-argument constructor and
    // superJumpTo read from.
    scope.pack->text("sc_a", "text:あ\r\nsjump:sc_b,TOP\r\n");
    scope.pack->text("sc_b", "text:前\r\nlabel:TOP\r\ntext:い\r\n");
    scope.pack->text("sc_lf", "label:TOP\n");

    NovelScript s("sc_a");
    EXPECT_EQ(s.next()->value(), "あ");
    // An unknown label, an unknown script and a script with LF-only line ends each throw, leaving
    // the current script and cursor as they were.
    EXPECT_THROW(s.superJumpTo("sc_b", "NOPE"), gx::Error);
    try {
        s.superJumpTo("sc_none", "TOP");
        FAIL();
    } catch (const gx::Error& e) {
        EXPECT_NE(std::string(e.what()).find("sc_none"), std::string::npos) << e.what();
    }
    EXPECT_THROW(s.superJumpTo("sc_lf", "TOP"), gx::Error);
    EXPECT_EQ(s.getCurrentScript(), "sc_a");
    EXPECT_EQ(s.getCurrentIndex(), 0);

    // The jump loads sc_b and puts the cursor just before TOP at index 1, so next() yields the
    // label and then the text after it.
    s.superJumpTo("sc_b", "TOP");
    EXPECT_EQ(s.getCurrentScript(), "sc_b");
    EXPECT_EQ(s.getCurrentIndex(), 0);
    EXPECT_EQ(s.next()->type(), "label");
    EXPECT_EQ(s.next()->value(), "い");
}
