/*
 * Tests GxTypedGroup on a Thing that counts its update and draw calls and records destroy. Cases
 * cover adding and removing with gaps, the maximum size, recycling as a growing list or a rotating
 * pool, and which members update and draw passes visit. They also cover the counters, the forEach
 * variants, sorting and the filtered iterator. The last two tests use GxGroup's static overlaps
 * and resolveGroup and its by-name setAll and callAll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gx/GxBasic.h"
#include "gx/GxError.h"
#include "gx/group/GxGroup.h"
#include "gx/util/GxSort.h"
#include "support/TestAccess.h"

using namespace gx;

namespace {

// The counters show which members each pass visits. destroy() sets a flag and still chains to
// GxBasic::destroy.
struct Thing : GxBasic {
    double y = 0;
    int updates = 0, draws = 0;
    bool destroyed = false;
    void update() override { ++updates; }
    void draw() override { ++draws; }
    void destroy() override {
        destroyed = true;
        GxBasic::destroy();
    }
};
// SubThing adds nothing and is there only to differ in class from Thing.
struct SubThing : Thing {};

// Sets y so the sort tests have a key.
Ref<Thing> thing(double y = 0) {
    auto t = make<Thing>();
    t->y = y;
    return t;
}

} // namespace

TEST(GxTypedGroup, AddRemoveAndGaps) {
    auto g = make<GxTypedGroup<Thing>>();
    EXPECT_EQ(g->collisionType, 2);
    // An empty group reports -1, not 0, from getFirstNull, countLiving and countDead, and
    // add(nullptr) answers nullptr.
    EXPECT_EQ(g->getFirstNull(), -1);
    EXPECT_EQ(g->countLiving(), -1);
    EXPECT_EQ(g->countDead(), -1);
    EXPECT_FALSE(g->iterator().hasNext());
    EXPECT_EQ(g->add(nullptr), nullptr);

    auto a = thing(), b = thing(), c = thing();
    g->add(a);
    g->add(a);
    EXPECT_EQ(g->length, 1) << "a member is added once";
    g->add(b);
    g->add(c);
    EXPECT_EQ(g->remove(b), b);
    EXPECT_EQ(g->length, 3) << "remove without splice leaves a gap";
    // b sat at index 1, so its slot is the first null one.
    EXPECT_EQ(g->getFirstNull(), 1);
    // countLiving skips the null slot, leaving a and c.
    EXPECT_EQ(g->countLiving(), 2);
    EXPECT_FALSE(b->destroyed);
    EXPECT_EQ(g->remove(b), nullptr) << "not a member any more";
    auto d = thing();
    g->add(d);
    EXPECT_EQ(g->members[1], d) << "the gap is filled first";
    // With splice, the list shrinks from 3 to 2 and d shifts from index 1 to 0.
    EXPECT_EQ(g->remove(a, true), a);
    EXPECT_EQ(g->length, 2);
    EXPECT_EQ(g->members[0], d);
    // replace() swaps in place and answers the new object; a member that is not present gives
    // nullptr.
    EXPECT_EQ(g->replace(d, b), b);
    EXPECT_EQ(g->members[0], b);
    EXPECT_EQ(g->replace(d, a), nullptr);

    // destroy() destroys the remaining members and the group, after which remove() finds nothing.
    g->destroy();
    EXPECT_TRUE(b->destroyed && c->destroyed);
    EXPECT_FALSE(g->exists());
    EXPECT_EQ(g->remove(b), nullptr);
}

TEST(GxTypedGroup, MaxSizeCapsAndCuts) {
    // A size of -2 reads back as 2.
    auto g = make<GxTypedGroup<Thing>>(-2);
    EXPECT_EQ(g->maxSize(), 2);
    auto a = thing(), b = thing(), c = thing();
    g->add(a);
    g->add(b);
    // A full group answers the object but does not add it, so length stays 2.
    EXPECT_EQ(g->add(c), c) << "a full group answers the object";
    EXPECT_EQ(g->length, 2);
    g->remove(a);
    // c fills the slot a left at index 0.
    g->add(c);
    EXPECT_EQ(g->members[0], c);
    EXPECT_EQ(g->length, 2);

    auto big = make<GxTypedGroup<Thing>>();
    std::vector<Ref<Thing>> ts;
    for (int i = 0; i < 5; ++i) ts.push_back(big->add(thing()));
    // Shrinking cuts the members past the new size and destroys them, here indexes 2 to 4.
    big->set_maxSize(2);
    EXPECT_EQ(big->length, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ts[static_cast<size_t>(i)]->destroyed, i >= 2) << i;
    big->set_maxSize(4);
    EXPECT_EQ(big->length, 2) << "raising the size adds no slots";
}

TEST(GxTypedGroup, RecycleGrowsOrRotates) {
    auto grow = make<GxTypedGroup<Thing>>();
    // Without a class there is nothing to construct, so recycle() answers nullptr.
    EXPECT_EQ(grow->recycle(), nullptr) << "nothing to make without a class";
    auto first = grow->recycle(classOf<Thing>());
    auto second = grow->recycle(classOf<Thing>());
    EXPECT_NE(first, second);
    EXPECT_EQ(grow->length, 2);
    // recycle() prefers a dead member and revives it, making it alive and existing again.
    first->kill();
    EXPECT_EQ(grow->recycle(classOf<Thing>()), first) << "a dead member is revived";
    EXPECT_TRUE(first->alive() && first->exists());

    // With a size of 3, the first three calls create members. Later calls rotate through them in
    // order: call 3 gives member 0, call 4 gives member 1, and so on.
    auto pool = make<GxTypedGroup<Thing>>(3);
    std::vector<Ref<Thing>> got;
    for (int i = 0; i < 7; ++i) got.push_back(pool->recycle(classOf<Thing>()));
    EXPECT_EQ(pool->length, 3);
    EXPECT_EQ(got[3], got[0]);
    EXPECT_EQ(got[4], got[1]);
    EXPECT_EQ(got[5], got[2]);
    EXPECT_EQ(got[6], got[0]);
    // Seven calls leave the marker at 7 mod 3 = 1, which is past a size of 1.
    pool->set_maxSize(1);  // the marker stands at 1
    EXPECT_EQ(gx::TestAccess::marker(*pool), 0) << "a marker past the new size restarts the rotation";

    // Force refuses a member whose class is only a subclass.
    auto g = make<GxTypedGroup<Thing>>();
    auto sub = make<SubThing>();
    g->add(sub);
    sub->kill();
    // With force, only the exact class is accepted, so the dead SubThing is refused. Without force
    // it is returned.
    EXPECT_EQ(g->getFirstAvailable(classOf<Thing>(), true), nullptr);
    EXPECT_EQ(g->getFirstAvailable(classOf<Thing>()), sub);
    EXPECT_EQ(g->getFirstAvailable(true), nullptr) << "force without a class accepts nothing";
}

TEST(GxTypedGroup, PassesAndCounts) {
    auto g = make<GxTypedGroup<Thing>>();
    auto a = thing(), b = thing(), c = thing(), d = thing();
    for (auto& t : {a, b, c, d}) g->add(t);
    // update skips the inactive b and the dead d, leaving a and c. draw skips the invisible c and
    // the dead d, leaving a and b.
    b->set_active(false);
    c->set_visible(false);
    d->kill();
    g->update();
    g->draw();
    EXPECT_EQ(a->updates + b->updates + c->updates + d->updates, 2);
    EXPECT_EQ(a->draws + b->draws + c->draws + d->draws, 2);
    a->set_alive(false);  // exists but not alive
    // Living members are b and c, dead ones are a and d, and a at index 0 is both the first dead
    // and the first existing member.
    EXPECT_EQ(g->countLiving(), 2);
    EXPECT_EQ(g->countDead(), 2);
    EXPECT_EQ(g->getFirstDead(), a);
    EXPECT_EQ(g->getFirstAlive(), b);
    EXPECT_EQ(g->getFirstExisting(), a);

    int all = 0, alive = 0, dead = 0, exists = 0, subs = 0;
    g->forEach([&](const Ref<Thing>&) { ++all; });
    g->forEachAlive([&](const Ref<Thing>&) { ++alive; });
    g->forEachDead([&](const Ref<Thing>&) { ++dead; });
    g->forEachExists([&](const Ref<Thing>&) { ++exists; });
    g->add(make<SubThing>());
    g->forEachOfType(classOf<SubThing>(), [&](const Ref<Thing>&) { ++subs; });
    // The SubThing is added after the first four counts, so only forEachOfType sees it.
    EXPECT_EQ(std::vector<int>({all, alive, dead, exists, subs}), std::vector<int>({4, 2, 2, 3, 1}));

    // A member appended during a pass is visited in that pass.
    auto late = thing();
    // Adder appends another member during its own update. The later check shows the pass still
    // reaches that member.
    struct Adder : Thing {
        GxTypedGroup<Thing>* group;
        Ref<Thing> late;
        void update() override {
            Thing::update();
            group->add(late);
        }
    };
    auto g2 = make<GxTypedGroup<Thing>>();
    auto ad = make<Adder>();
    ad->group = g2.get();
    ad->late = late;
    g2->add(ad);
    g2->update();
    EXPECT_EQ(late->updates, 1);

    // kill() on the group takes its members out of existence. clear() then empties the list
    // without destroying them.
    g->kill();
    EXPECT_FALSE(g->exists());
    EXPECT_FALSE(b->exists());
    g->clear();
    EXPECT_EQ(g->length, 0);
    EXPECT_FALSE(b->destroyed);
}

TEST(GxTypedGroup, SortAndIterator) {
    auto g = make<GxTypedGroup<Thing>>();
    for (double y : {3.0, 1.0, 2.0}) g->add(thing(y));
    // Ascending is the default order.
    g->sort(GxSort::byY<Thing>);
    EXPECT_EQ(std::vector<double>({g->members[0]->y, g->members[1]->y, g->members[2]->y}),
              std::vector<double>({1, 2, 3}));
    g->sort(GxSort::byY<Thing>, GxSort::DESCENDING);
    EXPECT_EQ(g->members[0]->y, 3);
    // byValues answers -1, 1 or 0 for ascending comparisons.
    EXPECT_EQ(GxSort::byValues(GxSort::ASCENDING, 1, 2), -1);
    EXPECT_EQ(GxSort::byValues(GxSort::ASCENDING, 2, 1), 1);
    EXPECT_EQ(GxSort::byValues(GxSort::ASCENDING, 2, 2), 0);

    // After the descending sort the order is 3, 2, 1. Here 2 is killed and 1 is removed as a null
    // slot, so the alive filter yields only 3.
    g->members[1]->kill();
    g->remove(g->members[2]);
    auto it = g->iterator([](const Ref<Thing>& t) { return t->alive(); });
    std::vector<double> seen;
    while (it.hasNext()) seen.push_back(it.next()->y);
    EXPECT_EQ(seen, std::vector<double>({3}));
    // next() past the end answers nullptr.
    EXPECT_EQ(it.next(), nullptr);
}

TEST(GxGroup, OverlapsStopsAtFirstHitAndResolvesGroups) {
    auto g = make<GxGroup>();
    int tested = 0;
    for (int i = 0; i < 3; ++i) g->add(make<GxBasic>());
    // The callback reports a hit on its second call, so the third member is never tested.
    bool hit = GxGroup::overlaps([&](const Ref<GxBasic>&, double, double, bool, const Ref<GxCamera>&) {
        return ++tested == 2;
    }, g.get(), 0, 0, false, nullptr);
    EXPECT_TRUE(hit);
    EXPECT_EQ(tested, 2);
    // A null group overlaps nothing.
    EXPECT_FALSE(GxGroup::overlaps(nullptr, nullptr, 0, 0, false, nullptr));
    // resolveGroup answers the group itself, and nullptr for a plain GxBasic.
    EXPECT_EQ(GxGroup::resolveGroup(g.get()), g.get());
    GxBasic plain;
    EXPECT_EQ(GxGroup::resolveGroup(&plain), nullptr);
}

TEST(GxGroup, SetAllAndCallAllByName) {
    auto state = make<GxGroup>();
    auto inner = make<GxGroup>();
    auto a = make<GxBasic>(), b = make<GxBasic>();
    state->add(a);
    state->add(inner);
    inner->add(b);
    state->setAll("visible", false);
    EXPECT_FALSE(a->visible() || b->visible());
    EXPECT_TRUE(inner->visible()) << "groups are recursed into, not set";
    // The third argument turns off recursion into nested groups.
    state->setAll("visible", true, false);
    EXPECT_TRUE(a->visible() && inner->visible());
    EXPECT_FALSE(b->visible()) << "without recursion only the direct members change";

    // callAll reaches nested members too, so both a and b stop existing.
    state->callAll("kill");
    EXPECT_FALSE(a->exists() || b->exists());
    try {
        state->setAll("nosuch", 1);
        FAIL();
    } catch (const Error& e) {
        // The message is "Invalid field:" followed by the name.
        EXPECT_STREQ(e.what(), "Invalid field:nosuch");
    }
    EXPECT_THROW(state->callAll("nosuch"), Error);
}
