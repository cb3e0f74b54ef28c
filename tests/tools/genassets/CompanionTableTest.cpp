#include "CompanionTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The cast the story is written for: names, card lines and pictures.
TEST(CompanionTable, TheFiveCompanionsAreWhoTheStoryKnows) {
    const auto table = cast::readCast(std::string(GX_SOURCE_DIR) + "/content/companions.txt");
    const struct {
        const char *given, *family, *fullName, *line;
        std::vector<std::string> pictures;
    } expected[] = {
        {"あかり", "雪村", "雪村 あかり", "町いちばんの元気者", {"ch_1_egao", "ch_1_odoroki", "ch_1_jitome"}},
        {"ツバキ", "鈴鳴", "鈴鳴 ツバキ", "負けず嫌いの砲撃手", {"ch_2_dere", "ch_2_ikari", "ch_2_yorokobi"}},
        {"ほのか", "柊", "柊 ほのか", "慌てんぼうの整備士", {"ch_3_egao", "ch_3_awate"}},
        {"しずく", "白銀", "白銀 しずく", "恥ずかしがりの観測手",
         {"ch_4_egao_tere", "ch_4_komari_tere", "ch_4_kihon_tere"}},
        {"カエデ", "紅林", "紅林 カエデ", "町を守る若き参謀", {"ch_5_e", "ch_5_g", "ch_5_h"}},
    };
    ASSERT_EQ(table.companions.size(), 5u);
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        const auto& c = table.companion(n);
        const auto& e = expected[n - 1];
        EXPECT_EQ(c.number, n);
        EXPECT_EQ(c.given, e.given);
        EXPECT_EQ(c.family, e.family);
        EXPECT_EQ(c.fullName(), e.fullName);
        EXPECT_EQ(c.line, e.line);
        std::vector<std::string> ids;
        for (const auto& p : c.pictures) ids.push_back(p.id);
        EXPECT_EQ(ids, e.pictures);
        EXPECT_TRUE(table.isSpeaker(e.given));
        EXPECT_FALSE(table.isSpeaker(e.family));
        // The shy observer blushes in every picture.
        if (n == 4) {
            for (const auto& p : c.pictures) EXPECT_TRUE(p.blush) << p.id;
        }
    }
    EXPECT_EQ(table.otherSpeakers, std::vector<std::string>{"オペレーター"});
}

// A table of five well-formed companions, one field per line, with a line
// replaced (or appended) to make each fault.
std::vector<std::string> castTableLines() {
    std::vector<std::string> lines;
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        const std::vector<std::string> fields = {
            "companion " + k, "given 名" + k,    "family 姓" + k,     "role 役",
            "line 一行",       "hair 112233 445566", "eyes 778899",       "outfit AABBCC DDEEFF",
            "accent 010203",  "hair-style bob",     "outfit-kind cape", "picture p_" + k + " smile",
            "picture q_" + k + " troubled+blush"};
        lines.insert(lines.end(), fields.begin(), fields.end());
    }
    return lines;
}

std::string castTableText(const std::vector<std::string>& lines) {
    std::string text = "# a comment\n";
    for (const auto& l : lines) text += l + "\n";
    return text;
}

TEST(CompanionTable, FaultsAreNamedWithTheirLine) {
    const auto good = castTableLines();
    const auto parsed = cast::parseCast(castTableText(good), "t.txt");
    EXPECT_EQ(parsed.companion(2).hair, 0x112233u);
    EXPECT_EQ(parsed.companion(2).hairShade, 0x445566u);
    EXPECT_EQ(parsed.companion(5).pictures[1].mood, "troubled");
    EXPECT_TRUE(parsed.companion(5).pictures[1].blush);

    // Line numbers count the comment on line 1: good[i] is on line i + 2.
    const struct {
        size_t index;  // the line replaced; past the end appends
        std::string line;
        std::string message;
    } cases[] = {
        {0, "companion 2", "t.txt:2: expected \"companion 1\""},
        {1, "given", "t.txt:3: \"given\" has no value"},
        {14, "given 名1", "t.txt:16: the name \"名1\" is listed twice"},
        {5, "hair 112233", "t.txt:7: \"hair\" takes 2 colour(s)"},
        {6, "eyes blue!!", "t.txt:8: \"blue!!\" is not a colour RRGGBB"},
        {9, "hair-style mohawk", "t.txt:11: unknown hair style \"mohawk\""},
        {10, "outfit-kind armour", "t.txt:12: unknown outfit \"armour\""},
        {11, "picture p_1 grin", "t.txt:13: unknown expression \"grin\""},
        {11, "picture p_1 smile+wink", "t.txt:13: \"smile+wink\": only \"+blush\" may follow the expression"},
        {11, "picture q_2 smile", "t.txt:27: the picture \"q_2\" is listed twice"},
        {11, "picture p_1", "t.txt:13: a picture is an id and an expression"},
        {3, "role 役 二語", "t.txt:5: \"role\" takes one word"},
        {3, "hat 赤", "t.txt:5: unknown field \"hat\""},
        {3, "line 一行", "t.txt:6: \"line\" given twice"},
        {12, "speaker 名2", "t.txt:16: the name \"名2\" is listed twice"},
        {8, "# no accent", "t.txt:15: companion 1 has no \"accent\""},
        {65, "companion 6", "t.txt:67: there are 5 companions"},
    };
    for (const auto& c : cases) {
        auto lines = good;
        if (c.index < lines.size()) lines[c.index] = c.line;
        else lines.push_back(c.line);
        try {
            cast::parseCast(castTableText(lines), "t.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const cast::CastError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // Four companions are not the cast.
    auto four = good;
    four.resize(52);
    try {
        cast::parseCast(castTableText(four), "t.txt");
        ADD_FAILURE() << "four companions accepted";
    } catch (const cast::CastError& e) {
        EXPECT_STREQ(e.what(), "t.txt: 4 companions, not 5");
    }
}

} // namespace
