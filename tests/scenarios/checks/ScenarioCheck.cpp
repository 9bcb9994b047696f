/*
 * Runs the checker of one scenario on the folder that its run left behind. Checkers sit in a table
 * by name; main picks the one asked for, fills a Run with the exit status and the stderr text, and
 * calls it. The checker then loads dumps through the Run and looks objects up in them. Its
 * expectations run outside a GoogleTest test case, so main asks HasFailure() for the result.
 */
#include "tests/scenarios/checks/ScenarioCheck.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

namespace scenario {

namespace {
// Built on first use, so a checker may register during static initialisation, when the order
// between source files is not fixed.
std::map<std::string, Check>& checks() {
    static std::map<std::string, Check> table;
    return table;
}
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

// A second checker with the same name replaces the first. The result lets the call initialise a
// variable.
bool registerCheck(const std::string& name, Check check) {
    checks()[name] = std::move(check);
    return true;
}

// A missing dump is recorded as a failure and gives an empty object, so the checker can go on; a
// malformed one gives a discarded value.
nlohmann::json Run::dump(const std::string& name) const {
    std::ifstream in(folder / name);
    if (!in) {
        ADD_FAILURE() << "the scenario wrote no dump named " << name;
        return nlohmann::json::object();
    }
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) ADD_FAILURE() << "the dump " << name << " is not JSON";
    return j;
}

// Returns a copy of the first match in the dump's order. Where several objects share a name, a
// path narrows the choice; null means no match.
nlohmann::json object(const nlohmann::json& dump, const std::string& key) {
    if (dump.contains("objects"))
        for (const auto& o : dump["objects"])
            if (o.value("path", "") == key || o.value("name", "") == key) return o;
    return nullptr;
}

bool shown(const nlohmann::json& dump, const std::string& key) {
    const nlohmann::json o = object(dump, key);
    return !o.is_null() && o["active"] == true;
}

// Null stands for a missing object as well as for a missing widget.
nlohmann::json widget(const nlohmann::json& dump, const std::string& key, const std::string& type) {
    const nlohmann::json o = object(dump, key);
    if (o.is_object())
        for (const auto& w : o["widgets"])
            if (w["type"] == type) return w;
    return nullptr;
}

}  // namespace scenario

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argc. Status 2 means that no checker
    // ran, 1 that an expectation failed.
    if (argc != 3) {
        std::cerr << "usage: scenario_check NAME FOLDER\n";
        return 2;
    }
    auto it = scenario::checks().find(argv[1]);
    if (it == scenario::checks().end()) {
        std::cerr << "no checker for the scenario " << argv[1] << "\n";
        return 2;
    }
    scenario::Run run;
    run.folder = argv[2];
    // The file has to begin with a number: stoi throws on empty text, which is what readFile gives
    // for a missing file.
    run.status = std::stoi(scenario::readFile(run.folder / "status.txt"));
    run.stderrText = scenario::readFile(run.folder / "stderr.txt");
    it->second(run);
    return ::testing::Test::HasFailure() ? 1 : 0;
}
