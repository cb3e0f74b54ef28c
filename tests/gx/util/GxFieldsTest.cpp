/*
 * Tests GxFields, which reads, writes and calls class members by name through a static
 * GxPropertyTable for each class. FieldThing registers plain members, a property with a getter and
 * a setter, a read-only property and a method. BigFieldThing builds its table on top of its base's
 * table. Statics registers a static variable through GxStaticFields. The tests check numeric
 * conversion on writes, that writes go through setters, null reads for unknown names, and the
 * error text for bad names and values.
 */
#include "gx/GxError.h"
#include "gx/util/GxFields.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include "support/ErrorText.h"

using gx::Dynamic;
using gx::GxFields;
using gx::GxPropertyTable;

namespace {

class FieldThing : public GxFields {
public:
    double x = 0;
    std::int32_t count = 0;
    bool flag = false;
    std::string label;
    // Counts set_alpha calls, so a test can see that a write by name went through the setter
    // exactly once.
    int alphaWrites = 0;

    double get_alpha() const { return _alpha; }
    double set_alpha(double v) {
        alphaWrites++;
        // Clamps the value into 0 to 1, so writing 3.0 reads back as 1.
        _alpha = v < 0 ? 0 : (v > 1 ? 1 : v);
        return _alpha;
    }

    static const GxPropertyTable& table() {
        // The table is built once, on the first call, and shared by every FieldThing.
        static const GxPropertyTable t = GxPropertyTable()
                                             .member(&FieldThing::x, "x")
                                             .member(&FieldThing::count, "count")
                                             .member(&FieldThing::flag, "flag")
                                             .member(&FieldThing::label, "label")
                                             .property<FieldThing>("alpha", &FieldThing::get_alpha, &FieldThing::set_alpha)
                                             .property<FieldThing>("readOnly", &FieldThing::get_alpha)
                                             .method<FieldThing>("reset", [](FieldThing& t, const std::vector<Dynamic>& args) {
                                                 // With no arguments reset sets x to 0; otherwise it
                                                 // sets x to the first argument as a number.
                                                 t.x = args.empty() ? 0 : args[0].asNumber();
                                                 return Dynamic();
                                             });
        return t;
    }
    const GxPropertyTable& fieldTable() const override { return table(); }

private:
    double _alpha = 1;
};

class BigFieldThing : public FieldThing {
public:
    double health = 100;
    const GxPropertyTable& fieldTable() const override {
        // Passing the base table in makes its entries visible through this one, with the base
        // names such as x listed before health.
        static const GxPropertyTable t = GxPropertyTable(&FieldThing::table()).member(&BigFieldThing::health, "health");
        return t;
    }
};

struct Statics {
    static inline std::int32_t level = 5;
    static GxFields& fields() {
        // Binds the name level to the address of Statics::level, so writes through the returned
        // GxFields change the static itself.
        static gx::GxStaticFields s = gx::GxStaticFields().variable("level", &Statics::level);
        return s;
    }
};

} // namespace

TEST(GxFields, ReadsAndWritesByNameThroughSetters) {
    BigFieldThing t;
    t.setField("x", 12.5);
    t.setField("count", 7.9);      // integers truncate
    t.setField("flag", true);
    t.setField("label", "雪");
    t.setField("alpha", 3.0);      // through the setter, which clamps
    t.setField("health", 40);      // subclass field
    EXPECT_EQ(t.x, 12.5);
    EXPECT_EQ(t.count, 7);
    EXPECT_TRUE(t.flag);
    EXPECT_EQ(t.label, "雪");
    EXPECT_EQ(t.get_alpha(), 1.0);
    EXPECT_EQ(t.alphaWrites, 1);
    EXPECT_EQ(t.health, 40);
    EXPECT_EQ(t.getField("x").asNumber(), 12.5);
    EXPECT_EQ(t.getField("alpha").asNumber(), 1.0);
    EXPECT_TRUE(t.getField("nothing").isNull());   // missing reads as null
    EXPECT_TRUE(t.hasField("health"));
    EXPECT_FALSE(t.hasField("nothing"));
    t.callMethod("reset", {Dynamic(3)});
    EXPECT_EQ(t.x, 3);
    EXPECT_EQ(t.fieldTable().names().front(), "x"); // base entries first
}

TEST(GxFields, BadNamesAndValuesNameTheField) {
    FieldThing t;
    EXPECT_EQ(errorOf([&] { t.setField("nothing", 1); }), "Invalid field:nothing");
    // A property registered with only a getter rejects writes with the same message as an unknown
    // name.
    EXPECT_EQ(errorOf([&] { t.setField("readOnly", 1); }), "Invalid field:readOnly");
    // Type errors name the field and the kind of value given.
    EXPECT_EQ(errorOf([&] { t.setField("x", "text"); }), "Invalid value for field x: string");
    EXPECT_EQ(errorOf([&] { t.setField("count", Dynamic()); }), "Invalid value for field count: null");
    EXPECT_EQ(errorOf([&] { t.callMethod("fly"); }), "Invalid method:fly");
    // None of the failed writes reached x.
    EXPECT_EQ(t.x, 0);
}

TEST(GxFields, StaticFieldsRegisterTheSameWay) {
    GxFields& f = Statics::fields();
    // 9.99 written to an int32 static truncates to 9.
    f.setField("level", 9.99);
    EXPECT_EQ(Statics::level, 9);
    EXPECT_EQ(f.getField("level").asInt(), 9);
    EXPECT_EQ(errorOf([&] { f.setField("other", 1); }), "Invalid field:other");
}
