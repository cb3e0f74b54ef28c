/*
 * Tests the text serializer and reader for Dynamic values: round trips of every kind, the exact
 * tagged text for a string map, and decoding of hand-written input. It also covers the
 * position-carrying error for each malformed form, refusal of values that cannot be written, and
 * Dynamic's shared-container and lenient-read rules.
 */
#include "platform/data/Serializer.h"
#include "platform/data/Unserializer.h"
#include "platform/system/PlatformError.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <string>

using platform::Dynamic;
using platform::Serializer;
using platform::Unserializer;

TEST(Serializer, EveryKindRoundTrips) {
    Dynamic nested = Dynamic::object();
    nested.set("deep", Dynamic::array({Dynamic(1), Dynamic(), Dynamic("x")}));
    Dynamic rec = Dynamic::object();
    rec.set("null", nullptr);
    rec.set("yes", true);
    rec.set("no", false);
    rec.set("zero", 0);
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in int.
    rec.set("int", -2147483647 - 1);
    rec.set("max", 2147483647);
    rec.set("float", 0.1);
    rec.set("whole float", 5.0);
    // The smallest positive subnormal double, which a rounded decimal form would lose.
    rec.set("tiny", 4.9e-324);
    rec.set("-inf", -std::numeric_limits<double>::infinity());
    rec.set("+inf", std::numeric_limits<double>::infinity());
    rec.set("empty", "");
    rec.set("japanese", "メリークリスマス 100%+ok");
    rec.set("list", Dynamic::array({Dynamic(true), Dynamic(2.5), Dynamic("japanese")}));
    rec.set("empty list", Dynamic::array());
    rec.set("obj", nested);

    Dynamic back = Unserializer::run(Serializer::run(rec));
    EXPECT_EQ(back, rec) << back.debugString();
    EXPECT_EQ(back.keys(), rec.keys()); // field order survives
    EXPECT_TRUE(back.get("whole float").isFloat()); // kinds survive
    EXPECT_TRUE(back.get("zero").isInt());
    EXPECT_EQ(back.get("float").asNumber(), 0.1); // exactly
    // NaN never equals itself, so it is round-tripped apart from the record and checked with
    // isnan.
    Dynamic nan = Unserializer::run(Serializer::run(Dynamic(std::nan(""))));
    EXPECT_TRUE(nan.isFloat() && std::isnan(nan.asNumber()));
}

TEST(Serializer, WritesTheTaggedFormWithStringReferences) {
    Dynamic entry1 = Dynamic::object(), entry2 = Dynamic::object();
    entry1.set("start", 0);
    entry1.set("length", 42);
    entry2.set("start", 42);
    entry2.set("length", 7);
    Dynamic index = Dynamic::object();
    index.set("bg 1", entry1);
    index.set("曲", entry2);
    Serializer s;
    s.serializeStringMap(index);
    // Strings are numbered in read order (bg 1 is 0, start 1, length 2), so entry2's repeated keys
    // are written as R1 and R2. The space is escaped as %20, and the non-ASCII key's length, 9,
    // counts its escaped form.
    EXPECT_EQ(s.toString(),
              "by6:bg%201oy5:startzy6:lengthi42gy9:%E6%9B%B2oR1i42R2i7gh");
    Dynamic back = Unserializer::run(s.toString());
    EXPECT_EQ(back.get("曲").get("length").asInt(), 7);
    // Null, the int and false each take one tag after a, and h closes the array.
    EXPECT_EQ(Serializer::run(Dynamic::array({Dynamic(), Dynamic(-3), Dynamic(false)})), "ani-3fh");
}

TEST(Serializer, ReaderDecodesAsDocumented) {
    struct Case { const char* text; Dynamic expected; };
    // In the array case, R0 repeats the first string read, so x appears twice.
    const Case cases[] = {
        {"y6:a+b%41", Dynamic("a bA")},        // "+" is a space, %XX either case
        {"y3:%4a", Dynamic("J")},
        {"y2:%4", Dynamic("%4")},              // too short for an escape: itself
        {"y3:%zz", Dynamic("%zz")},
        {"i-17", Dynamic(-17)},
        {"d-1.5e3", Dynamic(-1500.0)},
        {"ay1:xR0h", Dynamic::array({Dynamic("x"), Dynamic("x")})},
    };
    for (const Case& c : cases) EXPECT_EQ(Unserializer::run(c.text), c.expected) << c.text;
}

TEST(Serializer, MalformedInputNamesThePosition) {
    struct Case { std::string text; std::string error; };
    // The deep case opens 300 arrays, and the error names position 257, the 258th opening.
    const Case cases[] = {
        {"", "position 0: unexpected end of data"},
        {"x", "position 0: unknown item 'x'"},
        {"cy3:Foo", "position 0: unknown item 'c'"},           // no classes named by data
        {"wy3:Foo", "position 0: unknown item 'w'"},           // nor enums
        {"i", "position 1: expected digits for integer"},
        {"i2147483648", "position 0: integer out of range"},
        {"i99999999999999999999", "position 1: integer out of range"},
        {"d1.2.3", "position 0: invalid float"},
        {"d", "position 0: invalid float"},
        {"y5:abc", "position 1: string length past the end of the data"},
        {"y99999999999:a", "position 1: string length out of range"},
        {"y3abc", "position 2: expected ':' after the string length"},
        {"R0", "position 0: string reference 0 not read yet"},
        {"ay1:aR1h", "position 5: string reference 1 not read yet"},
        {"an", "position 0: array not closed with 'h'"},
        {"oy1:a", "position 5: unexpected end of data"},
        {"ozg", "position 1: expected a field name (a string item)"},
        {"by1:kn", "position 0: string map not closed with 'h'"},
        {"nn", "position 1: unexpected data after the value"},
        {std::string(300, 'a'), "position 257: values nested too deeply"},
        {std::string("\x01"), "position 0: unknown item 0x01"},
    };
    for (const Case& c : cases) {
        try {
            Unserializer::run(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const platform::Error& e) {
            // Every message shares the same prefix, so only the position and reason vary per case.
            EXPECT_EQ(std::string(e.what()), "Invalid serialized data at " + c.error) << c.text.substr(0, 40);
        }
    }
}

TEST(Serializer, RefusesWhatItCannotWrite) {
    EXPECT_THROW(Serializer::run(Dynamic::function([](const std::vector<Dynamic>&) { return Dynamic(); })),
                 platform::Error);
    // Dynamic containers are shared handles, so pushing next and then moving cur onto it chains
    // 300 nested levels under deep.
    Dynamic deep = Dynamic::array(), cur = deep;
    for (int i = 0; i < 300; i++) {
        Dynamic next = Dynamic::array();
        cur.push(next);
        cur = next;
    }
    EXPECT_THROW(Serializer::run(deep), platform::Error);
    Serializer s;
    EXPECT_THROW(s.serializeStringMap(Dynamic(3)), platform::Error);
}

TEST(Dynamic, SharedContainersAndLenientReads) {
    Dynamic a = Dynamic::object();
    Dynamic alias = a;
    alias["k"] = 3;
    EXPECT_EQ(a.get("k").asInt(), 3);          // same object
    Dynamic copy = a.clone();
    copy.set("k", 4);
    EXPECT_EQ(a.get("k").asInt(), 3);          // deep copy is separate
    EXPECT_TRUE(a.remove("k"));
    EXPECT_FALSE(a.has("k"));
    EXPECT_TRUE(a.get("missing").isNull());
    EXPECT_TRUE(Dynamic(5).get("x").isNull()); // reading a field of a non-object
    EXPECT_THROW(Dynamic(5).set("x", 1), platform::Error);
    EXPECT_THROW(Dynamic("s").asInt(), platform::Error);
    // toInt returns the fallback unless the value is a whole number within int range: 2.5 has a
    // fraction and 1e12 exceeds 2147483647.
    EXPECT_EQ(Dynamic(2.0).toInt(-1), 2);
    EXPECT_EQ(Dynamic(2.5).toInt(-1), -1);
    EXPECT_EQ(Dynamic(1e12).toInt(-1), -1);
    EXPECT_EQ(Dynamic("x").toBool(true), true);
    Dynamic arr = Dynamic::array();
    // Writing past the end grows the array to index + 1 and fills the gap with nulls, while
    // reading past the end returns null without growing it.
    arr.setAt(2, "c");
    EXPECT_EQ(arr.size(), 3u);
    EXPECT_TRUE(arr.at(0).isNull());
    EXPECT_TRUE(arr.at(99).isNull());
}
