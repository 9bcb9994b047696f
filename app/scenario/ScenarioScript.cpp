#include "app/scenario/ScenarioScript.h"

#include <map>
#include <sstream>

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

// Argument counts of every command.
const std::map<std::string, int>& arity() {
    static const std::map<std::string, int> table = {
        {"scene", 1},  {"set", 2},    {"frames", 1},     {"seconds", 1},  {"click", 1},
        {"slider", 2}, {"toggle", 2}, {"type", 2},       {"joystick", 3}, {"touch", 2},
        {"mouse", 2},  {"dump", 1},   {"screenshot", 1}, {"until", 2},  {"wheel", 3},
    };
    return table;
}

}  // namespace

std::string scenarioWord(const std::string& word) {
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
        auto it = arity().find(cmd.name);
        if (it == arity().end()) {
            result.errorLine = lineNo;
            result.error = "unknown command '" + cmd.name + "'";
            return result;
        }
        words.erase(words.begin());
        if (cmd.name == "type" && words.size() > 2) {
            // The text to type is the rest of the line, blanks included.
            std::string rest = words[1];
            for (std::size_t k = 2; k < words.size(); ++k) rest += " " + words[k];
            words.resize(1);
            words.push_back(rest);
        }
        if (int(words.size()) != it->second) {
            result.errorLine = lineNo;
            result.error = "'" + cmd.name + "' takes " + std::to_string(it->second) + " argument" +
                           (it->second == 1 ? "" : "s") + ", not " + std::to_string(words.size());
            return result;
        }
        cmd.args = std::move(words);
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace rubble
