// Our physics against its peers on the block scene (bench/BlockScene.h) at 600 and 2400 cubes: our engine,
// bare Bullet with the game's solver settings and with its defaults, and Godot 3 (Debian's godot3-server,
// Bullet inside) running bench/peers/godot headless, timed between its physics frames. Each round runs all
// four in turn, so all meet the machine in the same state. Figures are medians of each phase's steps.
//
// Last line: each of our phases over Godot's, and the growth of our cost per doubling of cubes.
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "bench/BlockScene.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kRounds = 2;
constexpr int kSizes[] = {600, 2400};

// Godot's frame times for `count` cubes, read from its output; empty when it could not run.
BlockTimes runGodot(int count, const std::filesystem::path& home) {
    const std::string project = std::string(RUBBLE_SOURCE_DIR) + "/bench/peers/godot";
    // Godot keeps its settings and logs under the home folder: a folder of the benchmark's own.
    const std::string command = "HOME='" + home.string() + "' XDG_DATA_HOME='" + home.string() +
                                "' XDG_CONFIG_HOME='" + home.string() + "' XDG_CACHE_HOME='" + home.string() +
                                "' godot3-server --path '" + project + "' --fixed-fps 50 -- --cubes " +
                                std::to_string(count) + " 2>/dev/null";
    BlockTimes t;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return t;
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) out.append(buffer, n);
    pclose(p);
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string who, phase;
        words >> who >> phase;
        if (who != "godot") continue;
        std::vector<double>& into = phase == "settle" ? t.settle : t.wreck;
        for (double ms; words >> ms;) into.push_back(ms);
    }
    return t;
}

void append(BlockTimes& all, const BlockTimes& one) {
    all.settle.insert(all.settle.end(), one.settle.begin(), one.settle.end());
    all.wreck.insert(all.wreck.end(), one.wreck.begin(), one.wreck.end());
}

}  // namespace

int main() {
    const auto home =
        std::filesystem::temp_directory_path() / ("rubble-bench-peers-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    struct Row {
        BlockTimes ours, project, defaults, godot;
    } rows[2];
    for (int round = 0; round < kRounds; ++round)
        for (int s = 0; s < 2; ++s) {
            append(rows[s].godot, runGodot(kSizes[s], home));
            append(rows[s].ours, runBlockOurs(kSizes[s]));
            append(rows[s].project, runBlockBare(kSizes[s], true));
            append(rows[s].defaults, runBlockBare(kSizes[s], false));
        }
    std::filesystem::remove_all(home);
    for (const Row& r : rows)
        if (r.godot.settle.empty() || r.godot.wreck.empty()) {
            std::fprintf(stderr, "peers: godot3-server gave no frame times (is it installed?)\n");
            return 1;
        }
    double settle[2], wreck[2];
    for (int s = 0; s < 2; ++s) {
        const Row& r = rows[s];
        settle[s] = median(r.ours.settle);
        wreck[s] = median(r.ours.wreck);
        std::printf(
            "cubes=%d settle_ms=%.2f/%.2f/%.2f/%.2f wreck_ms=%.2f/%.2f/%.2f/%.2f "
            "(ours/bare game settings/bare defaults/godot)\n",
            kSizes[s], settle[s], median(r.project.settle), median(r.defaults.settle), median(r.godot.settle),
            wreck[s], median(r.project.wreck), median(r.defaults.wreck), median(r.godot.wreck));
    }
    // Four times the cubes is two doublings.
    const double growth = std::sqrt((settle[1] + wreck[1]) / (settle[0] + wreck[0]));
    std::printf("settle_600=%.3f wreck_600=%.3f settle_2400=%.3f wreck_2400=%.3f growth=%.3f\n",
                settle[0] / median(rows[0].godot.settle), wreck[0] / median(rows[0].godot.wreck),
                settle[1] / median(rows[1].godot.settle), wreck[1] / median(rows[1].godot.wreck), growth);
    return 0;
}
