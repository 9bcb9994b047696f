#pragma once
// The commands of the scenario script language, one row each: the parser checks a line's word and argument
// count against its row, the runner carries it out through the row's handler, and the recorder writes its
// lines from the rows, so a command exists in all three or in none.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rubble {

class ScenarioRunner;

// What a script line can ask for; `ScenarioRunner::commands()` holds one row per value, in this order.
enum class ScenarioVerb {
    Scene,
    Set,
    Frames,
    Seconds,
    Until,
    Click,
    Slider,
    Toggle,
    Type,
    Joystick,
    Touch,
    Mouse,
    Wheel,
    Dump,
    Screenshot,
    Screen,
    Audit,
};
inline constexpr std::size_t kScenarioVerbCount = std::size_t(ScenarioVerb::Audit) + 1;

// One command: its word in a script, how many words follow it, and the runner's member that carries it out.
struct ScenarioCommandKind {
    ScenarioVerb verb;
    std::string_view word;
    int arity;
    bool restOfLine;  // the last argument is the rest of the line, blanks included ("type")
    bool (ScenarioRunner::*run)(const std::vector<std::string>& args, std::string& error);
};

// The row of a script word; null when no command has it.
const ScenarioCommandKind* findScenarioCommand(std::string_view word);
const ScenarioCommandKind& scenarioCommand(ScenarioVerb verb);
// False with the reason ("'frames' takes 1 argument, not 0") when `count` arguments do not fit the command.
bool fitsScenarioArity(const ScenarioCommandKind& command, std::size_t count, std::string& error);
// A script line giving the command these arguments, quoted where they hold blanks so that it parses back
// to them (a rest-of-line argument is written as it is).
std::string scenarioLine(ScenarioVerb verb, const std::vector<std::string>& args);

}  // namespace rubble
