/*
 * Helpers for the debug console: wrapping and calling console functions with flexible argument
 * counts, finding command records by alias, and resolving dotted paths such as "player.pos.x" into
 * a holder and a final field name. resolveObjectAndVariableFromMap looks up the first segment in a
 * map of named roots and hands the rest to resolveObjectAndVariable. That function walks every
 * segment but the last with readField, across engine objects (through their field tables) and
 * dynamic objects. Failures are written as console lines through log() instead of being thrown.
 */
#include "gx/system/debug/ConsoleUtil.h"

#include <algorithm>
#include <typeinfo>

#include "gx/GxG.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "gx/util/GxStringUtil.h"

namespace gx {

// The check is exact: with count 2, a call with one or three arguments throws. The message layout,
// "#1063" followed by the expected count, is what callFunction later parses.
Dynamic ConsoleUtil::withArity(int count, const std::string& name, Dynamic::Function fn) {
    return Dynamic::function([count, name, fn](const std::vector<Dynamic>& args) {
        if (static_cast<int>(args.size()) != count) {
            throw ArgumentError("Error #1063: Argument count mismatch on " + name + ". Expected " +
                                    std::to_string(count) + ", got " + std::to_string(args.size()) + ".",
                                ArgumentError::ARGUMENT_COUNT);
        }
        return fn(args);
    });
}

// Only argument-count errors are handled here. Any other exception, including one from the retried
// call, propagates to the caller.
bool ConsoleUtil::callFunction(const Dynamic& function, const std::vector<Dynamic>& arguments) {
    if (!function.isFunction()) return false;
    try {
        function.call(arguments);
        return true;
    } catch (const ArgumentError& e) {
        if (e.errorID != ArgumentError::ARGUMENT_COUNT) return false;
        // For "Error #1063: Argument count mismatch on f. Expected 2, got 3." the digits are
        // "106323". The fifth digit, 2, is the expected count, so a single-digit count is all that
        // can be read back.
        const std::string digits = GxStringUtil::filterDigits(e.what());
        const size_t expected = digits.size() >= 5 ? static_cast<size_t>(digits[4] - '0') : 0;
        // Extra arguments are dropped from the end. With 3 given and 2 expected, the call is
        // repeated with the first two. Too few arguments cannot be padded, so that case answers
        // false.
        if (arguments.size() > expected) {
            function.call(std::vector<Dynamic>(arguments.begin(), arguments.begin() + static_cast<long>(expected)));
            return true;
        }
        return false;
    }
}

// Commands are searched in array order and the first alias match wins. Non-string alias entries
// are skipped. An entry that is not an object is treated as having no aliases, so it throws.
Dynamic ConsoleUtil::findCommand(const std::string& alias, const Dynamic& commands) {
    if (!commands.isArray()) return Dynamic();
    const size_t n = commands.size();
    for (size_t i = 0; i < n; ++i) {
        const Dynamic command = commands.at(i);
        const Dynamic aliases = command.isObject() ? command.get("aliases") : Dynamic();
        if (!aliases.isArray()) throw Error("Console command " + std::to_string(i) + " has no aliases list");
        for (size_t j = 0; j < aliases.size(); ++j) {
            if (aliases.at(j).isString() && aliases.at(j).asString() == alias) return command;
        }
    }
    return Dynamic();
}

std::string ConsoleUtil::className(const ConsoleValue& value) {
    if (auto obj = std::get_if<Ref<GxFields>>(&value)) {
        if (!*obj) return "null";
        const GxFields& ref = **obj;
        // typeid on a reference to the polymorphic GxFields yields the dynamic type, so a subclass
        // reports its own name.
        return GxStringUtil::className(typeid(ref), true);
    }
    if (auto dyn = std::get_if<Dynamic>(&value)) {
        switch (dyn->kind()) {
        case Dynamic::Kind::Null: return "null";
        case Dynamic::Kind::Bool: return "Bool";
        case Dynamic::Kind::Int: return "Int";
        case Dynamic::Kind::Float: return "Float";
        case Dynamic::Kind::String: return "String";
        case Dynamic::Kind::Array: return "Array";
        case Dynamic::Kind::Object: return "Object";
        case Dynamic::Kind::Function: return "Function";
        }
    }
    return "null";
}

namespace {
// Only a non-null engine object or a dynamic object or array can hold fields. Empty values and
// other dynamic kinds cannot.
bool isObjectValue(const ConsoleValue& v) {
    if (auto obj = std::get_if<Ref<GxFields>>(&v)) return *obj != nullptr;
    if (auto dyn = std::get_if<Dynamic>(&v)) return dyn->isObject() || dyn->isArray();
    return false;
}

// Empty segments are kept: "a..b" gives "a", "", "b", and "" gives one empty segment.
std::vector<std::string> splitDots(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = path.find('.', start);
        if (at == std::string::npos) {
            out.push_back(path.substr(start));
            return out;
        }
        out.push_back(path.substr(start, at - start));
        start = at + 1;
    }
}
} // namespace

// A null engine reference, a null dynamic or an empty holder yields an empty value rather than
// none. The path walk therefore goes on through nulls and ends with an empty holder instead of an
// error. Arrays expose only "length".
std::optional<ConsoleValue> ConsoleUtil::readField(const ConsoleValue& holder, const std::string& name) {
    if (auto obj = std::get_if<Ref<GxFields>>(&holder)) {
        if (!*obj) return ConsoleValue();
        const auto* entry = (*obj)->fieldTable().find(name);
        if (!entry || !entry->get) return std::nullopt;
        return ConsoleValue(entry->get(**obj));
    }
    if (auto dyn = std::get_if<Dynamic>(&holder)) {
        if (dyn->isNull()) return ConsoleValue();
        if (dyn->isObject()) {
            if (!dyn->has(name)) return std::nullopt;
            return ConsoleValue(dyn->get(name));
        }
        if (dyn->isArray() && name == "length") return ConsoleValue(Dynamic(static_cast<int>(dyn->size())));
        return std::nullopt;
    }
    return ConsoleValue();  // a missing holder stays missing
}

std::optional<ResolvedVariable> ConsoleUtil::resolveObjectAndVariable(const std::string& path,
                                                                      const ConsoleValue& object) {
    const auto segments = splitDots(path);
    // A path without dots names a field of the given object directly, so the object is not checked
    // at all.
    if (segments.size() == 1) return ResolvedVariable{object, path};
    if (!isObjectValue(object)) {
        log("'" + className(object) + "' is not a valid Object");
        return std::nullopt;
    }
    ConsoleValue holder = object;
    for (size_t i = 0; i + 1 < segments.size(); ++i) {
        auto next = readField(holder, segments[i]);
        if (!next) {
            log("'" + className(holder) + "' does not have a field '" + segments[i] + "'");
            return std::nullopt;
        }
        holder = *next;
    }
    return ResolvedVariable{holder, segments.back()};
}

// For "player.pos.x", the root comes from objects["player"] and "pos.x" is resolved from it. A
// one-segment path like "player" leaves rest as "", which resolves to the root object with an
// empty variable name. An unknown root becomes an empty value.
std::optional<ResolvedVariable> ConsoleUtil::resolveObjectAndVariableFromMap(
    const std::string& path, const std::map<std::string, ConsoleValue>& objects) {
    auto segments = splitDots(path);
    auto found = objects.find(segments[0]);
    const ConsoleValue object = found == objects.end() ? ConsoleValue() : found->second;
    std::string rest;
    for (size_t i = 1; i < segments.size(); ++i) rest += (i > 1 ? "." : "") + segments[i];
    return resolveObjectAndVariable(rest, object);
}

std::vector<std::string> ConsoleUtil::getInstanceFieldsAdvanced(const GxPropertyTable& table, int k) {
    std::vector<std::string> fields = table.names();
    if (k < 0) return fields;
    std::vector<const GxPropertyTable*> ancestors;
    for (const GxPropertyTable* t = table.base(); t; t = t->base()) ancestors.push_back(t);
    std::reverse(ancestors.begin(), ancestors.end());
    // Ancestors run from the root down, and the k nearest are left out of the removal. With chain
    // C > B > A and k = 1, only A's names are removed and B's stay. With k = 0 both are removed,
    // and any k of 2 or more removes none.
    const size_t count = ancestors.size() - std::min(static_cast<size_t>(k), ancestors.size());
    for (size_t i = 0; i < count; ++i) {
        for (const auto& name : ancestors[i]->names()) {
            auto it = std::find(fields.begin(), fields.end(), name);
            if (it != fields.end()) fields.erase(it);
        }
    }
    return fields;
}

// Only the exact lower-case words are accepted; "True" or "1" give none.
std::optional<bool> ConsoleUtil::parseBool(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

void ConsoleUtil::log(const std::string& value) {
    // Without a log front end the line is silently dropped.
    if (GxG::log) GxG::log->advanced({value}, LogStyle::CONSOLE);
}

} // namespace gx
