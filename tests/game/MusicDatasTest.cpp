/*
 * Checks the music table through both its lookups, by index and by asset id: nine tracks whose ids
 * are "bgm_0" followed by the one-based index, each with a loop point, a name and a composer, and
 * zero or empty answers for an unknown id, an empty id or an index outside 0 to 8.
 */
#include "game/common/MusicDatas.h"

#include <gtest/gtest.h>

using game::MusicDatas;

TEST(MusicDatas, NineTracksWithTheirLoopPoints) {
    ASSERT_EQ(MusicDatas::getNumMusic(), 9);
    // Expected loop points by index; each is checked both by index and by id, so the two lookups
    // must reach the same entry.
    const double loops[] = {3301, 0, 9712, 0, 0, 4800, 15670, 0, 0};
    for (int i = 0; i < 9; ++i) {
        std::string id = "bgm_0" + std::to_string(i + 1);
        EXPECT_EQ(MusicDatas::getAssetPath(i), id);
        EXPECT_EQ(MusicDatas::getLoopTiming(i), loops[i]) << id;
        EXPECT_EQ(MusicDatas::getLoopTimingFromMusicId(id), loops[i]) << id;
        EXPECT_FALSE(MusicDatas::getName(i).empty());
        EXPECT_FALSE(MusicDatas::getComposedName(i).empty());
    }
    EXPECT_EQ(MusicDatas::getLoopTimingFromMusicId("bgm_07"), 15670);
    EXPECT_EQ(MusicDatas::getAssetPath(8), "bgm_09");
    EXPECT_EQ(MusicDatas::getName(6), "TENSION");
    EXPECT_EQ(MusicDatas::getComposedName(0), MusicDatas::getComposedName(2));
    EXPECT_EQ(MusicDatas::getLoopTimingFromMusicId("meka_ge_keihou01"), 0);
    EXPECT_EQ(MusicDatas::getLoopTimingFromMusicId(""), 0);
    EXPECT_EQ(MusicDatas::getAssetPath(9), "");
    EXPECT_EQ(MusicDatas::getLoopTiming(-1), 0);
}
