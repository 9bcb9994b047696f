/*
 * Looks up rows of the runner's command table by word or by verb, checks argument counts against
 * them and builds script lines from them.
 */
#include "app/scenario/ScenarioCommands.h"

#include <cassert>

#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioScript.h"

namespace rubble {

const ScenarioCommandKind* findScenarioCommand(std::string_view word) {
    for (const ScenarioCommandKind& command : ScenarioRunner::commands())
        if (command.word == word) return &command;
    return nullptr;
}

// The verb is used as an unchecked index, so it must be a real enumerator.
const ScenarioCommandKind& scenarioCommand(ScenarioVerb verb) {
    // The table is checked at compile time to hold one row per verb in the verbs' order.
    return ScenarioRunner::commands()[std::size_t(verb)];
}

// Leaves error untouched when the count fits.
bool fitsScenarioArity(const ScenarioCommandKind& command, std::size_t count, std::string& error) {
    if (count == std::size_t(command.arity)) return true;
    error = "'" + std::string(command.word) + "' takes " + std::to_string(command.arity) + " argument" +
            (command.arity == 1 ? "" : "s") + ", not " + std::to_string(count);
    return false;
}

std::string scenarioLine(ScenarioVerb verb, const std::vector<std::string>& args) {
    const ScenarioCommandKind& command = scenarioCommand(verb);
    // A wrong count here is a caller's mistake, not script input, hence an assert.
    assert(args.size() == std::size_t(command.arity));
    std::string line(command.word);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // Only the last argument can be raw; a widget name before it still goes through
        // scenarioWord.
        const bool rest = command.restOfLine && i + 1 == args.size();
        line += " " + (rest ? args[i] : scenarioWord(args[i]));
    }
    return line;
}

}  // namespace rubble
