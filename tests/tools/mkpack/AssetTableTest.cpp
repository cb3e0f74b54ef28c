/*
 * Tests the asset table reader. The "@companions" row expands in place into one row per picture of
 * the given cast, in companion order, taking that row's place, type and source. Short rows and ids
 * listed twice are refused with their file and line. twoFacedCast supplies three pictures over two
 * companions.
 */
#include "AssetTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

cast::Cast twoFacedCast() {
    cast::Cast who;
    who.companions.resize(2);
    who.companions[0].number = 1;
    who.companions[0].pictures = {{"p_1", "smile"}, {"q_1", "anger"}};
    who.companions[1].number = 2;
    who.companions[1].pictures = {{"p_2", "joy"}};
    return who;
}

TEST(AssetTable, TheCompanionsRowStandsForEachOfTheirPicturesInPlace) {
    // A comment, a CR LF line end and a blank line sit among the rows and yield no rows of their
    // own.
    const auto rows = mkpack::readAssetTable("# id where type source\n"
                                             "bg_a    pack  IMAGE gen:backgrounds\n"
                                             "@companions pack IMAGE gen:characters\r\n"
                                             "\n"
                                             "se_a    embed SOUND gen:sfx\n",
                                             twoFacedCast());
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"bg_a", "p_1", "q_1", "p_2", "se_a"}));
    // rows[3] is p_2, the last expanded picture, and it carries the companions row's fields.
    EXPECT_EQ(rows[3].where, "pack");
    EXPECT_EQ(rows[3].type, "IMAGE");
    EXPECT_EQ(rows[3].source, "gen:characters");
    EXPECT_EQ(mkpack::assetTypes(rows).at("se_a"), "SOUND");
}

TEST(AssetTable, ShortRowsAndIdsListedTwiceAreNamedWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"bg_a pack IMAGE\n", "t.txt:1: \"bg_a pack IMAGE\" is not \"id where type source\""},
        {"bg_a pack IMAGE gen:x\nbg_a embed IMAGE gen:x\n", "t.txt:2: the id \"bg_a\" is listed twice"},
        // A picture of the companions' table spelt out again in the asset table.
        {"q_1 pack IMAGE gen:characters\n@companions pack IMAGE gen:characters\n",
         "t.txt:2: the id \"q_1\" is listed twice"},
    };
    for (const auto& c : cases) {
        try {
            mkpack::readAssetTable(c.text, twoFacedCast(), "t.txt");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const mkpack::AssetTableError& e) {
            // In the third case q_1 is listed first, so the duplicate is reported at the
            // companions row that expands into it.
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

} // namespace
