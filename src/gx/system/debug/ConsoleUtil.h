#pragma once
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/GxError.h"
#include "gx/GxRef.h"
#include "gx/util/GxFields.h"

namespace gx {

// The error a console function raises when called with the wrong number of
// arguments; its id is ARGUMENT_COUNT and its text holds the expected count
// as the fifth digit: "Error #1063: Argument count mismatch on <name>.
// Expected <n>, got <m>."
class ArgumentError : public Error {
public:
    static constexpr int ARGUMENT_COUNT = 1063;
    ArgumentError(const std::string& text, int id) : Error(text), errorID(id) {}
    int errorID;
};

// A value the console can walk into: an engine object with named fields, or
// a dynamic value (records are objects too).
using ConsoleValue = std::variant<std::monostate, Ref<GxFields>, Dynamic>;

// What a dotted path names: the object holding the field, and its name.
struct ResolvedVariable {
    ConsoleValue object;
    std::string variableName;
};

// The debug console's helpers: calling functions with argument lists,
// finding commands, resolving dotted paths, listing fields, reading flags
// and writing console lines.
class ConsoleUtil {
public:
    // Wraps fn so that a call with another number of arguments raises the
    // argument-count ArgumentError, as a typed function would.
    static Dynamic withArity(int count, const std::string& name, Dynamic::Function fn);

    // True when the call was made. A call with too many arguments is retried
    // with the expected number; too few answers false; other errors pass on.
    static bool callFunction(const Dynamic& function, const std::vector<Dynamic>& arguments);
    // The first command record whose "aliases" list holds the alias, or null.
    // A record without an "aliases" list raises gx::Error.
    static Dynamic findCommand(const std::string& alias, const Dynamic& commands);
    // Never raises: a missing field or a non-object is told through log().
    static std::optional<ResolvedVariable> resolveObjectAndVariable(const std::string& path,
                                                                    const ConsoleValue& object);
    static std::optional<ResolvedVariable> resolveObjectAndVariableFromMap(
        const std::string& path, const std::map<std::string, ConsoleValue>& objects);
    // A class's field names without its ancestors'; the k nearest ancestors'
    // names stay. A negative k keeps every name.
    static std::vector<std::string> getInstanceFieldsAdvanced(const GxPropertyTable& table, int k = 0);
    static std::optional<bool> parseBool(const std::string& text);
    // One console line through the log front end in the console style.
    static void log(const std::string& value);

    // The simple class name of a value ("GxSprite", "Float", "null").
    static std::string className(const ConsoleValue& value);
    // Reads one field of a holder; none when it has no such field.
    static std::optional<ConsoleValue> readField(const ConsoleValue& holder, const std::string& name);
};

} // namespace gx
