/*
 * Implements the Dynamic value: factory functions give arrays, objects and functions their shared
 * storage, typed reads throw through wrongKind on a kind mismatch while lenient and lookup reads
 * answer a fallback or null, and mutators change that shared storage in place so every copy sees
 * the change. Objects keep their fields in a vector in first-set order plus a map from name to
 * vector position, and every insert or removal keeps the two in step. clone, operator== and
 * debugString walk arrays and objects recursively.
 */
#include "platform/data/Dynamic.h"
#include "platform/system/PlatformError.h"
#include <cmath>
#include <cstdio>

namespace platform {

namespace {
// Shared by every typed read and mutator so that each kind error reads the same, e.g. "Expected
// int but found string"; it never returns, which lets asNumber end without a return.
[[noreturn]] void wrongKind(const char* expected, Dynamic::Kind actual) {
    throw Error(std::string("Expected ") + expected + " but found " + Dynamic::kindName(actual));
}
} // namespace

const char* Dynamic::kindName(Kind kind) {
    switch (kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "int";
    case Kind::Float: return "float";
    case Kind::String: return "string";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
    case Kind::Function: return "function";
    }
    // Reached only for a value outside the enumerators, since each of them returns inside the
    // switch.
    return "?";
}

Dynamic Dynamic::array() { return array({}); }

Dynamic Dynamic::array(std::vector<Dynamic> items) {
    Dynamic d;
    d._kind = Kind::Array;
    // The items are moved into fresh storage, so the new array shares nothing with the caller's
    // vector.
    d._a = std::make_shared<ArrayData>(std::move(items));
    return d;
}

Dynamic Dynamic::object() {
    Dynamic d;
    d._kind = Kind::Object;
    d._o = std::make_shared<ObjectData>();
    return d;
}

Dynamic Dynamic::function(Function fn) {
    Dynamic d;
    d._kind = Kind::Function;
    d._f = std::make_shared<Function>(std::move(fn));
    return d;
}

bool Dynamic::asBool() const {
    if (_kind != Kind::Bool) wrongKind("bool", _kind);
    return _b;
}

std::int32_t Dynamic::asInt() const {
    if (_kind != Kind::Int) wrongKind("int", _kind);
    return _i;
}

double Dynamic::asNumber() const {
    // An int widens to double exactly, since every 32-bit value fits a double's mantissa.
    if (_kind == Kind::Int) return _i;
    if (_kind == Kind::Float) return _d;
    wrongKind("number", _kind);
}

const std::string& Dynamic::asString() const {
    if (_kind != Kind::String) wrongKind("string", _kind);
    return *_s;
}

std::int32_t Dynamic::toInt(std::int32_t fallback) const {
    if (_kind == Kind::Int) return _i;
    // Only a finite whole double inside the int32 range converts: 3.0 gives 3, while 3.5, NaN or
    // 3e9 give the fallback; the range check keeps the cast defined.
    if (_kind == Kind::Float && std::isfinite(_d) && std::floor(_d) == _d && _d >= -2147483648.0 && _d <= 2147483647.0)
        return static_cast<std::int32_t>(_d);
    return fallback;
}

bool Dynamic::has(const std::string& key) const {
    return _kind == Kind::Object && _o->index.count(key) != 0;
}

Dynamic Dynamic::get(const std::string& key) const {
    if (_kind != Kind::Object) return Dynamic();
    auto it = _o->index.find(key);
    // Answers a copy, but for an array or object field the copy shares storage, so changing it
    // changes the field.
    return it == _o->index.end() ? Dynamic() : _o->fields[it->second].second;
}

// Goes through operator[], so an existing key keeps its place and only a new key is appended.
void Dynamic::set(const std::string& key, Dynamic value) { (*this)[key] = std::move(value); }

Dynamic& Dynamic::operator[](const std::string& key) {
    if (_kind != Kind::Object) wrongKind("object", _kind);
    auto it = _o->index.find(key);
    if (it != _o->index.end()) return _o->fields[it->second].second;
    // The new field's position is the vector size before the append, so index and fields stay in
    // step.
    _o->index.emplace(key, _o->fields.size());
    _o->fields.emplace_back(key, Dynamic());
    return _o->fields.back().second;
}

bool Dynamic::remove(const std::string& key) {
    if (_kind != Kind::Object) wrongKind("object", _kind);
    auto it = _o->index.find(key);
    if (it == _o->index.end()) return false;
    std::size_t pos = it->second;
    _o->fields.erase(_o->fields.begin() + static_cast<std::ptrdiff_t>(pos));
    _o->index.erase(it);
    // Erasing shifts every later field down one place, so their recorded positions shift too:
    // removing "a" from [a, b, c] leaves b at 0 and c at 1.
    for (auto& [k, i] : _o->index)
        if (i > pos) i--;
    return true;
}

std::vector<std::string> Dynamic::keys() const {
    std::vector<std::string> out;
    if (_kind == Kind::Object)
        for (auto& f : _o->fields) out.push_back(f.first);
    return out;
}

Dynamic Dynamic::at(std::size_t index) const {
    // Out-of-range or non-array reads give null rather than throwing, unlike push and setAt.
    if (_kind != Kind::Array || index >= _a->size()) return Dynamic();
    return (*_a)[index];
}

void Dynamic::push(Dynamic value) {
    if (_kind != Kind::Array) wrongKind("array", _kind);
    _a->push_back(std::move(value));
}

void Dynamic::setAt(std::size_t index, Dynamic value) {
    if (_kind != Kind::Array) wrongKind("array", _kind);
    // Growing pads with default-constructed, that is null, values: setAt(4, x) on a two-element
    // array leaves indices 2 and 3 null.
    if (index >= _a->size()) _a->resize(index + 1);
    (*_a)[index] = std::move(value);
}

std::size_t Dynamic::size() const {
    if (_kind == Kind::Array) return _a->size();
    if (_kind == Kind::Object) return _o->fields.size();
    return 0;
}

Dynamic Dynamic::call(const std::vector<Dynamic>& args) const {
    if (_kind != Kind::Function) wrongKind("function", _kind);
    return (*_f)(args);
}

Dynamic Dynamic::clone() const {
    if (_kind == Kind::Array) {
        Dynamic out = array();
        // Each element is cloned in turn, so nested arrays and objects get storage of their own.
        for (auto& v : *_a) out._a->push_back(v.clone());
        return out;
    }
    if (_kind == Kind::Object) {
        Dynamic out = object();
        // set appends in the source's field order, so the copy keeps the same key order.
        for (auto& [k, v] : _o->fields) out.set(k, v.clone());
        return out;
    }
    // Other kinds are returned as they are; strings and functions keep sharing their storage.
    return *this;
}

bool Dynamic::operator==(const Dynamic& o) const {
    // Numbers compare by value before kinds are checked, so Int 1 equals Float 1.0.
    if (isNumber() && o.isNumber()) return asNumber() == o.asNumber();
    if (_kind != o._kind) return false;
    switch (_kind) {
    case Kind::Null: return true;
    case Kind::Bool: return _b == o._b;
    case Kind::String: return *_s == *o._s;
    // Compares the shared storage: copies of one function value are equal, while two separately
    // made ones are not.
    case Kind::Function: return _f == o._f;
    case Kind::Array:
        // The same storage means equal without walking the elements.
        if (_a == o._a) return true;
        if (_a->size() != o._a->size()) return false;
        for (std::size_t i = 0; i < _a->size(); i++)
            if ((*_a)[i] != (*o._a)[i]) return false;
        return true;
    case Kind::Object:
        if (_o == o._o) return true;
        if (_o->fields.size() != o._o->fields.size()) return false;
        // Each field is looked up by name, so two objects with the same fields set in a different
        // order are equal.
        for (auto& [k, v] : _o->fields) {
            auto it = o._o->index.find(k);
            if (it == o._o->index.end() || o._o->fields[it->second].second != v) return false;
        }
        return true;
    default: return false;
    }
}

std::string Dynamic::debugString() const {
    switch (_kind) {
    case Kind::Null: return "null";
    case Kind::Bool: return _b ? "true" : "false";
    case Kind::Int: return std::to_string(_i);
    case Kind::Float: {
        char buf[32];
        // %.17g prints enough digits to tell every double apart, e.g. 0.1 prints as
        // 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g", _d);
        return buf;
    }
    case Kind::String: return "\"" + *_s + "\"";
    case Kind::Function: return "<function>";
    case Kind::Array: {
        std::string out = "[";
        // Elements are separated by ", " with none before the first, giving [1, 2].
        for (std::size_t i = 0; i < _a->size(); i++) out += (i ? ", " : "") + (*_a)[i].debugString();
        return out + "]";
    }
    case Kind::Object: {
        std::string out = "{";
        bool first = true;
        for (auto& [k, v] : _o->fields) {
            out += (first ? "" : ", ") + k + ": " + v.debugString();
            first = false;
        }
        return out + "}";
    }
    }
    return "?";
}

} // namespace platform
