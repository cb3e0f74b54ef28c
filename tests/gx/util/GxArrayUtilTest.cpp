/*
 * Checks GxArrayUtil's vector helpers on worked cases: removal by element or by index, truncation
 * to a length, and clearing of nested lists.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gx/util/GxArrayUtil.h"

using namespace gx;
using V = std::vector<std::string>;

TEST(GxArrayUtil, FastSpliceAndSwapAndPop) {
    struct Case {
        V list;
        std::string element;
        V want;
    };
    // fastSplice moves the last element into the removed one's slot, so taking B from A B C D
    // gives A D C. A missing element or an empty list comes back unchanged.
    const Case cases[] = {
        {{"A", "B", "C", "D"}, "B", {"A", "D", "C"}},
        {{"A", "B", "C", "D"}, "D", {"A", "B", "C"}},
        {{"A", "B", "C", "D"}, "X", {"A", "B", "C", "D"}},
        {{}, "X", {}},
    };
    for (auto c : cases) EXPECT_EQ(GxArrayUtil::fastSplice(c.list, c.element), c.want) << c.element;
    V l{"A", "B", "C"};
    // swapAndPop at index 0 of A B C puts C in that slot and drops the last element, giving C B.
    EXPECT_EQ(GxArrayUtil::swapAndPop(l, 0), (V{"C", "B"}));
    EXPECT_EQ(GxArrayUtil::swapAndPop(l, 5), (V{"C", "B"})) << "outside the list nothing changes";
    V empty;
    EXPECT_TRUE(GxArrayUtil::swapAndPop(empty, 0).empty());
}

TEST(GxArrayUtil, SetLength) {
    const V five{"a", "b", "c", "d", "e"};
    struct Case {
        int length;
        size_t want;
    };
    // setLength only shrinks. A length of 7 or -1 keeps all five elements, 0 empties the list, and
    // whatever is kept stays in order.
    for (auto c : {Case{2, 2}, Case{5, 5}, Case{7, 5}, Case{-1, 5}, Case{0, 0}}) {
        V l = five;
        GxArrayUtil::setLength(l, c.length);
        EXPECT_EQ(l.size(), c.want) << c.length;
        EXPECT_TRUE(std::equal(l.begin(), l.end(), five.begin()));
    }
}

TEST(GxArrayUtil, ClearArray) {
    auto inner = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    std::vector<std::shared_ptr<std::vector<int>>> outer{inner, nullptr};
    GxArrayUtil::clearArray(outer);
    EXPECT_TRUE(outer.empty());
    EXPECT_EQ(inner->size(), 2u) << "without recursion nested lists keep their elements";
    outer = {inner};
    // With the recursion flag the inner list is emptied as well.
    GxArrayUtil::clearArray(outer, true);
    EXPECT_TRUE(inner->empty());
    // A null list is accepted.
    GxArrayUtil::clearArray(static_cast<std::vector<int>*>(nullptr));
}
