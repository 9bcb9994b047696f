// Cost of reading and writing a 600-piece level file: the level reader placing every piece (clones with
// bodies, colliders and materials) and the level writer saving them (text and atomic write to the disk).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "Game.h"
#include "Scripts/LevelEditor/LevelFileFormat.h"
#include "Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "Scripts/LevelEditor/SaveLevelToTXT.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Services.h"
#include "templates/PieceCatalogue.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kPieces = 600;
constexpr int kRounds = 60;

void removePieces(Engine& engine) {
    for (GameObject* p : engine.findGameObjectsWithTag("element")) engine.destroyImmediate(*p);
}

// The parts of a load and a save on their own: reading the lines, making the text, the durable write.
struct Phases {
    std::vector<double> parseMs, textMs, diskMs;
};

void timePhases(const std::string& text, const std::filesystem::path& file, Phases& out) {
    const NumberFormat& format = NumberFormat::current();
    auto readAll = [&](std::vector<LevelLine>* keep) {
        std::string_view rest = text, lineText;
        LevelLine line;
        std::size_t pieces = 0;
        while (levelfile::nextLine(rest, lineText))
            if (levelfile::parseLine(lineText, format, line) == levelfile::ParseResult::Piece) {
                ++pieces;
                if (keep) keep->push_back(line);
            }
        return pieces;
    };
    auto t0 = Clock::now();
    const std::size_t pieces = readAll(nullptr);
    out.parseMs.push_back(elapsedMs(t0));
    std::vector<LevelLine> lines;
    readAll(&lines);
    if (pieces != lines.size()) std::abort();

    t0 = Clock::now();
    std::string written;
    written.reserve(text.size());
    for (const LevelLine& l : lines) levelfile::appendLine(written, l, format);
    out.textMs.push_back(elapsedMs(t0));

    t0 = Clock::now();
    writeFileAtomically(file, written);
    out.diskMs.push_back(elapsedMs(t0));
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-bench-levelfile-" + std::to_string(::getpid()));
    {
        Engine engine;
        installStandardSystems(engine);
        Services::install(engine, folder / "prefs.json", folder / "data");
        registerGame(engine);
        GameObject& io = engine.createObject("LevelIO");
        auto& writer = io.addComponent<SaveLevelToTXT>();
        auto& reader = io.addComponent<LoadLevelFromTXT>();

        // A level as the editor builds it: every kind of piece and material, turned every way.
        std::mt19937 random(3);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        for (int i = 0; i < kPieces; ++i) {
            const PieceShape& shape = kPieceShapes[i % std::size(kPieceShapes)];
            GameObject& p = engine.instantiate(
                *engine.resources().loadTemplate(std::string("CubesPrefabs/") + shape.name),
                {uniform(-35, 35), uniform(0, 60), uniform(-35, 35)},
                fromEuler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
            applyPieceMaterial(p, engine.resources().load<Material>(std::string("CubesMaterials/") +
                                                                    kPieceMaterialNames[i % 8]));
        }
        if (!writer.saveLevel("bench")) return 1;
        removePieces(engine);

        const std::string text = *Services::of(engine).data().readText("bench");
        Phases phases;
        std::vector<double> loadMs, saveMs, firstFrameMs;
        for (int round = 0; round < kRounds; ++round) {
            engine.log().clear();
            auto t0 = Clock::now();
            bool loaded = reader.loadLevel("bench");
            loadMs.push_back(elapsedMs(t0));
            // The frame after a load, as in a scene: the pieces start (each makes its flame), their Bullet
            // bodies are made, and the world takes its first step with them.
            t0 = Clock::now();
            engine.frame(1.0f / 60.0f);
            firstFrameMs.push_back(elapsedMs(t0));
            t0 = Clock::now();
            bool saved = writer.saveLevel("bench");
            saveMs.push_back(elapsedMs(t0));
            if (!loaded || !saved || engine.countWithTag("element") != std::size_t(kPieces)) {
                std::fprintf(stderr, "round %d went wrong\n", round);
                return 1;
            }
            removePieces(engine);
            timePhases(text, folder / "data" / "phases", phases);
        }
        std::printf(
            "pieces=%d rounds=%d load_p90_ms=%.3f save_p90_ms=%.3f parse_ms=%.3f text_ms=%.3f "
            "disk_ms=%.3f first_frame_ms=%.3f\n",
            kPieces, kRounds, percentile(loadMs, 0.9), percentile(saveMs, 0.9), median(phases.parseMs),
            median(phases.textMs), median(phases.diskMs), median(firstFrameMs));
        std::printf("load_ms=%.3f save_ms=%.3f\n", median(loadMs), median(saveMs));
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
