/*
 * Stores the player's best results as a JSON map from level key to share and stars. Nothing is
 * cached: `find`, `all` and `record` go through `read` and `fromJson` on each call, and `record`
 * writes the whole map back. `currentLevelKey` derives the key from static values of
 * `LevelLoader`, `TryMap` and `SceneLoader`, so it answers for whatever those hold at the moment
 * of the call.
 */
#include "game/Scripts/LevelBests.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/services/Services.h"
#include "engine/storage/AtomicFile.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

namespace {

// `fromJson` refuses any other number, so raising this drops the bests in files written before.
constexpr int kFormatVersion = 1;
constexpr const char* kFileName = "level-bests.json";

// Applied on both ways in: `fromJson` refuses a whole file for one bad entry, and `record` turns a
// bad result away, so it cannot write an entry that would spoil the file for the next read. The
// limits themselves pass: 0 and 100 percent, 0 and 3 stars.
bool usable(const LevelBest& best) {
    return std::isfinite(best.sharePercent) && best.sharePercent >= 0 && best.sharePercent <= 100 &&
           best.stars >= 0 && best.stars <= 3;
}

}  // namespace

std::string LevelBests::builtInKey(int32_t level) {
    return "level:" + std::to_string(level);
}

// The keys are stored, so the constants, the xor before the multiplication and the unsigned bytes
// must stay as they are, or files already played would no longer find their bests. Overflow wraps
// modulo 2^64, as the hash expects. An empty text leaves the start value: "file:cbf29ce484222325".
std::string LevelBests::fileKey(std::string_view levelText) {
    uint64_t hash = 0xcbf29ce484222325ull;
    for (unsigned char c : levelText) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    // Sixteen digits and the closing zero; `%016` pads small hashes so that every file key has the
    // same length.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("file:") + hex;
}

std::string LevelBests::communityKey(std::string_view id) {
    return "community:" + std::string(id);
}

std::optional<std::string> LevelBests::currentLevelKey(Engine& engine) {
    // The order of the cases matters. A saved level whose text is in memory is keyed by its shared
    // id, or not at all without one; only then do saved levels without text and editor maps fall
    // to their file, and what is left is a built-in level.
    if (LevelLoader::playSaved && LevelLoader::levelText) {
        if (!LevelLoader::sharedLevelId) return std::nullopt;
        return communityKey(*LevelLoader::sharedLevelId);
    }
    if (LevelLoader::playSaved || TryMap::isEditorMap) {
        if (!LevelLoader::levelFileName) return std::nullopt;
        // Hashes the text as it is stored at the time of this call.
        const std::optional<std::string> text =
            Services::of(engine).data().readText(*LevelLoader::levelFileName);
        if (!text) return std::nullopt;
        return fileKey(*text);
    }
    return builtInKey(SceneLoader::levelToLoad);
}

std::string LevelBests::describe(const LevelBest& best) {
    std::string stars;
    for (int i = 0; i < 3; ++i) stars += i < best.stars ? "\xE2\x98\x85" : "\xE2\x98\x86";  // ★ and ☆
    // Rounds down, so 99.9 shows as "99 %" and "100 %" appears only for a complete wreck.
    return stars + " " + std::to_string(int(std::floor(best.sharePercent))) + " %";
}

std::string LevelBests::rowNote(Engine& engine, const std::string& key) {
    const std::optional<LevelBest> best = find(engine, key);
    return best ? " \xC2\xB7 best " + describe(*best) : std::string();
}

std::filesystem::path LevelBests::fileOf(Engine& engine) {
    const std::filesystem::path& prefs = Services::of(engine).prefs().path();
    return prefs.empty() ? std::filesystem::path() : prefs.parent_path() / kFileName;
}

std::map<std::string, LevelBest> LevelBests::read(const std::filesystem::path& file, Log& log) {
    std::map<std::string, LevelBest> bests;
    std::error_code missing;
    // With the error code `exists` does not throw; a path that cannot be examined counts as
    // missing.
    if (file.empty() || !std::filesystem::exists(file, missing)) return bests;
    std::string error;
    const std::optional<std::string> text = readWholeFile(file, &error);
    if (!text) {
        log.warning("The level bests cannot be read: " + file.string() + " (" + error + ")");
        return bests;
    }
    std::optional<std::map<std::string, LevelBest>> stored = fromJson(*text, error);
    if (!stored) {
        // `record` carries on from the empty map returned here, so its next successful write
        // replaces the unusable file.
        log.warning("The level bests are lost: " + file.string() + " cannot be used (" + error + ")");
        return bests;
    }
    return *stored;
}

std::string LevelBests::toJson(const std::map<std::string, LevelBest>& bests) {
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [key, best] : bests) levels[key] = {{"share", best.sharePercent}, {"stars", best.stars}};
    return nlohmann::json{{"version", kFormatVersion}, {"levels", levels}}.dump(1);
}

// All or nothing: a missing key, a wrong type or malformed text throws a json exception that ends
// in the catch below, and entries read before the fault are discarded with the local map.
std::optional<std::map<std::string, LevelBest>> LevelBests::fromJson(const std::string& text,
                                                                     std::string& error) {
    std::map<std::string, LevelBest> bests;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        if (j.at("version").get<int>() != kFormatVersion) {
            error = "it is of another version";
            return std::nullopt;
        }
        for (const auto& [key, entry] : j.at("levels").items()) {
            const LevelBest best{entry.at("share").get<float>(), entry.at("stars").get<int>()};
            if (!usable(best)) {
                error = "the best of " + key + " is out of range";
                return std::nullopt;
            }
            bests[key] = best;
        }
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return bests;
}

std::map<std::string, LevelBest> LevelBests::all(Engine& engine) {
    return read(fileOf(engine), engine.log());
}

std::optional<LevelBest> LevelBests::find(Engine& engine, const std::string& key) {
    const std::map<std::string, LevelBest> bests = all(engine);
    const auto found = bests.find(key);
    if (found == bests.end()) return std::nullopt;
    return found->second;
}

bool LevelBests::record(Engine& engine, const std::string& key, const LevelBest& result) {
    const std::filesystem::path file = fileOf(engine);
    if (file.empty() || !usable(result)) return false;
    std::map<std::string, LevelBest> bests = read(file, engine.log());
    // A new key starts at 0 percent and 0 stars, so a first result of 0 and 0 beats nothing and is
    // not written.
    LevelBest& best = bests[key];
    if (result.sharePercent <= best.sharePercent && result.stars <= best.stars) return false;
    // Share and stars rise independently: a stored 80 percent with 1 star and a result of 70
    // percent with 2 stars give 80 percent with 2 stars, a pair that no single game reached.
    best.sharePercent = std::max(best.sharePercent, result.sharePercent);
    best.stars = std::max(best.stars, result.stars);
    std::error_code made;
    // A failure here is not reported by itself; the write below decides whether the best was kept.
    std::filesystem::create_directories(file.parent_path(), made);
    std::string error;
    if (!writeFileAtomically(file, toJson(bests), &error)) {
        engine.log().error("The best of " + key + " could not be kept: " + error);
        return false;
    }
    storedFilesChanged();
    return true;
}

}  // namespace rubble
