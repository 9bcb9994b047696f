#include "game/Scripts/Online/Community/CommunityLevelRow.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "engine/text/PlainText.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/Online/Community/CommunityLevelList.h"
#include "game/Scripts/Online/Community/CommunityPieceLimit.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/OnlineServer.h"

namespace rubble {

void CommunityLevelRow::Start() {
    if (Button* play = playButton.get())
        play->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::playLevel));
    if (Button* download = downloadButton.get())
        download->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::downloadLevel));
}

void CommunityLevelRow::tell(const std::string& message) {
    if (auto* list = engine().findObjectOfType<CommunityLevelList>()) list->tell(message);
}

void CommunityLevelRow::playLevel() {
    if (!busy_) startCoroutine(fetch(false));
}

void CommunityLevelRow::downloadLevel() {
    if (!busy_) startCoroutine(fetch(true));
}

Routine CommunityLevelRow::fetch(bool keep) {
    busy_ = true;
    tell(keep ? "Downloading '" + levelName + "'..." : "Opening '" + levelName + "'...");
    HttpRequestPtr reply = HttpService::of(engine()).client().get(OnlineServer::baseAddress() +
                                                                  community::downloadPath(levelId));
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    busy_ = false;
    // A dropped connection or a cut reply is an error of the client; a reply of the wrong shape fails the
    // check: either way nothing is written.
    std::optional<std::string> text;
    if (!reply->failed()) text = community::downloadedLevel(reply->text());
    if (!text) {
        engine().log().warning("Download of level " + std::to_string(levelId) + " failed: " +
                               (reply->failed() ? reply->error() : printableText(reply->text(), 80)));
        tell(reply->failed() ? "The level could not be fetched: the server could not be reached."
                             : "The server sent something that is not a level; nothing was saved.");
        co_return;
    }
    if (const std::string refusal = community::pieceLimitRefusal(levelName, community::piecesIn(*text));
        !refusal.empty()) {
        engine().log().warning("Download of level " + std::to_string(levelId) + " refused: " + refusal);
        tell(refusal);
        co_return;
    }
    if (!keep) {
        LevelRoute::playText(levelName, std::move(*text), std::to_string(levelId));
        engine().scenes().loadScene("PlayScene");
        co_return;
    }
    DataFolder& data = Services::of(engine()).data();
    const std::string name = community::freeLevelName(data, levelName);
    // writeText writes a temporary file and renames it: the folder never holds half a level.
    if (!data.writeText(name, *text)) {
        tell("The level could not be saved in your levels.");
        co_return;
    }
    engine().log().info("Downloaded level " + std::to_string(levelId) + " as \"" + name + "\".");
    tell("Saved as '" + name + "' in My levels.");
    if (GameObject* mark = downloadedMark.get()) mark->setActive(true);
}

void CommunityLevelRow::dumpFields(nlohmann::json& out) const {
    out["levelId"] = levelId;
    out["levelName"] = levelName;
}

}  // namespace rubble
