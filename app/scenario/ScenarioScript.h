#pragma once
// A scenario script: one command a line, "#" starts a comment. Parsing checks the command names and
// their argument counts; the runner checks everything that needs the running game.
#include <string>
#include <vector>

namespace rubble {

struct ScenarioCommand {
    int line = 0;                   // 1-based line number in the file
    std::string name;               // "scene", "frames", "click", ...
    std::vector<std::string> args;  // the words after it ("type" keeps the rest of the line as one)
};

struct ScenarioParse {
    std::vector<ScenarioCommand> commands;
    int errorLine = 0;  // 0 when the whole script parsed
    std::string error;
};

ScenarioParse parseScenario(const std::string& text);
// Quotes a word for a script line when it holds blanks (object names may).
std::string scenarioWord(const std::string& word);

}  // namespace rubble
