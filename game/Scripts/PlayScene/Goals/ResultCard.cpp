/*
 * Fills the card's texts from a tally and turns its buttons into scene actions. show() writes each
 * text that is present, decides whether Next is visible and activates the card last. The button
 * handlers close the card before they hand on to the ReplayPlayer, the PhotoMode or the
 * SceneLoader. nextLevelFile() serves both show() and nextLevel(), so the button's visibility and
 * its action follow the same rule.
 */
#include "game/Scripts/PlayScene/Goals/ResultCard.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Services.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/PlayScene/Replay/PhotoMode.h"
#include "game/Scripts/PlayScene/Replay/ReplayPlayer.h"
#include "game/Scripts/SceneLoader.h"

namespace rubble {

namespace {

std::string percent(float value) {
    // Rounded down so that the card does not promise a star that was missed: 94.9 prints as "94
    // %", below the 95 of the third star.
    return std::to_string(int(std::floor(value))) + " %";
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "none" : text;
}

}  // namespace

void ResultCard::show(const WreckTally& tally, const std::vector<std::string>& weapons) {
    const std::string stars = LevelBests::describe({tally.sharePercent, tally.stars});
    // Keeps what stands before the first space of the description, the stars; the share has its
    // own text below.
    if (Text* t = starsText.get()) t->text = stars.substr(0, stars.find(' '));
    if (Text* t = shareText.get())
        t->text =
            percent(tally.sharePercent) + " knocked out \xC2\xB7 top " + percent(tally.fallPercent) + " down";
    if (Text* t = bestText.get()) {
        const std::optional<std::string> key = LevelBests::currentLevelKey(engine());
        const std::optional<LevelBest> best = key ? LevelBests::find(engine(), *key) : std::nullopt;
        t->text = best ? "Best " + LevelBests::describe(*best)
                       : (key ? "Best: none yet" : "Best: not kept for this level");
    }
    if (Text* t = weaponsText.get()) t->text = "Weapons: " + joined(weapons);
    if (GameObject* next = nextButton.get())
        next->setActive(nextBuiltInLevel > 0 || !nextLevelFile().empty());
    gameObject().setActive(true);
}

void ResultCard::replayWreck() {
    closeCard();
    if (auto* player = engine().findObjectOfType<ReplayPlayer>()) player->openReplay();
}

void ResultCard::takePhoto() {
    closeCard();
    if (auto* mode = engine().findObjectOfType<PhotoMode>()) mode->openPhotoMode();
}

void ResultCard::restartLevel() {
    closeCard();
    if (SceneLoader* loader = sceneLoader.get()) loader->reload();
}

// Without a loader the card stays open. A next level file takes precedence over nextBuiltInLevel.
void ResultCard::nextLevel() {
    SceneLoader* loader = sceneLoader.get();
    if (!loader) return;
    const std::string file = nextLevelFile();
    closeCard();
    if (!file.empty()) {
        LevelRoute::playFile(file);
        loader->reload();  // the play scene again, now on the next file
    } else if (nextBuiltInLevel > 0) {
        loader->loadLevel(nextBuiltInLevel);
    }
}

void ResultCard::closeCard() {
    gameObject().setActive(false);
}

std::string ResultCard::nextLevelFile() const {
    // Only a level file played from the editor menu has a next one: a test play goes back to its editor and
    // a community level to its list.
    if (!LevelLoader::playSaved || LevelLoader::levelText || TryMap::isEditorMap ||
        !LevelLoader::levelFileName)
        return {};
    const std::vector<std::string> files = Services::of(engine()).data().listFiles();
    // Finds the first name greater than the current one, which needs the list in ascending order:
    // with a, b and c, playing b gives c, even if b has since been deleted.
    const auto after = std::upper_bound(files.begin(), files.end(), *LevelLoader::levelFileName);
    return after == files.end() ? std::string() : *after;
}

void ResultCard::dumpFields(nlohmann::json& out) const {
    out["stars"] = starsText ? starsText->text : "";
    out["share"] = shareText ? shareText->text : "";
    out["best"] = bestText ? bestText->text : "";
    out["weapons"] = weaponsText ? weaponsText->text : "";
}

}  // namespace rubble
