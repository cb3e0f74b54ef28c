#pragma once
#include "platform/data/Dynamic.h"
#include <string>
#include <unordered_map>

namespace platform {

// Writes values in the tagged text form read by Unserializer. One character
// tags each item:
//
//   n            null
//   t / f        true / false
//   z            the integer 0
//   i<int>       a 32-bit integer in decimal, optional "-"
//   d<float>     a finite double, shortest text that reads back exactly
//   k / m / p    NaN / negative infinity / positive infinity
//   y<len>:<txt> a string, URL-encoded (%XX for bytes outside A-Z a-z 0-9
//                and - _ . ! ~ * ' ( ); len counts the encoded characters
//   R<n>         the n-th string item ("y") written so far, from 0
//   a ... h      an array of items
//   o ... g      an object: pairs of field-name string item and value
//   b ... h      a string map: pairs of key string item and value
//
// Each distinct string is written once; repeats become "R" references.
// Functions cannot be written and raise platform::Error, as do structures
// nested deeper than MAX_DEPTH (which is also how a structure that contains
// itself is refused).
class Serializer {
public:
    static constexpr int MAX_DEPTH = 256;

    // Serializes one value and answers its text.
    static std::string run(const Dynamic& value);

    void serialize(const Dynamic& value);
    // Writes an object as a string map ("b" ... "h") instead of "o" ... "g".
    void serializeStringMap(const Dynamic& object);
    const std::string& toString() const { return _out; }

private:
    void write(const Dynamic& value, int depth);
    void writeString(const std::string& s);
    void writeFields(const Dynamic& object, int depth);

    std::string _out;
    std::unordered_map<std::string, int> _strings;
};

} // namespace platform
