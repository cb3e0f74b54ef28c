/*
 * Checks GxBasic's four flags through kill, revive and destroy. Also checks GxDestroyUtil's
 * helpers, which destroy an object or each object in a shared array, empty that array, and return
 * null for the caller to store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/util/GxDestroyUtil.h"

using namespace gx;

TEST(GxBasic, FlagsKillReviveDestroy) {
    auto b = make<GxBasic>();
    EXPECT_EQ(b->ID, -1);
    EXPECT_TRUE(b->active() && b->visible() && b->alive() && b->exists());
    EXPECT_EQ(b->collisionType, 0);
    EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
    b->set_visible(false);
    b->kill();
    EXPECT_FALSE(b->alive() || b->exists());
    b->revive();
    EXPECT_TRUE(b->alive() && b->exists());
    EXPECT_FALSE(b->visible()) << "revive leaves visible alone";
    b->destroy();
    // A second destroy must not throw. Destroy clears only exists, leaving alive and active true.
    b->destroy();
    EXPECT_FALSE(b->exists());
    EXPECT_TRUE(b->alive() && b->active());
}

TEST(GxDestroyUtil, ReleasesAndAnswersNull) {
    struct Logged : GxBasic {
        Logged(std::vector<int>* log, int id) : log(log), id(id) {}
        std::vector<int>* log;
        int id;
        // Records each destroyed id, so the order of destruction can be checked.
        void destroy() override { log->push_back(id); }
    };
    std::vector<int> log;
    Ref<GxBasic> missing;
    EXPECT_EQ(GxDestroyUtil::destroy(missing), nullptr);
    Ref<Logged> one = make<Logged>(&log, 9);
    one = GxDestroyUtil::destroy(one);
    EXPECT_EQ(one, nullptr);
    auto arr = std::make_shared<std::vector<Ref<Logged>>>();
    arr->push_back(make<Logged>(&log, 1));
    // The null slot is skipped, so the log gets only 9, 3 and 1.
    arr->push_back(nullptr);
    arr->push_back(make<Logged>(&log, 3));
    auto keep = arr;
    arr = GxDestroyUtil::destroyArray(arr);
    EXPECT_EQ(arr, nullptr);
    // keep shares the vector, so this shows that the contents were cleared, not just the pointer
    // dropped.
    EXPECT_TRUE(keep->empty());
    EXPECT_EQ(log, (std::vector<int>{9, 3, 1})) << "arrays are emptied from their end";
}
