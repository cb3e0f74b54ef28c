/*
 * Turns a type's runtime name into the engine's dotted class names: the demangled name with each
 * "::" made ".", and the part of it after the last dot that precedes any template arguments.
 */
#include "gx/util/GxClass.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace gx {

std::string className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    // When demangling fails the raw implementation name is kept as is.
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    std::string out;
    out.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        // A lone colon is copied; for a pair, i also skips the second colon.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            out += '.';
            ++i;
        } else {
            out += name[i];
        }
    }
    return out;
}

std::string shortClassName(const std::type_info& type) {
    std::string full = className(type);
    // Template arguments may hold dots of their own; cut before them.
    size_t end = full.find('<');
    // For "gx.GxGroup<gx.GxSprite>", end is 10, so the dot at 2 is found and
    // "GxGroup<gx.GxSprite>" is returned.
    size_t dot = full.rfind('.', end == std::string::npos ? std::string::npos : end);
    return dot == std::string::npos ? full : full.substr(dot + 1);
}

} // namespace gx
