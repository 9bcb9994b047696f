/*
 * Gives uniform access by name to statics of many classes and types. Each table row is made by
 * entry(), which wraps one static in closures that read it as JSON, set it from text and put it
 * back to its first value. Setting passes through three gates in order: the text must parse as the
 * type, the value must be holdable, and the row's own check must accept it. The table is built
 * once, on first use, and lookup and reset both walk that same table.
 */
#include "game/state/CrossSceneState.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <type_traits>

#include "game/Scripts/Ads_init.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/Bulldozer.h"
#include "game/Scripts/PlayScene/FireSettings.h"
#include "game/Scripts/PlayScene/Goals/WreckWatcher.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Settings.h"
#include "game/Scripts/PlayScene/Weapons/Weapon.h"
#include "game/Scripts/SceneLoader.h"
#include "game/Scripts/SettingsPreferences.h"
#include "game/Scripts/SoundVolumes.h"

namespace rubble {

namespace {

// The whole text must be the number. "12x" stops at the x and is refused, as are an empty text, a
// leading space or plus sign, and "3000000000", which overflows 32 bits.
bool parseValue(const std::string& text, int32_t& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}
// std::stof throws on text that is no number or is out of range, hence the catch. It also stops
// quietly at the first foreign character, so the count is compared: "1.5f" uses 3 of 4 characters
// and is refused. It does read "nan" and "inf", which holdable() turns away later.
[[maybe_unused]] bool parseValue(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}
// Only these four spellings count, in lower case; "True" is refused. The comma expression assigns
// and then returns true.
bool parseValue(const std::string& text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}
[[maybe_unused]] bool parseValue(const std::string& text, std::string& out) {
    out = text;
    return true;
}
// Any text is a value, an empty one included, so this path cannot make the optional empty again;
// only a reset to an empty initial value does that.
bool parseValue(const std::string& text, std::optional<std::string>& out) {
    out = text;
    return true;
}

// An empty optional becomes JSON null, which keeps it apart from an empty string. This overload is
// preferred to the template below for optional strings.
nlohmann::json toJson(const std::optional<std::string>& v) {
    return v ? nlohmann::json(*v) : nlohmann::json();
}
template <class T>
nlohmann::json toJson(const T& v) {
    return nlohmann::json(v);
}

// What any value of the type may hold: floats must be finite (a NaN mass turns every pose into NaN).
template <class T>
bool holdable(const T& v) {
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(v);
    return true;
}

// `accept` narrows what a script may set to what the game can hold.
template <class T, class Accept>
CrossSceneStatic entry(std::string name, T& value, Accept accept) {
    T initial = value;  // read before anything runs: the value of a fresh process
    return {std::move(name), [&value] { return toJson(value); },
            [&value, accept](const std::string& text) {
                // Parsing goes into a local, so a refused text leaves the static as it was. For
                // example "-1" for the selected weapon parses as an integer but fails the row's
                // check, and the old weapon stays.
                T parsed{};
                if (!parseValue(text, parsed) || !holdable(parsed) || !accept(parsed)) return false;
                value = parsed;
                return true;
            },
            [&value, initial] { value = initial; }};
}
// For statics where any holdable value of the type will do.
template <class T>
CrossSceneStatic entry(std::string name, T& value) {
    return entry(std::move(name), value, [](const T&) { return true; });
}

// The names are what scripts look up, so renaming one breaks the scripts that use it. A static of
// a new type also needs a parseValue overload. The volume rows take 0 to 100 inclusive: "100" is
// set, "101" is refused.
std::vector<CrossSceneStatic> makeTable() {
    return {
        entry("SceneLoader.levelToLoad", SceneLoader::levelToLoad),
        entry("LevelLoader.playSaved", LevelLoader::playSaved),
        entry("LevelLoader.levelFileName", LevelLoader::levelFileName),
        entry("LevelLoader.levelText", LevelLoader::levelText),
        entry("LevelLoader.sharedLevelId", LevelLoader::sharedLevelId),
        entry("WreckWatcher.lastQuitSummary", WreckWatcher::lastQuitSummary),
        entry("TryMap.isEditorMap", TryMap::isEditorMap),
        entry("Weapon.selectedWeapon", Weapon::selectedWeapon,
              [](int32_t w) { return w >= 0 && w < Weapon::kWeaponCount; }),
        entry("Bulldozer.BulldozerOn", Bulldozer::BulldozerOn),
        entry("Settings.targetMass", Settings::targetMass, [](float m) { return m > 0; }),
        entry("Settings.fallingSpeed", Settings::fallingSpeed),
        entry("FireSettings.burnStep", FireSettings::burnStep),
        entry("FireSettings.damageFactor", FireSettings::damageFactor),
        entry("FireSettings.spreadProbability", FireSettings::spreadProbability),
        entry("FireSettings.numberOfStep", FireSettings::numberOfStep),
        entry("FireSettings.allowBottom", FireSettings::allowBottom),
        entry("Ads_init.is_init", Ads_init::is_init),
        entry("SettingsPreferences.fpsCounter", SettingsPreferences::fpsCounter),
        entry("SettingsPreferences.sounds", SettingsPreferences::sounds),
        entry("SettingsPreferences.reducedParticles", SettingsPreferences::reducedParticles),
        entry("SettingsPreferences.targetFPS", SettingsPreferences::targetFPS),
        entry("SettingsPreferences.skyBox", SettingsPreferences::skyBox),
        entry("SettingsPreferences.ground", SettingsPreferences::ground),
        entry("SettingsPreferences.largeInterface", SettingsPreferences::largeInterface),
        entry("SettingsPreferences.leftHanded", SettingsPreferences::leftHanded),
        entry("SettingsPreferences.reduceMotion", SettingsPreferences::reduceMotion),
        entry("SettingsPreferences.wreckCounter", SettingsPreferences::wreckCounter),
        entry("SoundVolumes.master", SoundVolumes::master, [](int32_t v) { return v >= 0 && v <= 100; }),
        entry("SoundVolumes.effects", SoundVolumes::effects, [](int32_t v) { return v >= 0 && v <= 100; }),
        entry("SoundVolumes.music", SoundVolumes::music, [](int32_t v) { return v >= 0 && v <= 100; }),
    };
}

}  // namespace

// The first call builds the table and records the initial values with it, so it must come before
// anything changes these statics; otherwise reset would bring back the changed values.
const std::vector<CrossSceneStatic>& crossSceneStatics() {
    static const std::vector<CrossSceneStatic> table = makeTable();
    return table;
}

// The match is exact, case included, and an unknown name gives null. The pointer stays valid for
// the life of the process's table, which is never altered after it is built.
const CrossSceneStatic* findCrossSceneStatic(const std::string& name) {
    for (const auto& s : crossSceneStatics())
        if (s.name == name) return &s;
    return nullptr;
}

// Reset writes the recorded value directly, without the row's check. It reaches only statics
// listed in makeTable, so one left out would carry its value from one test into the next.
void resetCrossSceneStatics() {
    for (const auto& s : crossSceneStatics()) s.reset();
}

}  // namespace rubble
