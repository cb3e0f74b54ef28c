/*
 * Checks the companions' table from three sides: against the asset table, whose character pictures
 * must be exactly the table's pictures; against the scenario scripts, whose speakers and shown
 * pictures must all be in the table while every entry is used somewhere; and against its own
 * parser, fed a generated five-companion table with one line broken per case. The first two tests
 * read the shipped content under GX_SOURCE_DIR, while the parser test builds its text in memory.
 * The helpers in the anonymous namespace serve the tests below them.
 */
#include "CompanionTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetTable.h"

namespace {

// Reads a file below the source tree byte for byte. A missing file fails the running test through
// EXPECT_TRUE but still returns an empty string, so the caller goes on with no text rather than
// stopping.
std::string companionSourceFile(const std::string& relative) {
    std::ifstream in(std::string(GX_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

cast::Cast theCompanions() { return cast::readCast(std::string(GX_SOURCE_DIR) + "/content/companions.txt"); }

// A set, so an id given by two companions counts once and the checks below look ids up by name,
// not by order.
std::set<std::string> pictureIdsOf(const cast::Cast& table) {
    std::set<std::string> ids;
    for (const auto& c : table.companions)
        for (const auto& p : c.pictures) ids.insert(p.id);
    return ids;
}

// The companions' table is the one list of their pictures: the asset table
// packs each as a drawn character picture, and has no character picture of
// its own.
TEST(CompanionTable, ItsPicturesAreTheCharacterAssetsAndNoOthers) {
    const auto table = theCompanions();
    const auto pictures = pictureIdsOf(table);
    ASSERT_FALSE(pictures.empty());
    const std::string assetText = companionSourceFile("content/assets.txt");
    // The cast is passed so the asset table's companions row can stand for these pictures. The
    // rows that come back already hold one row per picture.
    const auto rows = mkpack::readAssetTable(assetText, table);
    std::map<std::string, mkpack::AssetRow> byId;
    // A later row would overwrite an earlier one here, but readAssetTable refuses an id listed
    // twice, so each id maps to its only row.
    for (const auto& r : rows) byId[r.id] = r;
    for (const auto& id : pictures) {
        ASSERT_TRUE(byId.count(id)) << id;
        EXPECT_EQ(byId[id].where, "pack") << id;
        EXPECT_EQ(byId[id].type, "IMAGE") << id;
        EXPECT_EQ(byId[id].source, "gen:characters") << id;
    }
    // The reverse direction: a generated character picture that belongs to no companion is a
    // stray.
    for (const auto& r : rows) {
        if (r.source == "gen:characters") {
            EXPECT_TRUE(pictures.count(r.id)) << r.id << " is no companion's picture";
        }
    }
    // Written in one place only: no row of the asset table spells one out.
    std::istringstream lines(assetText);
    // This reads the raw text, before the companions row is expanded. A comment line's first word
    // is "#", and a blank line yields no word and is skipped by the test below.
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string id;
        if (words >> id) {
            EXPECT_FALSE(pictures.count(id)) << "content/assets.txt lists " << id;
        }
    }
}

// Every name a script speaks as and every picture it shows is in the table,
// and everyone and everything in the table is used by the story.
TEST(CompanionTable, CoversEveryNameAndPictureTheScriptsUse) {
    const auto table = theCompanions();
    const auto pictures = pictureIdsOf(table);
    // emplace keeps the first place a name is met, so each message points at one use. "First"
    // follows directory_iterator's order, which is unspecified.
    std::map<std::string, std::string> spoken, shown;  // name or picture -> where first used
    const std::filesystem::path folder = std::filesystem::path(GX_SOURCE_DIR) / "content/scenario";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string scenario = entry.path().stem().string();
        std::istringstream lines(companionSourceFile("content/scenario/" + entry.path().filename().string()));
        int lineNo = 0;
        for (std::string line; std::getline(lines, line);) {
            ++lineNo;
            // Drops the CR of a CR LF line end so it cannot stick to a field that ends the line,
            // such as the picture in "image:a,p" with nothing after it.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string where = scenario + " line " + std::to_string(lineNo);
            // "ctext:" is 6 characters, and the name runs up to the first comma, so
            // "ctext:あかり,はい！" gives "あかり". With no comma, find returns npos and substr takes the
            // rest of the line.
            if (line.rfind("ctext:", 0) == 0) spoken.emplace(line.substr(6, line.find(',') - 6), where);
            if (line.rfind("image:", 0) == 0) {
                const size_t first = line.find(',');
                if (first == std::string::npos) continue;
                // The picture is the second field. For "image:a,ch_a,0,0,1" the first comma is at
                // 7 and the next at 12, so substr(8, 4) gives "ch_a".
                const std::string picture = line.substr(first + 1, line.find(',', first + 1) - first - 1);
                if (!picture.empty()) shown.emplace(picture, where);
            }
        }
    }
    // Guards against a scan that found no scripts, under which the forward checks would pass over
    // nothing.
    ASSERT_FALSE(spoken.empty());
    for (const auto& [name, where] : spoken) EXPECT_TRUE(table.isSpeaker(name)) << where << " speaks as " << name;
    for (const auto& [id, where] : shown) EXPECT_TRUE(pictures.count(id)) << where << " shows " << id;
    for (const auto& c : table.companions) EXPECT_TRUE(spoken.count(c.given)) << c.given << " never speaks";
    for (const auto& name : table.otherSpeakers) EXPECT_TRUE(spoken.count(name)) << name << " never speaks";
    for (const auto& id : pictures) EXPECT_TRUE(shown.count(id)) << id << " is never shown";
}

// A table of five well-formed companions, one field per line, with a line
// replaced (or appended) to make each fault.
std::vector<std::string> castTableLines() {
    std::vector<std::string> lines;
    // Each companion takes 13 lines, so companion n starts at index 13·(n−1) and five give 65. The
    // cases below pick their indexes by this layout, e.g. 14 is companion 2's "given".
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        // "hair" and "outfit" take two colours and the others one; a picture is an id and an
        // expression, with an optional "+blush".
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
    // The two hair colours are read as hex RRGGBB, the second being the shade.
    EXPECT_EQ(parsed.companion(2).hair, 0x112233u);
    EXPECT_EQ(parsed.companion(2).hairShade, 0x445566u);
    // "troubled+blush" splits into the expression and the blush flag.
    EXPECT_EQ(parsed.companion(5).pictures[1].mood, "troubled");
    EXPECT_TRUE(parsed.companion(5).pictures[1].blush);
    // The name card reads family name, space, given name; scripts speak by
    // the given name only.
    EXPECT_EQ(parsed.companion(3).fullName(), "姓3 名3");
    EXPECT_TRUE(parsed.isSpeaker("名3"));
    EXPECT_FALSE(parsed.isSpeaker("姓3"));
    EXPECT_FALSE(parsed.isSpeaker("姓3 名3"));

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
    // Each case copies the good table and breaks one line, so the reported fault can only come
    // from that line.
    for (const auto& c : cases) {
        auto lines = good;
        if (c.index < lines.size()) lines[c.index] = c.line;
        else lines.push_back(c.line);
        try {
            cast::parseCast(castTableText(lines), "t.txt");
            ADD_FAILURE() << "accepted: " << c.line;
        } catch (const cast::CastError& e) {
            // rfind(message, 0) == 0 is a prefix test, so the parser may add detail after the
            // expected text.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // Four companions are not the cast.
    auto four = good;
    // 52 = 4 × 13 keeps the first four companions whole, so the only fault is the count. The
    // message carries no line because it concerns the whole file.
    four.resize(52);
    try {
        cast::parseCast(castTableText(four), "t.txt");
        ADD_FAILURE() << "four companions accepted";
    } catch (const cast::CastError& e) {
        EXPECT_STREQ(e.what(), "t.txt: 4 companions, not 5");
    }
}

} // namespace
