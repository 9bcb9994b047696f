// Feeds arbitrary bytes to the level reader as a level file of the data folder, then lets the placed pieces
// take a few physics steps and takes the level out again. Whatever the bytes, the reader must neither crash
// nor trip a sanitizer nor hang, nor let the pieces' contacts eat the memory. The
// physics makes this the slow target: LevelReaderFuzz.cpp reads the same inputs alone, many times faster.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/NumberFormat.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/templates/PieceCatalogue.h"

namespace {

using namespace rubble;

// One engine for the whole run, with the catalogue registered and a data folder of its own.
struct Harness {
    Harness() {
        folder = std::filesystem::temp_directory_path() / ("rubble-fuzz-" + std::to_string(::getpid()));
        installPhysics(engine);
        Services::install(engine, folder / "prefs.json", folder / "data");
        registerPieceCatalogue(engine);
        reader = &engine.createObject("Reader").addComponent<LoadLevelFromTXT>();
        file = folder / "data" / "fuzz";
    }
    ~Harness() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    Engine engine;
    std::filesystem::path folder, file;
    LoadLevelFromTXT* reader = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Harness h;
    // Half the inputs are read with a decimal comma, so both number forms are explored.
    static const NumberFormat point, comma(",", ".", "-");
    NumberFormat::setCurrent(size % 2 ? comma : point);
    {
        std::ofstream out(h.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    h.engine.log().clear();
    h.reader->loadLevel("fuzz");
    const std::size_t placed = h.reader->lastReport().placed;
    for (int i = 0; i < 3; ++i) h.engine.frame(0.02f);
    // Contact pairs stay bounded however the pieces overlap: each moving body takes at most 48 with other
    // moving bodies, plus one with the ground.
    if (PhysicsWorld::of(h.engine).pairCount() > placed * 49) std::abort();
    if (GameObject* level = h.engine.find("Level")) h.engine.destroyImmediate(*level);
    return 0;
}
