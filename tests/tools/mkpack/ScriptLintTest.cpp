/*
 * Tests the script linter, which takes a LintInput of asset ids with their types, scenario texts
 * by name and, optionally, the companions' table, and returns a list of error strings. base()
 * gives a small asset set and a second scenario, "other", whose label L can be jumped to. The
 * tests cover each command's shape, labels and scenarios referred to, the types of pictures,
 * effects and tracks, text width in the 58-column window, speakers against the real table, and
 * every scenario the game ships. A script without CR LF line ends draws an error of its own, so
 * the test scripts are passed through crlf.
 */
#include "ScriptLint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "AssetTable.h"
#include "PackWriter.h"
#include "game/novel/system/Animations.h"
#include "support/Crlf.h"

namespace {

mkpack::LintInput base() {
    mkpack::LintInput in;
    // One id of each type a command checks. clip_11 exists so that "gotoCharaPrologue,11" passes
    // and "99" does not.
    in.assets = {{"bg_a", "IMAGE"}, {"ch_a", "IMAGE"}, {"se_pi", "SOUND"}, {"bgm_01", "MUSIC"},
                 {"clip_11", "IMAGE"}};
    in.scripts["other"] = crlf("label:L\ntext:x\n");
    return in;
}

TEST(ScriptLint, BadScriptsAreNamedWithTheirLine) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"voice:hello\n", "t line 1: unknown command \"voice\""},
        {"text:ok\njump:NOWHERE\n", "t line 2: label \"NOWHERE\" is not defined in \"t\""},
        {"sjump:other,NOPE\n", "t line 1: label \"NOPE\" is not defined in \"other\""},
        {"sjump:gone,L\n", "t line 1: scenario \"gone\" does not exist"},
        {"call:startBattle\n", "t line 1: unknown story function \"startBattle\""},
        {"call:startTDGameState,7\n", "t line 1: startTDGameState needs a stage 1 to 6"},
        {"call:gotoStaffRoll\n", "t line 1: gotoStaffRoll needs an ending 1 to 5"},
        {"call:gotoCharaPrologue,99\n", "t line 1: clip picture \"clip_99\" does not exist"},
        {"call:UNCHICCHI1\nlabel:YES_UNCHI\n", "t line 1: label \"NO_UNCHI\" is not defined in \"t\""},
        {"anime:a,spin\n", "t line 1: unknown animation \"spin\""},
        {"anime:a,move,1,2\n", "t line 1: move needs x, y and a duration"},
        {"link:YES,はい,NO\n", "t line 1: a choice list needs complete id and caption pairs"},
        {"link:\n", "t line 1: a choice list needs complete id and caption pairs"},
        {"image:a,ch_a,0,0\n", "t line 1: image needs id, picture, x, y and scale"},
        {"image:a,ch_a,left,0,1\n", "t line 1: image needs whole numbers for x and y and a number for the scale"},
        {"image:a,ch_zz,0,0,1\n", "t line 1: picture \"ch_zz\" does not exist"},
        {"bg-image:bg_zz,1\n", "t line 1: picture \"bg_zz\" does not exist"},
        {"sound:bgm_01\n", "t line 1: effect \"bgm_01\" does not exist"},
        {"music:se_pi\n", "t line 1: track \"se_pi\" does not exist"},
        {"bg-color:navy\n", "t line 1: bg-color needs a colour, not \"navy\""},
        {"shake:\n", "t line 1: shake needs a duration in seconds"},
    };
    for (const auto& c : cases) {
        auto in = base();
        in.scripts["t"] = crlf(c.script);
        auto errors = mkpack::lintScripts(in);
        // Exactly one error per case, so each fault is reported once and nothing else in the
        // script is flagged.
        ASSERT_EQ(errors.size(), 1u) << c.script;
        EXPECT_EQ(errors[0], c.message);
    }
}

TEST(ScriptLint, LineRulesAndTheScenariosTheSystemJumpsTo) {
    auto in = base();
    in.scripts["t"] = "text:no line end\n";
    auto errors = mkpack::lintScripts(in);
    ASSERT_EQ(errors.size(), 1u);
    // Only the scenario's name is required in the message, not its wording.
    EXPECT_NE(errors[0].find("t"), std::string::npos);

    in = base();
    // gotoTargetSenario makes the linter demand the route scenarios. sc_12 exists without its TOP
    // label, sc_71 is absent, and nothing about endings is reported.
    in.scripts["t"] = crlf("call:gotoTargetSenario\n");
    in.scripts["sc_12"] = crlf("text:no top\n");
    errors = mkpack::lintScripts(in);
    EXPECT_NE(std::find(errors.begin(), errors.end(), "\"sc_12\", a route scenario, has no label \"TOP\""),
              errors.end());
    EXPECT_NE(std::find(errors.begin(), errors.end(), "\"sc_71\", route \"0\" scenario, is missing"), errors.end());
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("ending") != std::string::npos; }),
              0);

    // Every command of the table in its right shape passes.
    in = base();
    // Plain lines without a command and blank lines pass, as do commands with no arguments such as
    // "anime:a,jump" and "call:gotoCharaPrologue". UNCHICCHI1 needs both the YES_UNCHI and
    // NO_UNCHI labels.
    in.scripts["t"] = crlf(
        "a comment\n\ntitle:$year\nbg-color:0xFF000000\nbg-image:bg_a,1.0\nfade-in:\nfade-out:0.5\nsound:se_pi\n"
        "music:bgm_01\nmusic-stop:\nshake:0.5\nimage:a,ch_a,0,-10,1\nanime:a,move,1,2,0.5\nanime:a,jump\n"
        "ctext:a,b,c\ntext:x\netext:y\ntodo:z\nflash:\nflash2:\nimage-exit:a\nimage-exit-all:\n"
        "link:YES,y,NO,n\ncall:UNCHICCHI1\nlabel:YES_UNCHI\nlabel:NO_UNCHI\njump:NO_UNCHI\nsjump:other,L\n"
        "call:incrementYear\ncall:startTDGameState,6\ncall:gotoStaffRoll,5\ncall:gotoCharaPrologue,11\n"
        "call:gotoCharaPrologue\nwait:\n");
    errors = mkpack::lintScripts(in);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST(ScriptLint, TextLinesMustFitTheTextWindow) {
    // 29 kana fill the 58 columns; ctext indents its later lines one wide space;
    // etext goes on from the last line before it.
    auto kana = [](int n) {
        std::string s;
        // "あ" is three UTF-8 bytes and counts as two columns, so 29 of them fill the 58.
        for (int i = 0; i < n; ++i) s += "\xE3\x81\x82";
        return s;
    };
    const struct {
        std::string script;
        int widest; // 0: passes
    } cases[] = {
        {"text:" + kana(29) + "\\n" + kana(29) + "\n", 0},
        {"text:" + kana(29) + "a\n", 59},
        {"text:" + kana(28) + "ab\n", 0},
        {"ctext:name," + kana(29) + "\\n" + kana(28) + "\n", 0},
        {"ctext:name," + kana(10) + "\\n" + kana(29) + "\n", 60},
        {"text:" + kana(20) + "\netext:" + kana(9) + "\n", 0},
        {"text:" + kana(20) + "\netext:" + kana(10) + "\n", 60},
        {"text:" + kana(20) + "\netext:\\n" + kana(29) + "\n", 0},
    };
    for (const auto& c : cases) {
        auto in = base();
        in.scripts["t"] = crlf(c.script);
        auto errors = mkpack::lintScripts(in);
        if (c.widest == 0) {
            EXPECT_TRUE(errors.empty()) << c.script << ": " << errors[0];
        } else {
            ASSERT_EQ(errors.size(), 1u) << c.script;
            // The message gives the widest line's width, which shows how the columns were counted.
            EXPECT_NE(errors[0].find("a text line is " + std::to_string(c.widest) +
                                     " half-width columns wide; the text window holds 58"),
                      std::string::npos)
                << errors[0];
        }
    }
}

// The shipped table, which supplies five companions and the other speaker オペレーター.
cast::Cast realCompanions() { return cast::readCast(std::string(GX_SOURCE_DIR) + "/content/companions.txt"); }

// A script speaks only as a companion, by her given name, or as a listed
// other speaker; the fault names the scenario, the line and the name.
TEST(ScriptLint, SpeakersAreTheCompanionsOfTheTable) {
    const struct {
        const char* line;
        const char* message;  // "" when the line passes
    } cases[] = {
        {"ctext:あかり,はい！", ""},
        {"ctext:ツバキ,ふん。", ""},
        {"ctext:ほのか,あわわ。", ""},
        {"ctext:しずく,……。", ""},
        {"ctext:カエデ,了解。", ""},
        {"ctext:オペレーター,敵影、確認。", ""},
        {"ctext:りりか,だれ？", "unknown speaker \"りりか\""},
        {"ctext:ゆき,だれ？", "unknown speaker \"ゆき\""},
        {"ctext:つばき,ひらがな違い", "unknown speaker \"つばき\""},
        {"ctext:雪村,苗字だけ", "unknown speaker \"雪村\""},
        {"ctext:雪村 あかり,フルネーム", "unknown speaker \"雪村 あかり\""},
        {"ctext:,名無し", "unknown speaker \"\""},
    };
    for (const auto& c : cases) {
        auto in = base();
        in.companions = realCompanions();
        for (const auto& who : in.companions->companions)
            for (const auto& p : who.pictures) in.assets[p.id] = "IMAGE";
        in.scripts["t"] = crlf(std::string("text:x\n") + c.line + "\n");
        auto errors = mkpack::lintScripts(in);
        if (!*c.message) {
            EXPECT_TRUE(errors.empty()) << c.line << ": " << (errors.empty() ? "" : errors[0]);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].rfind(std::string("t line 2: ") + c.message, 0), 0u) << errors[0];
        // The allowed names are listed in table order, companions first and then the other
        // speakers.
        EXPECT_NE(errors[0].find("あかり, ツバキ, ほのか, しずく, カエデ, オペレーター"), std::string::npos) << errors[0];
        // Without the table the speaker is not checked.
        in.companions.reset();
        // Reached only for refused lines, since passing ones continue above. The same script then
        // lints clean once the table is gone.
        EXPECT_TRUE(mkpack::lintScripts(in).empty()) << c.line;
    }
}

TEST(ScriptLint, EveryPictureOfTheCompanionsTableMustExist) {
    auto in = base();
    in.companions = realCompanions();
    for (const auto& who : in.companions->companions)
        for (const auto& p : who.pictures) in.assets[p.id] = "IMAGE";
    // A missing id and an id of the wrong type both count as "does not exist". Errors name the
    // companion's number and given name, in companion order.
    in.assets.erase("ch_3_awate");
    in.assets["ch_4_kihon_tere"] = "SOUND";
    auto errors = mkpack::lintScripts(in);
    EXPECT_EQ(errors, (std::vector<std::string>{"companion 3 (ほのか): picture \"ch_3_awate\" does not exist",
                                                "companion 4 (しずく): picture \"ch_4_kihon_tere\" does not exist"}));
}

TEST(ScriptLint, EveryScriptOfTheGamePasses) {
    std::ifstream list(std::string(GX_SOURCE_DIR) + "/content/assets.txt");
    ASSERT_TRUE(list);
    std::stringstream text;
    text << list.rdbuf();
    mkpack::LintInput in;
    in.companions = realCompanions();
    // Built as the pack build builds it: the real asset table with the companions row expanded, so
    // the pictures have types.
    in.assets = mkpack::assetTypes(mkpack::readAssetTable(text.str(), *in.companions));
    for (const auto& [id, type] : in.assets) {
        if (type != "TEXT" || id.rfind("sc_", 0) != 0) continue;
        std::ifstream f(std::string(GX_SOURCE_DIR) + "/content/scenario/" + id + ".txt", std::ios::binary);
        ASSERT_TRUE(f) << id;
        std::string raw((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // Each scenario goes through prepareScript before linting, so the linter sees the same
        // bytes the pack would hold.
        auto bytes = mkpack::prepareScript(id, std::vector<std::uint8_t>(raw.begin(), raw.end()));
        in.scripts[id] = std::string(bytes.begin(), bytes.end());
    }
    // A floor on the count catches a scan that found few or no scenarios and would pass with no
    // errors.
    EXPECT_GE(in.scripts.size(), 20u);
    auto errors = mkpack::lintScripts(in);
    // Each error becomes its own failure, so one run lists every bad line.
    for (const auto& e : errors) ADD_FAILURE() << e;
}

} // namespace
