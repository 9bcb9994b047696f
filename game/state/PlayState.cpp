/*
 * Saves a running level to a JSON file and brings it back. Saving captures the cross-scene statics
 * and the pose of each tagged piece, turns them into text and writes the file. Restoring takes two
 * steps around the scene's start: loadPlayState and chooseSavedLevel set the statics before the
 * play scene opens, and restorePiecePoses moves the pieces once the level has been built. Pieces
 * are matched between the two runs by pieceKey and path, since object pointers mean nothing after
 * a restart.
 */
#include "game/state/PlayState.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/services/Services.h"
#include "engine/storage/AtomicFile.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

namespace {

// A file with any other number is refused as a whole. A field that may be missing, like
// sharedLevelId, can be added without raising it.
constexpr int kFormatVersion = 1;
constexpr const char* kPlayScene = "PlayScene";
constexpr const char* kPieceTag = "element";

// Serials differ from run to run, but the distance to the parent's serial repeats when the level
// is built in the same order. A parent 500 with a piece 503 gives 3, and so does a parent 820 with
// a piece 823 in the next run. A piece without a parent has only its bare serial.
uint64_t pieceKey(const GameObject& piece) {
    const GameObject* parent = piece.parent();
    return parent ? piece.serial() - parent->serial() : piece.serial();
}

nlohmann::json optionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::json(*text) : nlohmann::json(nullptr);
}

// Null means absent, while an empty string stays a present text. Anything else that is not a
// string throws, which playStateFromJson turns into an error.
std::optional<std::string> optionalText(const nlohmann::json& j) {
    if (j.is_null()) return std::nullopt;
    return j.get<std::string>();
}

// A JSON number may be valid and still too large for a float, such as 1e39, so parsing alone does
// not prove a position usable.
bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::optional<PlayState> capturePlayState(Engine& engine) {
    // The statics below keep their values in other scenes too, so the scene's name is what tells
    // whether a level is being played.
    if (engine.scenes().activeSceneName() != kPlayScene) return std::nullopt;
    PlayState state;
    state.builtInLevel = SceneLoader::levelToLoad;
    state.playSaved = LevelLoader::playSaved;
    state.levelFileName = LevelLoader::levelFileName;
    state.levelText = LevelLoader::levelText;
    state.sharedLevelId = LevelLoader::sharedLevelId;
    state.editorMap = TryMap::isEditorMap;
    state.weapon = Weapon::selectedWeapon;
    for (GameObject* piece : engine.findGameObjectsWithTag(kPieceTag)) {
        const Transform& t = piece->transform();
        state.pieces.push_back({pieceKey(*piece), piece->path(), t.position(), t.rotation()});
    }
    return state;
}

// The rotation is written as w, x, y, z, and playStateFromJson passes the four numbers to Quat in
// that same order. Changing one side alone would turn the pieces wrongly without any error.
std::string playStateToJson(const PlayState& state) {
    nlohmann::json pieces = nlohmann::json::array();
    for (const PlayState::Piece& p : state.pieces)
        pieces.push_back({{"key", p.key},
                          {"path", p.path},
                          {"position", {p.position.x, p.position.y, p.position.z}},
                          {"rotation", {p.rotation.w, p.rotation.x, p.rotation.y, p.rotation.z}}});
    const nlohmann::json j = {{"version", kFormatVersion},
                              {"builtInLevel", state.builtInLevel},
                              {"playSaved", state.playSaved},
                              {"levelFileName", optionalText(state.levelFileName)},
                              {"levelText", optionalText(state.levelText)},
                              {"sharedLevelId", optionalText(state.sharedLevelId)},
                              {"editorMap", state.editorMap},
                              {"weapon", state.weapon},
                              {"pieces", pieces}};
    return j.dump();
}

// at() and get() throw on a missing field or a wrong type, and the single catch turns these and
// syntax errors into the reason. The state is a local, so a file that fails halfway yields nothing
// rather than a part of it.
std::optional<PlayState> playStateFromJson(const std::string& text, std::string& error) {
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (j.at("version").get<int>() != kFormatVersion) {
            error = "it is of another version";
            return std::nullopt;
        }
        PlayState state;
        state.builtInLevel = j.at("builtInLevel").get<int32_t>();
        state.playSaved = j.at("playSaved").get<bool>();
        state.levelFileName = optionalText(j.at("levelFileName"));
        state.levelText = optionalText(j.at("levelText"));
        // Files saved before community levels kept their bests have none.
        if (j.contains("sharedLevelId")) state.sharedLevelId = optionalText(j.at("sharedLevelId"));
        state.editorMap = j.at("editorMap").get<bool>();
        state.weapon = j.at("weapon").get<int32_t>();
        // chooseSavedLevel assigns this number straight to the selected weapon, so it has to be in
        // range here.
        if (state.weapon < 0 || state.weapon >= Weapon::kWeaponCount) {
            error = "its weapon " + std::to_string(state.weapon) + " does not exist";
            return std::nullopt;
        }
        if (state.playSaved && !state.levelFileName) {
            error = "it names no level file";
            return std::nullopt;
        }
        for (const nlohmann::json& p : j.at("pieces")) {
            const auto& at = p.at("position");
            const auto& turn = p.at("rotation");
            PlayState::Piece piece{p.at("key").get<uint64_t>(), p.at("path").get<std::string>(),
                                   Vec3(at.at(0).get<float>(), at.at(1).get<float>(), at.at(2).get<float>()),
                                   Quat(turn.at(0).get<float>(), turn.at(1).get<float>(),
                                        turn.at(2).get<float>(), turn.at(3).get<float>())};
            // A stored rotation should have a length near 1, and small rounding is repaired by
            // normalizing: (0.9, 0, 0, 0) becomes (1, 0, 0, 0). Below 0.5 it is taken as broken;
            // (0, 0, 0, 0) has no direction at all. One bad piece rejects the whole file.
            const float length = glm::length(piece.rotation);
            if (!finite(piece.position) || !std::isfinite(length) || length < 0.5f) {
                error = "a piece of " + piece.path + " has no usable pose";
                return std::nullopt;
            }
            piece.rotation = glm::normalize(piece.rotation);
            state.pieces.push_back(std::move(piece));
        }
        return state;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

// An empty path means that preferences have no file, and then there is nowhere to keep the state:
// saving returns false without a log line and loading finds nothing.
std::filesystem::path playStateFile(Engine& engine) {
    const std::filesystem::path& prefs = Services::of(engine).prefs().path();
    return prefs.empty() ? std::filesystem::path() : prefs.parent_path() / "play-state.json";
}

bool savePlayState(Engine& engine) {
    const std::filesystem::path file = playStateFile(engine);
    if (file.empty()) return false;
    const std::optional<PlayState> state = capturePlayState(engine);
    if (!state) {
        // Having no state to keep counts as success, whether or not an old file was there.
        // storedFilesChanged is called only when a file was really removed.
        std::error_code ignored;
        if (std::filesystem::remove(file, ignored)) storedFilesChanged();
        return true;
    }
    // The result is not looked at: if the folder could not be made, the write below reports the
    // failure and its reason.
    std::error_code made;
    std::filesystem::create_directories(file.parent_path(), made);
    std::string error;
    if (!writeFileAtomically(file, playStateToJson(*state), &error)) {
        engine.log().warning("The level being played could not be kept for the next start: " + error);
        return false;
    }
    return true;
}

std::optional<PlayState> loadPlayState(Engine& engine) {
    const std::filesystem::path file = playStateFile(engine);
    std::error_code missing;
    // No file is the normal case at a first start, so it returns without a warning, unlike a file
    // that exists and fails.
    if (file.empty() || !std::filesystem::exists(file, missing)) return std::nullopt;
    std::string error;
    std::optional<PlayState> state;
    // Reading and parsing share one error text, so the warning below gives the reason of whichever
    // step failed.
    if (std::optional<std::string> text = readWholeFile(file, &error))
        state = playStateFromJson(*text, error);
    if (!state) {
        engine.log().warning("The level played last is not restored: " + file.string() + " cannot be used (" +
                             error + ")");
        std::error_code ignored;
        if (std::filesystem::remove(file, ignored)) storedFilesChanged();
    }
    return state;
}

// The counterpart of capturePlayState: a value added there must be assigned here too, or the
// restart loses it. The pieces are left to restorePiecePoses, because they do not exist until the
// level is built.
void chooseSavedLevel(const PlayState& state) {
    SceneLoader::levelToLoad = state.builtInLevel;
    LevelLoader::playSaved = state.playSaved;
    LevelLoader::levelFileName = state.levelFileName;
    LevelLoader::levelText = state.levelText;
    LevelLoader::sharedLevelId = state.sharedLevelId;
    TryMap::isEditorMap = state.editorMap;
    Weapon::selectedWeapon = state.weapon;
}

int restorePiecePoses(Engine& engine, const PlayState& state) {
    std::unordered_map<uint64_t, GameObject*> built;
    // This list is a local copy, so destroying pieces further down does not change what the loop
    // walks over.
    const std::vector<GameObject*> pieces = engine.findGameObjectsWithTag(kPieceTag);
    for (GameObject* piece : pieces) built.emplace(pieceKey(*piece), piece);
    int placed = 0;
    std::unordered_set<uint64_t> kept;
    for (const PlayState::Piece& saved : state.pieces) {
        auto found = built.find(saved.key);
        // Both the key and the path must agree. If the level has changed, the same key may belong
        // to another object, which must not take this pose.
        if (found == built.end() || found->second->path() != saved.path) continue;
        found->second->transform().setPositionAndRotation(saved.position, saved.rotation);
        kept.insert(saved.key);
        ++placed;
    }
    // Only a full match shows that the level is the same, so that a surplus piece must have been
    // gone when the state was saved. If 10 are built and all 7 saved ones are found, the other 3
    // are destroyed; if only 6 of the 7 are found, none is. A state saved with no pieces matches
    // with 0 of 0 and clears the built ones.
    if (placed == int(state.pieces.size())) {
        for (GameObject* piece : pieces)
            if (!kept.count(pieceKey(*piece))) engine.destroy(*piece);
    } else {
        engine.log().warning("The level played last has changed: " + std::to_string(placed) + " of its " +
                             std::to_string(state.pieces.size()) + " pieces were put back");
    }
    return placed;
}

}  // namespace rubble
