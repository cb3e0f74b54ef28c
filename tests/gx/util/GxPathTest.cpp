/*
 * Tests GxPath, which steers a GxObject's velocity towards each node of a point list in turn,
 * together with the shared GxPath::manager that updates the running paths. The fixture resets the
 * globals and sets a step of 0.016 s, so a speed of 100 covers 1.6 px per step. objectAt places a
 * 10 x 10 object by its centre. The tests cover the velocity and angle written for each node, how
 * modes order the nodes, edits to the node list, and paths that finish, cancel or start other
 * paths while the manager walks its list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/plugin/PathManager.h"
#include "gx/util/GxPath.h"
#include "gx/util/GxPoint.h"

using namespace gx;

namespace {

class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the globals before and after each test keeps paths left in the manager from
        // reaching the next test.
        GxG::staticSetup();
        GxG::elapsed = 0.016;
    }
    void TearDown() override { GxG::staticSetup(); }

    // A 10 x 10 object whose centre is (cx, cy).
    static Ref<GxObject> objectAt(double cx, double cy) { return make<GxObject>(cx - 5, cy - 5, 10, 10); }
    static Ref<GxPointList> nodes(std::initializer_list<std::pair<double, double>> pts) {
        auto list = std::make_shared<GxPointList>();
        for (const auto& p : pts) list->push_back(GxPoint::get(p.first, p.second));
        return list;
    }
    // Records the node index before the first advance and after each one, giving n + 1 entries.
    static std::vector<int> headings(const Ref<GxPath>& path, int n) {
        std::vector<int> out{path->nodeIndex()};
        for (int i = 0; i < n; ++i) {
            path->advancePath(false);
            out.push_back(path->nodeIndex());
        }
        return out;
    }
};

} // namespace

TEST_F(PathTest, SteersTowardsTheNodeWithTheWorkedVelocities) {
    struct Case { double nx, ny, vx, vy, angle; };
    const Case cases[] = {
        {100, 0, 100, 0, 90},   {0, -100, 0, -100, 0},   {0, 100, 0, 100, 180},  {-100, 0, -100, 0, -90},
        {10, -10, 70.78125, -70.78125, 45},               {30, -10, 92.4316, -38.2129, 67.5},
    };
    // Straight nodes get the full speed on one axis. Diagonal nodes come out approximated: the
    // node at (10, -10) gives 70.78 per axis rather than 70.71, and (30, -10) heads at 67.5
    // degrees.
    for (const auto& c : cases) {
        auto obj = objectAt(0, 0);
        auto path = GxPath::create(obj, nodes({{c.nx, c.ny}}), 100);
        path->update();
        EXPECT_NEAR(obj->velocity->x, c.vx, 1e-3) << c.nx << "," << c.ny;
        EXPECT_NEAR(obj->velocity->y, c.vy, 1e-3) << c.nx << "," << c.ny;
        EXPECT_NEAR(path->angle, c.angle, 1e-9) << c.nx << "," << c.ny;
        // Starting a path marks its object immovable.
        EXPECT_TRUE(obj->immovable);
        path->cancel();
    }
}

TEST_F(PathTest, AForwardPathSnapsToEachNodeAndFinishesAtTheLast) {
    auto obj = objectAt(0, 0);
    int completes = 0;
    auto path = GxPath::create(obj, nodes({{0, 0}, {1, 0}, {1, 1}}), 100);
    path->onComplete = [&](const Ref<GxPath>&) { ++completes; };
    // The centre already lies on node 0: snapped, heading for node 1 in the same update.
    GxPath::manager->update();
    EXPECT_EQ(path->nodeIndex(), 1);
    // Full speed along x points at node 1, which is at (1, 0).
    EXPECT_EQ(obj->velocity->x, 100);
    // Nodes 1 and 2 are within one step's travel (1.6 px) of the centre.
    obj->set_x(1 - 5);
    GxPath::manager->update();
    EXPECT_EQ(path->nodeIndex(), 2);
    obj->set_y(1 - 5);
    GxPath::manager->update();
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(path->finished);
    EXPECT_EQ(obj->velocity->x, 0);
    EXPECT_EQ(obj->velocity->y, 0);
    EXPECT_EQ(path->angle, -90);
    // A finished path leaves the manager, which is then empty.
    EXPECT_FALSE(path->inManager());
    EXPECT_TRUE(GxPath::manager->paths().empty());
}

TEST_F(PathTest, ModesChooseTheOrderOfNodes) {
    struct Case { int32_t mode; int count; std::vector<int> sequence; int completes; };
    // Each sequence is the node index before every advance. Loops wrap around and complete at each
    // wrap, a yoyo turns at either end, and one-way paths stay on their last node and complete
    // once. HORIZONTAL_ONLY does not change the order.
    const Case cases[] = {
        {GxPath::LOOP_FORWARD, 3, {0, 1, 2, 0, 1, 2, 0}, 2},
        {GxPath::LOOP_BACKWARD, 3, {2, 1, 0, 2, 1, 0, 2}, 2},
        {GxPath::YOYO, 4, {0, 1, 2, 3, 2, 1, 0, 1}, 2},
        {GxPath::YOYO, 2, {0, 1, 0, 1, 0}, 3},
        {GxPath::YOYO, 1, {0, 0, 0}, 2},
        {GxPath::BACKWARD, 3, {2, 1, 0, 0}, 1},
        {GxPath::BACKWARD | GxPath::HORIZONTAL_ONLY, 3, {2, 1, 0, 0}, 1},
        {GxPath::FORWARD, 3, {0, 1, 2, 2}, 1},
    };
    for (const auto& c : cases) {
        auto list = std::make_shared<GxPointList>();
        for (int i = 0; i < c.count; ++i) list->push_back(GxPoint::get(i, 0));
        auto path = std::make_shared<GxPath>();
        int completes = 0;
        path->onComplete = [&](const Ref<GxPath>&) { ++completes; };
        path->start(objectAt(0, 0), list, 100, c.mode);
        EXPECT_EQ(headings(path, static_cast<int>(c.sequence.size()) - 1), c.sequence) << c.mode;
        EXPECT_EQ(completes, c.completes) << c.mode;
        path->cancel();
    }
}

TEST_F(PathTest, SetNodePastTheEndFinishesAForwardPathAtOnce) {
    auto obj = objectAt(0, 0);
    int completes = 0;
    auto path = GxPath::create(obj, nodes({{0, 0}, {10, 0}, {20, 20}}), 100);
    path->onComplete = [&](const Ref<GxPath>&) { ++completes; };
    path->setNode(5);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(path->finished);
    // The centre goes on (20, 20), so the top-left corner is 20 - 5 = 15.
    EXPECT_EQ(obj->x, 15);  // placed on node 2, centred
    EXPECT_EQ(obj->y, 15);
}

TEST_F(PathTest, NodeListEditing) {
    // A path with no object and no nodes still lets its list be edited.
    auto path = GxPath::create(nullptr, nullptr);
    path->nodes = nodes({{0, 0}, {1, 1}, {2, 2}});
    // Index 10 is past the end of three nodes, so the point is appended.
    path->addAt(9, 9, 10);
    EXPECT_EQ(path->tail()->x, 9);
    path->addAt(7, 7, -1);  // ignored
    EXPECT_EQ(path->nodes->size(), 4u);
    // -1 removes the last node and 10 the last remaining one, while -10 removes the first.
    EXPECT_EQ(path->removeAt(-1)->x, 9);
    EXPECT_EQ(path->removeAt(10)->x, 2);
    EXPECT_EQ(path->removeAt(-10)->x, 0);
    auto p = GxPoint::get(5, 5);
    path->addPoint(p, true);
    // remove returns the point it took out, and nullptr once that point is gone.
    EXPECT_EQ(path->remove(p), p);
    EXPECT_EQ(path->remove(p), nullptr);
    path->removeAt(0);
    // Once the list is empty, removeAt and head both give nullptr.
    EXPECT_EQ(path->removeAt(0), nullptr);
    EXPECT_EQ(path->head(), nullptr);
}

TEST_F(PathTest, ManagerWalkAndStateSwitch) {
    // A finishes in its update and C takes its slot: C still moves in this step.
    auto a = GxPath::create(objectAt(0, 0), nodes({{0, 0}}), 100);
    auto b = GxPath::create(objectAt(0, 0), nodes({{100, 0}}), 100);
    auto c = GxPath::create(objectAt(0, 0), nodes({{0, 100}}), 100);
    // Zeroed here so the check below shows that C was steered after A left.
    c->object->velocity->set(0, 0);
    GxPath::manager->update();
    // The last entry, C, filled A's slot at the front.
    EXPECT_EQ(GxPath::manager->paths(), (std::vector<Ref<GxPath>>{c, b}));
    EXPECT_EQ(b->object->velocity->x, 100);
    EXPECT_EQ(c->object->velocity->y, 100);

    GxPath::manager->onStateSwitch();
    EXPECT_TRUE(GxPath::manager->paths().empty());
    EXPECT_FALSE(b->inManager());
    EXPECT_EQ(b->object->velocity->x, 100);  // keeps drifting: nothing stops it
    // Restarting twice adds the path only once.
    b->restart();
    b->restart();
    EXPECT_EQ(GxPath::manager->paths().size(), 1u);
}

TEST_F(PathTest, EveryPathInTheListIsSteeredOncePerStepWhateverLeavesOrJoins) {
    // Paths that count their own updates.
    struct Counting : GxPath {
        int updates = 0;
        // Counts each call, then steers as usual.
        void update() override {
            ++updates;
            GxPath::update();
        }
    };
    auto counting = [&](double nodeX) {
        auto p = make<Counting>();
        p->start(objectAt(0, 0), nodes({{nodeX, 500}}), 100);
        return p;
    };
    auto p = counting(10), q = counting(20);
    // `ends` reaches its only node in the first step; its callback cancels a
    // path behind it and one ahead, and starts a new one.
    Ref<Counting> joined;
    auto ends = make<Counting>();
    ends->start(objectAt(0, 0), nodes({{0, 0}}), 100);
    auto r = counting(30), s = counting(40), t = counting(50);
    // Cancels p, which was already updated in this step, and s, which had not been reached yet,
    // then starts a new path.
    ends->onComplete = [&](const Ref<GxPath>&) {
        p->cancel();
        s->cancel();
        joined = counting(60);
    };
    GxPath::manager->update();
    EXPECT_TRUE(ends->finished);
    EXPECT_EQ(p->updates, 1);
    EXPECT_EQ(s->updates, 0);
    for (const auto& c : {q, r, t}) EXPECT_EQ(c->updates, 1) << c->nodes->front()->x;
    // A path started in a callback is first steered in the next step.
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->updates, 0);
    // Four paths remain: q, r, t and joined. p, s and the finished ends are gone.
    EXPECT_EQ(GxPath::manager->paths().size(), 4u);
    GxPath::manager->update();
    for (const auto& c : {q, r, t}) EXPECT_EQ(c->updates, 2) << c->nodes->front()->x;
    EXPECT_EQ(joined->updates, 1);
}

TEST_F(PathTest, ACompletionMayDestroyItsPathOrGiveItANewOne) {
    // A looping path on a node at its object's centre completes every step.
    // The callback reads a value it holds after the change: a callback freed
    // while it runs shows under the address sanitizer.
    for (bool destroy : {true, false}) {
        // A looping path on a node at its object's centre completes in every step.
        auto path = GxPath::create(objectAt(0, 0), nodes({{0, 0}}), 100, GxPath::LOOP_FORWARD);
        int calls = 0, later = 0;
        auto held = std::make_shared<int>(1);
        // held is captured by value, so its use count shows whether the first callback has been
        // freed.
        path->onComplete = [&, held](const Ref<GxPath>& self) {
            if (destroy) {
                self->cancel();
                self->destroy();
            } else {
                // Replacing onComplete frees the callback that is still running, which then reads
                // *held.
                self->onComplete = [&](const Ref<GxPath>&) { ++later; };
            }
            calls += *held;
        };
        GxPath::manager->update();
        GxPath::manager->update();
        EXPECT_EQ(calls, 1) << destroy;
        EXPECT_EQ(later, destroy ? 0 : 1) << destroy;
        // Only the test's own reference remains, so the first callback was released in both cases.
        EXPECT_EQ(held.use_count(), 1) << destroy;
        // Cancelled and destroyed, the path is out of the manager; otherwise it keeps looping.
        EXPECT_EQ(path->inManager(), !destroy) << destroy;
        path->cancel();
    }
}

TEST_F(PathTest, SpeedZeroNeverWritesVelocityAndAxisFlagsKeepTheOtherAxis) {
    auto obj = objectAt(0, 0);
    obj->velocity->set(3, 4);
    // With speed 0 the existing velocity (3, 4) is left untouched.
    auto still = GxPath::create(obj, nodes({{50, 50}}), 0);
    still->update();
    EXPECT_EQ(obj->velocity->x, 3);
    EXPECT_EQ(obj->velocity->y, 4);
    still->cancel();

    auto h = objectAt(0, 0);
    h->velocity->set(0, 7);
    auto path = GxPath::create(h, nodes({{50, 50}}), 100, GxPath::HORIZONTAL_ONLY);
    path->update();
    // HORIZONTAL_ONLY writes x at full speed and keeps the y velocity of 7.
    EXPECT_EQ(h->velocity->x, 100);
    EXPECT_EQ(h->velocity->y, 7);
}
