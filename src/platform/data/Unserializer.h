#pragma once
#include "platform/data/Dynamic.h"
#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// Reads the tagged text form that Serializer writes (the item table is in
// Serializer.h). Only those items are accepted; every length, index and
// number is checked, and nothing named by the data is ever created. A string
// map ("b" ... "h") reads as an object. On bad input it throws
// platform::Error with a text naming the position, e.g.
// "Invalid serialized data at position 7: unknown item 'x'".
class Unserializer {
public:
    static constexpr int MAX_DEPTH = 256;

    explicit Unserializer(std::string text);

    // Reads one whole value; anything after it is an error.
    static Dynamic run(const std::string& text);

    // Reads the next value.
    Dynamic unserialize();
    bool atEnd() const { return _pos >= _text.size(); }
    std::size_t position() const { return _pos; }

private:
    Dynamic read(int depth);
    std::string readStringItem(const char* what);
    std::string readStringBody();
    std::int64_t readDigits(bool allowSign, const char* what);
    [[noreturn]] void fail(const std::string& why) const;
    [[noreturn]] void failAt(std::size_t pos, const std::string& why) const;

    std::string _text;
    std::size_t _pos = 0;
    std::vector<std::string> _strings;
};

} // namespace platform
