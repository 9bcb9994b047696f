/*
 * Turns script text into a list of commands, working line by line and stopping at the first line
 * that does not fit. Each line loses its comment, is split into words, looked up by its first word
 * and checked for its number of arguments. Commands read before a bad line stay in the result, so
 * a caller has to look at `errorLine` before using them.
 */
#include "app/scenario/ScenarioScript.h"

#include <sstream>

#include "app/scenario/ScenarioCommands.h"

namespace rubble {

namespace {

// Splits on blanks; a word in double quotes may hold blanks.
bool splitWords(const std::string& text, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string word;
        if (text[i] == '"') {
            // The next quote closes the word even with no blank after it: `"a b"c` gives the two
            // words `a b` and `c`.
            std::size_t end = text.find('"', i + 1);
            if (end == std::string::npos) {
                error = "a quoted word has no closing quote";
                return false;
            }
            word = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            std::size_t end = text.find_first_of(" \t", i);
            if (end == std::string::npos) end = text.size();
            word = text.substr(i, end - i);
            i = end;
        }
        out.push_back(word);
    }
    return true;
}

}  // namespace

std::string scenarioWord(const std::string& word) {
    // An empty word gets quotes too, because the splitter would otherwise find nothing there.
    return word.find_first_of(" \t") == std::string::npos && !word.empty() ? word : "\"" + word + "\"";
}

ScenarioParse parseScenario(const std::string& text) {
    ScenarioParse result;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // The comment goes before the split, so a lone quote inside it is not reported as
        // unclosed.
        std::size_t hash = raw.find('#');
        std::string line = hash == std::string::npos ? raw : raw.substr(0, hash);
        ScenarioCommand cmd;
        cmd.line = lineNo;
        std::vector<std::string> words;
        std::string error;
        if (!splitWords(line, words, error)) {
            result.errorLine = lineNo;
            result.error = error;
            return result;
        }
        if (words.empty()) continue;
        cmd.name = words[0];
        const ScenarioCommandKind* kind = findScenarioCommand(cmd.name);
        if (!kind) {
            result.errorLine = lineNo;
            result.error = "unknown command '" + cmd.name + "'";
            return result;
        }
        words.erase(words.begin());
        // With an arity of 2, the words `a b c d` become `a` and `b c d`. A row with `restOfLine`
        // needs an arity of at least 1, or `last` would wrap round.
        if (kind->restOfLine && int(words.size()) > kind->arity) {
            // The last argument is the rest of the line, blanks included.
            const std::size_t last = std::size_t(kind->arity - 1);
            std::string rest = words[last];
            for (std::size_t k = last + 1; k < words.size(); ++k) rest += " " + words[k];
            words.resize(last);
            words.push_back(rest);
        }
        if (!fitsScenarioArity(*kind, words.size(), result.error)) {
            result.errorLine = lineNo;
            return result;
        }
        cmd.args = std::move(words);
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace rubble
