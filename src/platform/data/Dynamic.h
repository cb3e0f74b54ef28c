#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// One value of any of the kinds records, options and tween targets carry:
// null, bool, 32-bit int, double, string, array, object (fields in the order
// first set) and function.
//
// Arrays and objects are shared, as in a garbage-collected language: copying
// a Dynamic copies the reference, so a change made through one copy is seen
// through every other (a save record's data object is changed in place).
// Use clone() for a deep copy. A structure that contains itself cannot be
// freed and cannot be serialized; nothing in the program builds one.
class Dynamic {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object, Function };
    using Function = std::function<Dynamic(const std::vector<Dynamic>&)>;

    Dynamic() = default;
    Dynamic(std::nullptr_t) {}
    Dynamic(bool b) : _kind(Kind::Bool), _b(b) {}
    Dynamic(int i) : _kind(Kind::Int), _i(i) {}
    Dynamic(double d) : _kind(Kind::Float), _d(d) {}
    Dynamic(const char* s) : _kind(Kind::String), _s(std::make_shared<std::string>(s ? s : "")) {}
    Dynamic(std::string s) : _kind(Kind::String), _s(std::make_shared<std::string>(std::move(s))) {}
    // Any other arithmetic type would be ambiguous; say which one is meant.
    template <class T> Dynamic(T) = delete;

    static Dynamic array();
    static Dynamic array(std::vector<Dynamic> items);
    static Dynamic object();
    static Dynamic function(Function fn);

    Kind kind() const { return _kind; }
    bool isNull() const { return _kind == Kind::Null; }
    bool isBool() const { return _kind == Kind::Bool; }
    bool isInt() const { return _kind == Kind::Int; }
    bool isFloat() const { return _kind == Kind::Float; }
    bool isNumber() const { return _kind == Kind::Int || _kind == Kind::Float; }
    bool isString() const { return _kind == Kind::String; }
    bool isArray() const { return _kind == Kind::Array; }
    bool isObject() const { return _kind == Kind::Object; }
    bool isFunction() const { return _kind == Kind::Function; }

    // Typed reads: throw platform::Error naming the expected and actual kind
    // when the value is of another kind (asNumber takes ints and doubles).
    bool asBool() const;
    std::int32_t asInt() const;
    double asNumber() const;
    const std::string& asString() const;

    // Lenient reads for records of uncertain shape: the fallback when the
    // value has another kind (toInt also takes whole doubles in range).
    bool toBool(bool fallback) const { return isBool() ? _b : fallback; }
    std::int32_t toInt(std::int32_t fallback) const;
    double toNumber(double fallback) const { return isNumber() ? asNumber() : fallback; }
    std::string toStr(const std::string& fallback) const { return isString() ? *_s : fallback; }

    // Objects. get answers null for a missing field or a non-object; set and
    // remove throw platform::Error on a non-object.
    bool has(const std::string& key) const;
    Dynamic get(const std::string& key) const;
    void set(const std::string& key, Dynamic value);
    bool remove(const std::string& key);
    // Field names in the order first set.
    std::vector<std::string> keys() const;
    // Reference to a field, made null when missing (throws on a non-object).
    // Valid until the object's next change of shape.
    Dynamic& operator[](const std::string& key);

    // Arrays. at answers null outside the array or on a non-array; push and
    // setAt throw platform::Error on a non-array; setAt pads with nulls.
    Dynamic at(std::size_t index) const;
    void push(Dynamic value);
    void setAt(std::size_t index, Dynamic value);

    // Number of elements (array) or fields (object); 0 for other kinds.
    std::size_t size() const;

    // Calls a function value; throws platform::Error on other kinds.
    Dynamic call(const std::vector<Dynamic>& args = {}) const;

    // Deep copy of arrays and objects (functions and strings are shared).
    Dynamic clone() const;

    // Deep comparison; an int and a double are equal when their values are;
    // functions are equal when they are the same function value.
    bool operator==(const Dynamic& other) const;
    bool operator!=(const Dynamic& other) const { return !(*this == other); }

    // Short readable text, for messages and test output.
    std::string debugString() const;
    static const char* kindName(Kind kind);

private:
    struct ObjectData {
        std::vector<std::pair<std::string, Dynamic>> fields;
        std::unordered_map<std::string, std::size_t> index;
    };
    using ArrayData = std::vector<Dynamic>;

    Kind _kind = Kind::Null;
    bool _b = false;
    std::int32_t _i = 0;
    double _d = 0;
    std::shared_ptr<std::string> _s;
    std::shared_ptr<ArrayData> _a;
    std::shared_ptr<ObjectData> _o;
    std::shared_ptr<Function> _f;
};

} // namespace platform
