#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/GxSprite.h"
#include "gx/GxState.h"
#include "gx/group/GxGroup.h"
#include "gx/group/GxTypedSpriteGroup.h"
#include "gx/system/GxList.h"
#include "gx/system/GxQuadTree.h"
#include "gx/util/GxRect.h"
#include "support/GameHarness.h"

using namespace gx;

namespace {

using Pair = std::pair<const GxObject*, const GxObject*>;

Pair ordered(const GxObject* a, const GxObject* b) { return a < b ? Pair{a, b} : Pair{b, a}; }

// An object at (x, y) that came from (lx, ly) in its last step.
Ref<GxObject> box(double x, double y, double w, double h, double lx, double ly) {
    auto o = make<GxObject>(x, y, w, h);
    o->last->set(lx, ly);
    return o;
}
Ref<GxObject> box(double x, double y, double w = 10, double h = 10) { return box(x, y, w, h, x, y); }

bool hullsOverlap(const GxObject& a, const GxObject& b) {
    auto hull = [](const GxObject& o, double& x, double& y, double& w, double& h) {
        x = std::min(o.x, o.last->x);
        y = std::min(o.y, o.last->y);
        w = o.width + std::fabs(o.x - o.last->x);
        h = o.height + std::fabs(o.y - o.last->y);
    };
    double ax, ay, aw, ah, bx, by, bw, bh;
    hull(a, ax, ay, aw, ah);
    hull(b, bx, by, bw, bh);
    return ax + aw > bx && ax < bx + bw && ay + ah > by && ay < by + bh;
}

struct QuadTreeTest : ::testing::Test {
    test::GameHarness h;  // worldBounds (-10, -10, 660, 500), divisions 6

    // Unique pairs and the number of notifications of one overlap query.
    std::set<Pair> pairs;
    int notifications = 0;
    bool run(const Ref<GxBasic>& a, const Ref<GxBasic>& b = nullptr) {
        pairs.clear();
        notifications = 0;
        return GxG::overlap(a, b, [this](const Ref<GxObject>& o1, const Ref<GxObject>& o2) {
            ++notifications;
            pairs.insert(ordered(o1.get(), o2.get()));
        });
    }
};

// Node lines of the default world down to the smallest subdividing level.
double borderX(std::mt19937& rng) { return -10 + 82.5 * std::uniform_int_distribution<int>(1, 7)(rng); }
double borderY(std::mt19937& rng) { return -10 + 62.5 * std::uniform_int_distribution<int>(1, 7)(rng); }

// Random moving objects inside the world, a third of them with an edge on a
// node line, spread over a group, a group inside it and a sprite group.
struct QuadScene {
    Ref<GxGroup> root = make<GxGroup>();
    std::vector<Ref<GxObject>> flat;  // listing order of the tree

    QuadScene(unsigned seed, int count, bool moving) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> px(0, 560), py(0, 400), size(1, 60), move(-8, 8);
        std::uniform_int_distribution<int> pick(0, 5);
        auto inner = make<GxGroup>();
        auto sprites = make<GxSpriteGroup>();
        auto deeper = make<GxGroup>();
        inner->add(deeper);
        std::vector<Ref<GxObject>> inRoot, inInner, inDeeper, inSprites;
        for (int i = 0; i < count; ++i) {
            double w = std::round(size(rng)), hh = std::round(size(rng));
            double x = std::round(px(rng)), y = std::round(py(rng));
            int kind = pick(rng);
            if (kind == 0) x = borderX(rng);
            else if (kind == 1) x = borderX(rng) - w;
            else if (kind == 2) y = borderY(rng);
            else if (kind == 3) y = borderY(rng) - hh;
            double lx = x - std::round(move(rng)), ly = y - std::round(move(rng));
            if (!moving) lx = x, ly = y;
            Ref<GxObject> o;
            switch (i % 4) {
                case 0: o = box(x, y, w, hh, lx, ly); inRoot.push_back(o); root->add(o); break;
                case 1: o = box(x, y, w, hh, lx, ly); inInner.push_back(o); inner->add(o); break;
                case 2: o = box(x, y, w, hh, lx, ly); inDeeper.push_back(o); deeper->add(o); break;
                default: {
                    auto s = make<GxSprite>();
                    sprites->add(s);  // moves it by the group's position (0, 0)
                    s->set_x(x);
                    s->set_y(y);
                    s->set_width(w);
                    s->set_height(hh);
                    s->last->set(lx, ly);
                    inSprites.push_back(s);
                    o = s;
                }
            }
        }
        root->add(inner);
        root->add(sprites);
        // The tree lists members in walk order: root's objects, then inner's
        // (with deeper's where deeper stands, first), then the sprites.
        flat = inRoot;
        flat.insert(flat.end(), inDeeper.begin(), inDeeper.end());
        flat.insert(flat.end(), inInner.begin(), inInner.end());
        flat.insert(flat.end(), inSprites.begin(), inSprites.end());
    }

    std::set<Pair> bruteForce() const {
        std::set<Pair> out;
        for (size_t i = 0; i < flat.size(); ++i)
            for (size_t j = i + 1; j < flat.size(); ++j)
                if (hullsOverlap(*flat[i], *flat[j])) out.insert(ordered(flat[i].get(), flat[j].get()));
        return out;
    }
};

} // namespace

TEST_F(QuadTreeTest, RandomScenesFindTheSamePairsAsAllPairs) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        QuadScene scene(seed, 300, false);
        std::set<Pair> expected = scene.bruteForce();
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(run(scene.root), true) << "seed " << seed;
        EXPECT_EQ(pairs, expected) << "seed " << seed;
        EXPECT_GE(notifications, static_cast<int>(expected.size()));
    }
}

// Objects are placed by their current rectangles and tested by their swept
// ones, so a moving pair whose rectangles lie in different nodes is not
// seen: every pair found overlaps, and every pair whose current rectangles
// overlap is found.
TEST_F(QuadTreeTest, MovingScenesFindEveryPairThatOverlapsNow) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        QuadScene scene(seed, 300, true);
        std::set<Pair> swept = scene.bruteForce(), now;
        for (size_t i = 0; i < scene.flat.size(); ++i)
            for (size_t j = i + 1; j < scene.flat.size(); ++j) {
                const GxObject &a = *scene.flat[i], &b = *scene.flat[j];
                if (a.x + a.width > b.x && a.x < b.x + b.width && a.y + a.height > b.y && a.y < b.y + b.height)
                    now.insert(ordered(&a, &b));
            }
        run(scene.root);
        EXPECT_TRUE(std::includes(swept.begin(), swept.end(), pairs.begin(), pairs.end())) << "seed " << seed;
        EXPECT_TRUE(std::includes(pairs.begin(), pairs.end(), now.begin(), now.end())) << "seed " << seed;
        EXPECT_GT(pairs.size(), now.size()) << "seed " << seed;  // hulls do count
    }
}

TEST_F(QuadTreeTest, TwoSetsFindTheSamePairsAsAllPairs) {
    for (unsigned seed = 20; seed <= 25; ++seed) {
        QuadScene a(seed, 150, false), b(seed + 100, 150, false);
        std::set<Pair> expected;
        for (const auto& o1 : a.flat)
            for (const auto& o2 : b.flat)
                if (hullsOverlap(*o1, *o2)) expected.insert(ordered(o1.get(), o2.get()));
        run(a.root, b.root);
        EXPECT_EQ(pairs, expected) << "seed " << seed;
    }
}

// Separated pairs only, each inside one of the smallest nodes: each object
// overlaps at most its partner, so the order of pairs cannot matter and the
// result must equal separating every overlapping pair once.
TEST_F(QuadTreeTest, CollideSeparatesLikeAllPairs) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> off(-6, 6), size(4, 18), move(-4, 4);
    auto makeScene = [&](std::vector<Ref<GxObject>>& list) {
        auto group = make<GxGroup>();
        for (int cy = 0; cy < 8; ++cy)
            for (int cx = 0; cx < 8; ++cx) {
                double bx = std::ceil(-10 + cx * 82.5), by = std::ceil(-10 + cy * 62.5);
                for (int k = 0; k < 2; ++k) {
                    double x = bx + 24 + off(rng), y = by + 18 + off(rng);
                    auto o = box(x, y, size(rng), size(rng), x - move(rng), y - move(rng));
                    o->velocity->set(move(rng) * 10, move(rng) * 10);
                    if ((cx + cy + k) % 5 == 0) o->set_immovable(true);
                    list.push_back(o);
                    group->add(o);
                }
            }
        return group;
    };
    std::vector<Ref<GxObject>> tree, reference;
    std::mt19937 copy = rng;
    auto group = makeScene(tree);
    rng = copy;
    makeScene(reference);

    int separated = 0;
    for (size_t i = 0; i < reference.size(); ++i)
        for (size_t j = i + 1; j < reference.size(); ++j)
            if (hullsOverlap(*reference[i], *reference[j]) && GxObject::separate(reference[i], reference[j]))
                ++separated;
    ASSERT_GT(separated, 5);

    std::set<Pair> notified;
    bool any = GxG::collide(group, nullptr, [&](const Ref<GxObject>& a, const Ref<GxObject>& b) {
        notified.insert(ordered(a.get(), b.get()));
    });
    EXPECT_TRUE(any);
    EXPECT_EQ(static_cast<int>(notified.size()), separated);
    for (size_t i = 0; i < tree.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tree[i]->x, reference[i]->x);
        EXPECT_EQ(tree[i]->y, reference[i]->y);
        EXPECT_EQ(tree[i]->velocity->x, reference[i]->velocity->x);
        EXPECT_EQ(tree[i]->velocity->y, reference[i]->velocity->y);
        EXPECT_EQ(tree[i]->touching, reference[i]->touching);
    }
}

TEST_F(QuadTreeTest, ObjectsThatCannotCollideAreNeverListed) {
    auto group = make<GxGroup>();
    auto a = group->add(box(100, 100));
    auto none = group->add(box(105, 105));
    std::static_pointer_cast<GxObject>(none)->allowCollisions = GxObject::NONE;
    auto gone = group->add(box(102, 102));
    gone->set_exists(false);
    group->members.push_back(nullptr);  // an empty slot past the others
    group->length = static_cast<int>(group->members.size());
    EXPECT_FALSE(run(group));
    EXPECT_EQ(notifications, 0);
    auto b = group->add(box(108, 108));
    EXPECT_TRUE(run(group));
    EXPECT_EQ(pairs, (std::set<Pair>{ordered(static_cast<GxObject*>(a.get()), static_cast<GxObject*>(b.get()))}));
}

TEST_F(QuadTreeTest, EdgeCases) {
    // Hulls that only touch do not overlap; the hull covers the last step.
    EXPECT_FALSE(run(box(100, 100), box(110, 100)));
    EXPECT_TRUE(run(box(100, 100), box(111, 100, 10, 10, 109, 100)));
    // An object in both sets is never tested against itself.
    auto g = make<GxGroup>();
    auto o = g->add(box(50, 50));
    EXPECT_FALSE(run(g, o));
    // Entirely outside the root: no test while the root may subdivide.
    EXPECT_FALSE(run(box(-100, -100), box(-95, -95)));
    // Not-a-number rectangles are left out and the query ends.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(run(box(nan, 10), box(10, 10)));
    EXPECT_FALSE(run(box(10, 10, nan, 5), box(12, 12)));
}

TEST_F(QuadTreeTest, ZeroWidthObjectOnACentreLineIsNotListedBelowIt) {
    // x 320 is the root's vertical centre line; the root subdivides, so the
    // line object is listed nowhere and its overlap with the box goes unseen.
    EXPECT_FALSE(run(box(320, 100, 0, 10), box(315, 102)));
    // With a root that cannot subdivide (square, one division) every object
    // is listed at the root.
    GxG::worldBounds->set(0, 0, 500, 500);
    GxG::worldDivisions = 1;
    EXPECT_TRUE(run(box(250, 100, 0, 10), box(245, 102)));
    EXPECT_TRUE(run(box(-100, -100), box(-95, -95)));
}

TEST_F(QuadTreeTest, PairSharingSeveralNodesIsReportedOncePerNode) {
    auto g = make<GxGroup>();
    g->add(box(-20, -20, 700, 600));
    g->add(box(-20, -20, 700, 600));
    EXPECT_TRUE(run(g));
    EXPECT_EQ(notifications, 1);  // only the root exists
    // A small box makes the north-west chain down to the smallest level;
    // each new child copies both big objects, so their pair is reported at
    // four nodes, and the box meets each of them once, at the deepest.
    g->add(box(10, 10));
    EXPECT_TRUE(run(g));
    EXPECT_EQ(pairs.size(), 3u);
    EXPECT_EQ(notifications, 4 + 2);
}

TEST_F(QuadTreeTest, ProcessCallbackDecidesWhatCounts) {
    int processed = 0;
    bool notified = false;
    bool result = GxG::overlap(
        box(100, 100), box(105, 105), [&](const Ref<GxObject>&, const Ref<GxObject>&) { notified = true; },
        [&](const Ref<GxObject>&, const Ref<GxObject>&) {
            ++processed;
            return false;
        });
    EXPECT_FALSE(result);
    EXPECT_EQ(processed, 1);
    EXPECT_FALSE(notified);
}

TEST_F(QuadTreeTest, SubdivisionStopsAtTheLimitAndNodesGoBackToThePool) {
    GxQuadTree::divisions = 6;
    GxQuadTree* root = GxQuadTree::recycle(-10, -10, 660, 500);
    EXPECT_EQ(GxQuadTree::minSize(), 96);
    auto g = make<GxGroup>();
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> px(-5, 640), py(-5, 480);
    for (int i = 0; i < 200; ++i) g->add(box(px(rng), py(rng), 3, 3));
    root->load(g);
    int nodes = 0;
    std::function<void(GxQuadTree*)> walk = [&](GxQuadTree* n) {
        ++nodes;
        auto kids = n->children();
        bool hasChildren = kids[0] || kids[1] || kids[2] || kids[3];
        if (hasChildren) {
            EXPECT_GE(n->width, 165);
            EXPECT_GE(n->height, 125);
        }
        for (GxQuadTree* c : kids)
            if (c) walk(c);
    };
    walk(root);
    EXPECT_GT(nodes, 21);  // all four levels in use
    root->execute();
    int pooledBefore = GxQuadTree::pooledCount();
    root->destroy();
    EXPECT_EQ(GxQuadTree::pooledCount(), pooledBefore + nodes);
    EXPECT_EQ(GxQuadTree::pooledHead(), root);
    EXPECT_EQ(GxQuadTree::recycle(0, 0, 10, 10), root);  // the next query reuses it
    root->destroy();
    // Cells come back too: a whole query's worth is in the pool.
    EXPECT_GE(GxList::pooledCount(), 200);
}

TEST_F(QuadTreeTest, WorldBoundsThatAreNotFiniteDoNotRecurseForEver) {
    GxG::worldBounds->set(0, 0, std::numeric_limits<double>::infinity(), 500);
    EXPECT_TRUE(run(box(10, 10), box(15, 15)));
    GxG::worldBounds->set(0, 0, std::numeric_limits<double>::quiet_NaN(), 500);
    EXPECT_TRUE(run(box(10, 10), box(15, 15)));
    GxG::worldBounds->set(0, 0, 100, 100);
    for (int divisions : {0, -3, 1000000}) {
        GxG::worldDivisions = divisions;  // an edge at 10 never falls on a node line
        EXPECT_TRUE(run(box(10, 10), box(15, 15))) << divisions;
    }
}

TEST_F(QuadTreeTest, NoArgumentsTestTheStateAndTheSameSetTwiceIsOnce) {
    auto a = h.state()->add(box(100, 100));
    auto b = h.state()->add(box(105, 105));
    EXPECT_TRUE(run(nullptr));
    EXPECT_EQ(pairs.size(), 1u);
    auto g = make<GxGroup>();
    g->add(a);
    g->add(b);
    run(g, g);
    EXPECT_EQ(notifications, 1);
}

TEST_F(QuadTreeTest, ACallbackCannotStartAnotherQuery) {
    auto g = make<GxGroup>();
    g->add(box(100, 100));
    g->add(box(105, 105));
    EXPECT_THROW(GxG::overlap(g, nullptr, [&](const Ref<GxObject>&, const Ref<GxObject>&) { GxG::overlap(g); }),
                 Error);
    // The refused query left nothing behind: the next one runs normally.
    EXPECT_TRUE(run(g));
    EXPECT_EQ(notifications, 1);
}

TEST_F(QuadTreeTest, AMemberThatIsNoObjectStopsTheQuery) {
    auto g = make<GxGroup>();
    g->add(make<GxBasic>());
    EXPECT_THROW(GxG::overlap(g), Error);
}
