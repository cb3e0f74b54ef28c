#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gx/GxDynamic.h"
#include "gx/system/debug/ConsoleUtil.h"

namespace gx {

// The debug console's commands, objects and functions. A command is a
// record {aliases, processFunction, help, paramHelp, numParams,
// paramCutoff}; a line typed into the console names one by an alias and
// gives its arguments separated by spaces. Results and faults are written
// as console lines to the log.
class ConsoleFrontEnd {
public:
    ConsoleFrontEnd();

    bool autoPause = true;

    void registerFunction(const std::string& name, const Dynamic& function);
    void registerObject(const std::string& name, const ConsoleValue& object);
    // numParams arguments are required; from paramCutoff on (when above 0)
    // the rest of the line is passed as one argument.
    void addCommand(const std::vector<std::string>& aliases, const Dynamic& processFunction,
                    const std::string& help = "", const std::string& paramHelp = "", int numParams = 0,
                    int paramCutoff = -1);

    // Runs one typed line; answers whether a command ran.
    bool processCommand(const std::string& line);

    const Dynamic& commands() const { return _commands; }
    const std::map<std::string, ConsoleValue>& objects() const { return _objects; }
    const std::map<std::string, Dynamic>& functions() const { return _functions; }

    // A typed argument as a value: true/false, a number, else the text.
    static Dynamic parseValue(const std::string& text);

private:
    void addDefaultCommands();
    // Whether a path's first name is a registered object; tells when not.
    bool knownRoot(const std::string& path) const;
    Dynamic _commands = Dynamic::array();
    std::map<std::string, ConsoleValue> _objects;
    std::map<std::string, Dynamic> _functions;
};

} // namespace gx
