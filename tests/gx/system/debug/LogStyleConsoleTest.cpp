/*
 * Tests log styles, console helpers and typed console commands. GxG::staticSetup builds five
 * shared styles, each with a prefix, colour, size 12 and flags, and a style built by hand fills in
 * a default colour and exposes its fields by name. ConsoleUtil accepts only exact lowercase
 * booleans, wraps functions with a required argument count that callFunction checks, finds the
 * first command whose aliases hold a name, and walks dotted paths, logging one console line when a
 * step fails. processCommand parses typed lines into set, call, fields and help commands and
 * returns whether a command ran, even when the command itself reports an error.
 */
#include <gtest/gtest.h>

#include "gx/GxG.h"
#include "gx/GxSprite.h"
#include "gx/system/debug/ConsoleUtil.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/debug/TrackerProfile.h"
#include "gx/system/frontEnds/ConsoleFrontEnd.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "support/GameHarness.h"

using namespace gx;

TEST(LogStyle, SharedStylesAndDefaults) {
    // Must run before the shared styles are read; the loop asserts each one is non-null.
    GxG::staticSetup();
    // Columns: style, prefix, colour text, bold, whether an error sound is set, whether it opens
    // the console.
    struct Row { Ref<LogStyle> s; const char* prefix; const char* color; bool bold; bool sound; bool console; };
    const Row rows[] = {
        {LogStyle::NORMAL, "", "FFFFFF", false, false, false},
        {LogStyle::WARNING, "[WARNING] ", "FFFF00", true, true, true},
        {LogStyle::ERROR, "[ERROR] ", "FF0000", true, true, true},
        {LogStyle::NOTICE, "[NOTICE] ", "008000", true, false, false},
        {LogStyle::CONSOLE, "&#62; ", "0000ff", true, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.prefix);
        ASSERT_TRUE(r.s);
        EXPECT_EQ(r.s->prefix, r.prefix);
        EXPECT_EQ(r.s->color, r.color);
        EXPECT_EQ(r.s->size, 12);
        EXPECT_EQ(r.s->bold, r.bold);
        EXPECT_FALSE(r.s->italic || r.s->underlined);
        EXPECT_EQ(r.s->errorSound.has_value(), r.sound);
        EXPECT_EQ(r.s->openConsole, r.console);
    }
    EXPECT_NE(LogStyle::NORMAL, LogStyle::CONSOLE);
    // Warning and error share one sound value.
    EXPECT_EQ(LogStyle::WARNING->errorSound, LogStyle::ERROR->errorSound);
    // rgb parses the colour text as hex, and lowercase digits are accepted.
    EXPECT_EQ(LogStyle::CONSOLE->rgb(), 0x0000FFu);

    // A missing prefix and colour become "" and "FFFFFF", a size of 0 is kept, and an empty error
    // sound still counts as set, unlike nullopt.
    LogStyle given(std::nullopt, std::nullopt, 0, false, false, false, std::string(""));
    EXPECT_EQ(given.prefix, "");
    EXPECT_EQ(given.color, "FFFFFF");
    EXPECT_EQ(given.size, 0);
    EXPECT_EQ(given.errorSound, std::string(""));
    // By name, in declaration order.
    EXPECT_EQ(given.fieldTable().names(),
              (std::vector<std::string>{"prefix", "color", "size", "bold", "italic", "underlined", "errorSound",
                                        "openConsole", "callbackFunction"}));
    // Fields can be written and read by name through the field table.
    given.setField("color", Dynamic("00FF00"));
    EXPECT_EQ(given.getField("color").asString(), "00FF00");
}

TEST(ConsoleUtil, ParsesBooleansAndCallsWithArgumentCounts) {
    struct B { const char* text; std::optional<bool> want; };
    // Only the exact words "true" and "false" parse; other case, digits and the empty string give
    // nullopt.
    for (const B& b : {B{"true", true}, B{"false", false}, B{"True", std::nullopt}, B{"1", std::nullopt},
                       B{"", std::nullopt}}) {
        EXPECT_EQ(ConsoleUtil::parseBool(b.text), b.want) << b.text;
    }
    std::vector<std::vector<Dynamic>> calls;
    // Wraps a function that needs two arguments and records the arguments of each call.
    Dynamic two = ConsoleUtil::withArity(2, "two", [&](const std::vector<Dynamic>& a) {
        calls.push_back(a);
        return Dynamic();
    });
    struct C { int given; bool answer; size_t callsAfter; };
    // Three arguments call the function with only the first two and return true, two return true,
    // and fewer return false without calling it.
    for (const C& c : {C{3, true, 1}, C{2, true, 1}, C{1, false, 0}, C{0, false, 0}}) {
        calls.clear();
        std::vector<Dynamic> args;
        for (int i = 0; i < c.given; ++i) args.push_back(Dynamic(i));
        EXPECT_EQ(ConsoleUtil::callFunction(two, args), c.answer) << c.given;
        ASSERT_EQ(calls.size(), c.callsAfter) << c.given;
        if (!calls.empty()) {
            EXPECT_EQ(calls[0].size(), 2u);
        }
    }
    // An ordinary Error thrown by the function passes out of callFunction, while an ArgumentError
    // is caught and gives false.
    Dynamic throws = Dynamic::function([](const std::vector<Dynamic>&) -> Dynamic { throw Error("boom"); });
    EXPECT_THROW(ConsoleUtil::callFunction(throws, {}), Error);
    Dynamic otherArgError = Dynamic::function([](const std::vector<Dynamic>&) -> Dynamic {
        throw ArgumentError("Error #1034: type coercion failed", 1034);
    });
    EXPECT_FALSE(ConsoleUtil::callFunction(otherArgError, {}));
}

TEST(ConsoleUtil, FindsCommandsAndResolvesPaths) {
    test::GameHarness h;
    std::vector<std::string> lines;
    // Collects console output; every line the console logs here must use the CONSOLE style.
    GxG::log->display = [&](const std::vector<std::string>& d, const Ref<LogStyle>& s) {
        EXPECT_EQ(s, LogStyle::CONSOLE);
        lines.push_back(d[0]);
    };
    Dynamic commands = Dynamic::array();
    auto cmd = [](std::vector<std::string> aliases, int id) {
        Dynamic r = Dynamic::object();
        Dynamic a = Dynamic::array();
        for (auto& s : aliases) a.push(Dynamic(s));
        r.set("aliases", a);
        r.set("id", Dynamic(id));
        return r;
    };
    // "h" is an alias of both commands, and the first one in the array wins, so it gives id 1;
    // "hide" is only in the second.
    commands.push(cmd({"help", "h"}, 1));
    commands.push(cmd({"h", "hide"}, 2));
    EXPECT_EQ(ConsoleUtil::findCommand("h", commands).get("id").asInt(), 1);
    EXPECT_EQ(ConsoleUtil::findCommand("hide", commands).get("id").asInt(), 2);
    EXPECT_TRUE(ConsoleUtil::findCommand("nope", commands).isNull());
    // An entry with no aliases makes a lookup that gets past the earlier entries throw instead of
    // returning null.
    commands.push(Dynamic::object());
    EXPECT_THROW(ConsoleUtil::findCommand("nope", commands), Error);

    auto sprite = make<GxSprite>(3, 4);
    Dynamic record = Dynamic::object();
    Dynamic inner = Dynamic::object();
    inner.set("deep", Dynamic::object());
    record.set("a", inner);
    struct R { std::string path; ConsoleValue object; bool ok; std::string name; const char* logged; };
    // For a dotted path every part but the last is walked as a field, and the last part is the
    // variable name. Stepping into a value that is not an object, or into a missing field, fails
    // and logs one line naming the type.
    const R rows[] = {
        {"x", Dynamic(5), true, "x", nullptr},  // no dot: the value is not examined
        {"a.deep.z", record, true, "z", nullptr},
        {"x.y", Dynamic(5), false, "", "'Int' is not a valid Object"},
        {"a.missing.z", record, false, "", "'Object' does not have a field 'missing'"},
        {"nothing.x", ConsoleValue(std::static_pointer_cast<GxFields>(sprite)), false, "",
         "'GxSprite' does not have a field 'nothing'"},
    };
    for (const auto& r : rows) {
        lines.clear();
        auto got = ConsoleUtil::resolveObjectAndVariable(r.path, r.object);
        EXPECT_EQ(got.has_value(), r.ok) << r.path;
        if (got) {
            EXPECT_EQ(got->variableName, r.name);
        }
        if (r.logged) {
            ASSERT_EQ(lines.size(), 1u) << r.path;
            EXPECT_EQ(lines[0], r.logged);
        } else {
            EXPECT_TRUE(lines.empty()) << r.path;
        }
    }
    // A name with no dot looked up in the map gives the mapped object with an empty variable name.
    auto viaMap = ConsoleUtil::resolveObjectAndVariableFromMap("player", {{"player", std::static_pointer_cast<GxFields>(sprite)}});
    ASSERT_TRUE(viaMap);
    EXPECT_EQ(viaMap->variableName, "");
    GxG::log->display = nullptr;
}

TEST(ConsoleUtil, InstanceFieldsLeaveOutAncestors) {
    // A depth of -1, or one deeper than the class chain, gives every field name; 0 gives only the
    // class's own fields, none from its base; 1 adds the parent's.
    const auto& sprite = GxSprite::staticTable();
    const auto all = sprite.names();
    EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(sprite, -1), all);
    EXPECT_EQ(ConsoleUtil::getInstanceFieldsAdvanced(sprite, 100), all);
    auto own = ConsoleUtil::getInstanceFieldsAdvanced(sprite, 0);
    ASSERT_TRUE(sprite.base());
    for (const auto& n : sprite.base()->names()) EXPECT_EQ(std::count(own.begin(), own.end(), n), 0) << n;
    EXPECT_LT(own.size(), all.size());
    auto withParent = ConsoleUtil::getInstanceFieldsAdvanced(sprite, 1);
    EXPECT_GT(withParent.size(), own.size());
}

TEST(ConsoleFrontEnd, CommandsRunFromTypedLines) {
    test::GameHarness h;
    std::vector<std::string> lines;
    GxG::log->display = [&](const std::vector<std::string>& d, const Ref<LogStyle>&) { lines.push_back(d[0]); };
    auto sprite = make<GxSprite>(3, 4);
    Dynamic settings = Dynamic::object();
    settings.set("speed", Dynamic(1));
    int added = 0;
    // Registers a sprite, a plain Dynamic object and a two-argument "add" function for the typed
    // commands to reach.
    GxG::console->registerObject("player", std::static_pointer_cast<GxFields>(sprite));
    GxG::console->registerObject("settings", settings);
    GxG::console->registerFunction("add", ConsoleUtil::withArity(2, "add", [&](const std::vector<Dynamic>& a) {
        added = a[0].toInt(0) + a[1].toInt(0);
        return Dynamic();
    }));
    struct Row { const char* line; bool ran; const char* lastLine; };
    // A command still counts as run when it only reports a bad object or field, but not on a usage
    // error, an unknown command or a blank line. The expected text is the last line logged.
    const Row rows[] = {
        {"set player.x 42", true, "player.x is now 42"},
        {"set settings.speed 2.5", true, "settings.speed is now 2.5"},
        {"set player.nothing 1", true, "Invalid field:nothing"},
        {"set enemy.x 1", true, "No object 'enemy'"},
        {"set player.x", false, "Usage: set <object.field> <value>"},
        {"call add 2 3 9", true, nullptr},
        {"call add 2", true, "Wrong number of arguments for 'add'"},
        {"fields player 0", true, nullptr},
        {"frobnicate", false, "Invalid command: 'frobnicate'"},
        {"help set", true, "set <object.field> <value>: Sets a field of a registered object."},
        {"   ", false, nullptr},
    };
    for (const auto& r : rows) {
        lines.clear();
        EXPECT_EQ(GxG::console->processCommand(r.line), r.ran) << r.line;
        if (r.lastLine) {
            ASSERT_FALSE(lines.empty()) << r.line;
            EXPECT_EQ(lines.back(), r.lastLine) << r.line;
        }
    }
    // The typed "42" became the sprite's x, and "2.5" is stored as a number.
    EXPECT_EQ(sprite->x, 42);
    EXPECT_EQ(settings.get("speed").asNumber(), 2.5);
    EXPECT_EQ(added, 5);  // the extra argument was dropped
    GxG::log->display = nullptr;
}

// Variable names are joined by commas, and extensions read null when none are given.
TEST(TrackerProfile, TextFormShowsItsLists) {
    TrackerProfile p(&GxSprite::staticTable(), std::vector<std::string>{"x", "y"});
    EXPECT_EQ(p.toString(), "(variables: [x,y] | extensions: null)");
}
