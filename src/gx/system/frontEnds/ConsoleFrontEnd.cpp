/*
 * Runs debug console lines. Each line is split into words; the first word is looked up as an alias
 * in the _commands array, and the rest are passed as text arguments to that command's function.
 * Trailing words can be merged into one argument when the command has a cutoff. The constructor
 * registers the default commands: help, log clearing, setting, watching and listing fields of
 * registered objects, calling registered functions, VCR control, resets and closing the debugger.
 * Objects and functions live in name-keyed maps, where a second registration under the same name
 * replaces the first. Every result and fault is written to the log through ConsoleUtil::log.
 */
#include "gx/system/frontEnds/ConsoleFrontEnd.h"

#include <charconv>
#include <sstream>

#include "gx/GxG.h"
#include "gx/system/debug/LogStyle.h"
#include "gx/system/debug/GxDebugger.h"
#include "gx/system/frontEnds/DebuggerFrontEnd.h"
#include "gx/system/frontEnds/LogFrontEnd.h"
#include "gx/system/frontEnds/VCRFrontEnd.h"
#include "gx/system/frontEnds/WatchFrontEnd.h"

namespace gx {

namespace {
// Splits on whitespace, so runs of spaces make no empty words: "  set  a.b 1" gives [set, a.b, 1].
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Joins names with ", "; an empty list gives an empty string.
std::string joinNames(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}
} // namespace

ConsoleFrontEnd::ConsoleFrontEnd() { addDefaultCommands(); }

// A second function under the same name replaces the first.
void ConsoleFrontEnd::registerFunction(const std::string& name, const Dynamic& function) {
    _functions[name] = function;
}

void ConsoleFrontEnd::registerObject(const std::string& name, const ConsoleValue& object) { _objects[name] = object; }

void ConsoleFrontEnd::addCommand(const std::vector<std::string>& aliases, const Dynamic& processFunction,
                                 const std::string& help, const std::string& paramHelp, int numParams,
                                 int paramCutoff) {
    // A command is stored as a Dynamic record and appended with no alias check. Its first alias is
    // the name that help lists.
    Dynamic record = Dynamic::object();
    Dynamic list = Dynamic::array();
    for (const auto& a : aliases) list.push(Dynamic(a));
    record.set("aliases", list);
    record.set("processFunction", processFunction);
    record.set("help", Dynamic(help));
    record.set("paramHelp", Dynamic(paramHelp));
    record.set("numParams", Dynamic(numParams));
    record.set("paramCutoff", Dynamic(paramCutoff));
    _commands.push(record);
}

// Tries a boolean first, then a number, and otherwise keeps the text.
Dynamic ConsoleFrontEnd::parseValue(const std::string& text) {
    if (auto b = ConsoleUtil::parseBool(text)) return Dynamic(*b);
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    // The whole text must parse as a number, so "12abc" stays text; an empty string also stays
    // text.
    if (r.ec == std::errc() && r.ptr == text.data() + text.size() && !text.empty()) {
        // An integral value written without '.', 'e' or 'E' becomes an int. "42" gives int 42,
        // "42.0" gives double 42.0, and "1e2" gives double 100.
        if (d == static_cast<int>(d) && text.find_first_of(".eE") == std::string::npos) return Dynamic(static_cast<int>(d));
        return Dynamic(d);
    }
    return Dynamic(text);
}

bool ConsoleFrontEnd::knownRoot(const std::string& path) const {
    // The root is the text before the first dot, or the whole path when there is no dot:
    // "player.x" gives "player".
    const std::string root = path.substr(0, path.find('.'));
    if (_objects.count(root)) return true;
    ConsoleUtil::log("No object '" + root + "'");
    return false;
}

bool ConsoleFrontEnd::processCommand(const std::string& line) {
    auto parts = words(line);
    // A blank line returns false without logging. Any other line is echoed before the lookup.
    if (parts.empty()) return false;
    ConsoleUtil::log(line);
    const std::string alias = parts[0];
    Dynamic command;
    try {
        // findCommand may throw Error; the message is logged and no command runs.
        command = ConsoleUtil::findCommand(alias, _commands);
    } catch (const Error& e) {
        ConsoleUtil::log(e.what());
        return false;
    }
    if (command.isNull()) {
        ConsoleUtil::log("Invalid command: '" + alias + "'");
        return false;
    }
    std::vector<std::string> args(parts.begin() + 1, parts.end());
    const int cutoff = command.get("paramCutoff").toInt(-1);
    // A cutoff of 0 or less turns merging off. With cutoff 2 and args [a.b, hello, world], the
    // first argument is kept and the rest are joined, giving [a.b, "hello world"].
    if (cutoff > 0 && static_cast<int>(args.size()) > cutoff) {
        std::string rest;
        for (size_t i = static_cast<size_t>(cutoff - 1); i < args.size(); ++i) rest += (rest.empty() ? "" : " ") + args[i];
        args.resize(static_cast<size_t>(cutoff - 1));
        args.push_back(rest);
    }
    const int need = command.get("numParams").toInt(0);
    // Too few arguments print usage. Extra arguments are not rejected here.
    if (static_cast<int>(args.size()) < need) {
        ConsoleUtil::log("Usage: " + alias + " " + command.get("paramHelp").toStr(""));
        return false;
    }
    std::vector<Dynamic> values;
    // Arguments go to the command as raw text; set and call convert them with parseValue
    // themselves.
    for (const auto& a : args) values.push_back(Dynamic(a));
    try {
        // A false result from callFunction is treated as a usage fault. Exceptions thrown by the
        // command are logged as errors, and in both cases the line counts as not run.
        if (!ConsoleUtil::callFunction(command.get("processFunction"), values)) {
            ConsoleUtil::log("Usage: " + alias + " " + command.get("paramHelp").toStr(""));
            return false;
        }
    } catch (const std::exception& e) {
        ConsoleUtil::log(std::string("Error: ") + e.what());
        return false;
    }
    return true;
}

void ConsoleFrontEnd::addDefaultCommands() {
    // With an argument, tells that command's parameters and help, and ignores any further
    // arguments. Without one, lists each command's first alias in registration order.
    addCommand({"help", "h", "commands"}, Dynamic::function([this](const std::vector<Dynamic>& args) {
                   if (!args.empty()) {
                       Dynamic c = ConsoleUtil::findCommand(args[0].toStr(""), _commands);
                       if (c.isNull()) ConsoleUtil::log("No command '" + args[0].toStr("") + "'");
                       else ConsoleUtil::log(args[0].toStr("") + " " + c.get("paramHelp").toStr("") + ": " + c.get("help").toStr(""));
                       return Dynamic();
                   }
                   std::vector<std::string> names;
                   for (size_t i = 0; i < _commands.size(); ++i) names.push_back(_commands.at(i).get("aliases").at(0).toStr(""));
                   ConsoleUtil::log("Commands: " + joinNames(names));
                   return Dynamic();
               }),
               "Lists the commands, or tells what one does.", "[command]");
    addCommand({"clearLog", "clear"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   // overlay() builds the debugger overlay when it does not exist yet, so this
                   // command can create it.
                   if (GxG::debugger && GxG::debugger->overlay()->log) GxG::debugger->overlay()->log->clear();
                   return Dynamic();
               }),
               "Empties the log window.");
    // Declared with numParams 2 and cutoff 2, so the value may contain spaces: "set hero.name Big
    // Bob" sets "Big Bob". Fields of engine objects go through setField, whose Error is logged.
    // Fields of Dynamic records are set in place. Any other target is refused.
    addCommand({"set", "variable"}, ConsoleUtil::withArity(2, "set", [this](const std::vector<Dynamic>& args) {
                   const std::string path = args[0].toStr("");
                   if (!knownRoot(path)) return Dynamic();
                   auto resolved = ConsoleUtil::resolveObjectAndVariableFromMap(path, _objects);
                   if (!resolved) return Dynamic();
                   const Dynamic value = parseValue(args[1].toStr(""));
                   if (auto obj = std::get_if<Ref<GxFields>>(&resolved->object); obj && *obj) {
                       try {
                           (*obj)->setField(resolved->variableName, value);
                       } catch (const Error& e) {
                           ConsoleUtil::log(e.what());
                           return Dynamic();
                       }
                   } else if (auto dyn = std::get_if<Dynamic>(&resolved->object); dyn && dyn->isObject()) {
                       Dynamic holder = *dyn;  // shares the record's fields
                       holder.set(resolved->variableName, value);
                   } else {
                       ConsoleUtil::log("'" + path + "' cannot be set");
                       return Dynamic();
                   }
                   // Logs the stored value as parsed, for example "a.b is now 3".
                   ConsoleUtil::log(path + " is now " + value.debugString());
                   return Dynamic();
               }),
               "Sets a field of a registered object.", "<object.field> <value>", 2, 2);
    // Only the arguments after the function name are parsed as values; the name is looked up as
    // typed.
    addCommand({"call", "callFunction"}, Dynamic::function([this](const std::vector<Dynamic>& args) {
                   if (args.empty()) return Dynamic();
                   auto it = _functions.find(args[0].toStr(""));
                   if (it == _functions.end()) {
                       ConsoleUtil::log("No function '" + args[0].toStr("") + "'");
                       return Dynamic();
                   }
                   std::vector<Dynamic> rest;
                   for (size_t i = 1; i < args.size(); ++i) rest.push_back(parseValue(args[i].toStr("")));
                   // A false result from callFunction is reported as a wrong argument count.
                   if (!ConsoleUtil::callFunction(it->second, rest))
                       ConsoleUtil::log("Wrong number of arguments for '" + args[0].toStr("") + "'");
                   return Dynamic();
               }),
               "Calls a registered function.", "<function> [arguments]", 1);
    addCommand({"fields", "listFields"}, Dynamic::function([this](const std::vector<Dynamic>& args) {
                   if (args.empty()) return Dynamic();
                   auto it = _objects.find(args[0].toStr(""));
                   // Only objects registered as engine field tables qualify; a name registered as
                   // a Dynamic is reported as missing.
                   auto obj = it == _objects.end() ? nullptr : std::get_if<Ref<GxFields>>(&it->second);
                   if (!obj || !*obj) {
                       ConsoleUtil::log("No object '" + args[0].toStr("") + "'");
                       return Dynamic();
                   }
                   // The optional second argument is parsed to an int and passed on; without it,
                   // -1 is passed.
                   const int k = args.size() > 1 ? parseValue(args[1].toStr("")).toInt(0) : -1;
                   ConsoleUtil::log(joinNames(ConsoleUtil::getInstanceFieldsAdvanced((*obj)->fieldTable(), k)));
                   return Dynamic();
               }),
               "Lists the fields of a registered object.", "<object> [ancestors]", 1);
    // The target must be a field of an engine object. It is added to the watch window with the
    // typed path as its label, and nothing happens when there is no watch front end.
    addCommand({"watch"}, ConsoleUtil::withArity(1, "watch", [this](const std::vector<Dynamic>& args) {
                   const std::string path = args[0].toStr("");
                   if (!knownRoot(path)) return Dynamic();
                   auto resolved = ConsoleUtil::resolveObjectAndVariableFromMap(path, _objects);
                   if (!resolved) return Dynamic();
                   auto obj = std::get_if<Ref<GxFields>>(&resolved->object);
                   if (!obj || !*obj) {
                       ConsoleUtil::log("'" + path + "' is not a field of an engine object");
                       return Dynamic();
                   }
                   if (GxG::watch) GxG::watch->add(*obj, resolved->variableName, path);
                   return Dynamic();
               }),
               "Shows a field in the watch window.", "<object.field>", 1);
    addCommand({"pause"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   if (GxG::vcr) GxG::vcr->pause();
                   return Dynamic();
               }),
               "Pauses the game.");
    addCommand({"resume", "play"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   if (GxG::vcr) GxG::vcr->resume();
                   return Dynamic();
               }),
               "Resumes the game.");
    addCommand({"step"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   // Only raises the VCR's step flag; the step itself runs elsewhere.
                   if (GxG::vcr) GxG::vcr->stepRequested = true;
                   return Dynamic();
               }),
               "Runs one step while paused.");
    addCommand({"resetState"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   GxG::resetState();
                   return Dynamic();
               }),
               "Starts the current state afresh.");
    addCommand({"resetGame"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   GxG::resetGame();
                   return Dynamic();
               }),
               "Starts the game afresh.");
    addCommand({"close"}, Dynamic::function([](const std::vector<Dynamic>&) {
                   // set_visible(false) also drops the console's focus, so the toggle keys work
                   // again.
                   if (GxG::debugger) GxG::debugger->set_visible(false);
                   return Dynamic();
               }),
               "Closes the debugger.");
}

} // namespace gx
