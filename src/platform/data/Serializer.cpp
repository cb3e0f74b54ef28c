/*
 * Serializes Dynamic values into the tagged text form: write dispatches on the kind and recurses
 * through arrays and objects, counting depth so that over-deep or self-containing structures throw
 * instead of recursing without end. Strings go through writeString, which records each one in
 * _strings with its order of first writing so repeats become R references. That table lives as
 * long as the Serializer, so successive serialize calls on one instance share it.
 */
#include "platform/data/Serializer.h"
#include "platform/system/PlatformError.h"
#include <charconv>
#include <cmath>

namespace platform {

namespace {
// These bytes are written as they are; each other byte, including every byte of a multibyte
// character, becomes %XX.
bool unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '!' || c == '~' || c == '*' || c == '\'' || c == '(' || c == ')';
}
} // namespace

std::string Serializer::run(const Dynamic& value) {
    Serializer s;
    s.serialize(value);
    return s._out;
}

void Serializer::serialize(const Dynamic& value) { write(value, 0); }

void Serializer::serializeStringMap(const Dynamic& object) {
    if (!object.isObject()) throw Error(std::string("Cannot write a string map from ") + Dynamic::kindName(object.kind()));
    _out += 'b';
    writeFields(object, 1);
    _out += 'h';
}

void Serializer::writeString(const std::string& s) {
    auto it = _strings.find(s);
    if (it != _strings.end()) {
        _out += 'R';
        _out += std::to_string(it->second);
        return;
    }
    // The number is taken before insertion, so the first distinct string is R0 and the second R1.
    int n = static_cast<int>(_strings.size());
    _strings.emplace(s, n);
    static const char* hex = "0123456789ABCDEF";
    std::string enc;
    enc.reserve(s.size());
    for (unsigned char c : s) {
        if (unreserved(c)) {
            enc += static_cast<char>(c);
        } else {
            enc += '%';
            // High nibble then low, in upper case: a space (0x20) becomes %20, so "a b" is written
            // y5:a%20b and, if it was the first string, a repeat of it as R0.
            enc += hex[c >> 4];
            enc += hex[c & 15];
        }
    }
    _out += 'y';
    _out += std::to_string(enc.size());
    _out += ':';
    _out += enc;
}

void Serializer::writeFields(const Dynamic& object, int depth) {
    for (const std::string& k : object.keys()) {
        writeString(k);
        write(object.get(k), depth + 1);
    }
}

void Serializer::write(const Dynamic& v, int depth) {
    // Depth grows by one per level of array elements or object fields, so a self-containing array
    // trips this after 256 levels rather than exhausting the stack.
    if (depth > MAX_DEPTH) throw Error("Cannot serialize: the value is nested too deeply or contains itself");
    switch (v.kind()) {
    case Dynamic::Kind::Null: _out += 'n'; break;
    case Dynamic::Kind::Bool: _out += v.asBool() ? 't' : 'f'; break;
    case Dynamic::Kind::Int:
        if (v.asInt() == 0) {
            _out += 'z';
        } else {
            _out += 'i';
            _out += std::to_string(v.asInt());
        }
        break;
    case Dynamic::Kind::Float: {
        double d = v.asNumber();
        if (std::isnan(d)) {
            _out += 'k';
        } else if (std::isinf(d)) {
            _out += d < 0 ? 'm' : 'p';
        } else {
            char buf[64];
            // to_chars with no format gives the shortest text that reads back to the same double;
            // 64 bytes holds any such text.
            auto res = std::to_chars(buf, buf + sizeof buf, d);
            _out += 'd';
            _out.append(buf, res.ptr);
        }
        break;
    }
    case Dynamic::Kind::String: writeString(v.asString()); break;
    case Dynamic::Kind::Array:
        _out += 'a';
        for (std::size_t i = 0; i < v.size(); i++) write(v.at(i), depth + 1);
        _out += 'h';
        break;
    case Dynamic::Kind::Object:
        _out += 'o';
        // Passes the object's own depth; writeFields adds the one level for the field values.
        writeFields(v, depth);
        _out += 'g';
        break;
    case Dynamic::Kind::Function: throw Error("Cannot serialize a function");
    }
}

} // namespace platform
