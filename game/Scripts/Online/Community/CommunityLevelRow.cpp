/*
 * Fills one list row from a shared level and carries out its four buttons. Play and download share
 * fetch, which differs only in what happens to the text once it has passed the checks; vote and
 * report share judge. A report first goes to the list's dialog, which comes back through
 * sendReport. busy_ is common to all of them, so a row has one request running at a time. Results
 * reach the player through the list's status line.
 */
#include "game/Scripts/Online/Community/CommunityLevelRow.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "engine/text/PlainText.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/LevelRoute.h"
#include "game/Scripts/Online/Community/CommunityLevelList.h"
#include "game/Scripts/Online/Community/CommunityPieceLimit.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"

namespace rubble {

void CommunityLevelRow::Start() {
    if (Button* play = playButton.get())
        play->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::playLevel));
    if (Button* download = downloadButton.get())
        download->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::downloadLevel));
    if (Button* vote = voteButton.get())
        vote->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::voteLevel));
    if (Button* report = reportButton.get())
        report->onClick.addListener(listenWhileAlive(this, &CommunityLevelRow::reportLevel));
}

void CommunityLevelRow::show(const CommunityLevelInfo& level) {
    levelId = level.id;
    levelName = level.name;
    votes = level.votes;
    if (Text* t = nameText.get()) t->text = level.name;
    if (Text* t = detailsText.get())
        t->text = "by " + level.author + " \xC2\xB7 " + std::to_string(level.pieces) +
                  (level.pieces == 1 ? " piece" : " pieces");
    if (Text* t = statsText.get())
        t->text = community::uploadDate(level.uploadedAt) + " \xC2\xB7 " + std::to_string(level.downloads) +
                  (level.downloads == 1 ? " download" : " downloads");
    showVotes();
    // The best is looked up by the level's shared id as text, the same string that fetch hands to
    // LevelRoute::playText when the level is played.
    const std::optional<LevelBest> best =
        LevelBests::find(engine(), LevelBests::communityKey(std::to_string(level.id)));
    if (best && bestText) bestText->text = LevelBests::describe(*best);
    if (GameObject* mark = bestMark.get()) mark->setActive(best.has_value());
}

// The test is whether votes holds a value, not whether it is above zero: a known count of 0 reads
// "Vote · 0", an unknown one just "Vote".
void CommunityLevelRow::showVotes() {
    // The count is known in the most voted order only.
    if (Text* t = voteCaption.get()) t->text = votes ? "Vote \xC2\xB7 " + std::to_string(*votes) : "Vote";
    if (GameObject* mark = votedMark.get()) mark->setActive(voted);
}

void CommunityLevelRow::showThumbnail(const std::string& pictureName) {
    if (Image* image = thumbnailImage.get()) {
        image->sprite = pictureName;
        image->gameObject().setActive(true);
    }
}

// The list is searched for on each call; if there is none, the message is dropped.
void CommunityLevelRow::tell(const std::string& message) {
    if (auto* list = engine().findObjectOfType<CommunityLevelList>()) list->tell(message);
}

void CommunityLevelRow::playLevel() {
    if (!busy_) startCoroutine(fetch(false));
}

void CommunityLevelRow::downloadLevel() {
    if (!busy_) startCoroutine(fetch(true));
}

// keep true saves the level among the player's files, false plays it from memory. The failure
// checks and the piece limit come before that choice, so they hold for both.
Routine CommunityLevelRow::fetch(bool keep) {
    busy_ = true;
    tell(keep ? "Downloading '" + levelName + "'..." : "Opening '" + levelName + "'...");
    HttpRequestPtr reply = HttpService::of(engine()).client().get(OnlineServer::baseAddress() +
                                                                  community::downloadPath(levelId));
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    // Cleared as soon as the reply is in, so that every exit below leaves the row ready for
    // another try.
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
        // The route has to be set before the scene is loaded. Moving the text out is harmless
        // because this branch ends here; the saving branch below still needs it.
        LevelRoute::playText(levelName, std::move(*text), std::to_string(levelId));
        engine().scenes().loadScene("PlayScene");
        co_return;
    }
    DataFolder& data = Services::of(engine()).data();
    // The free name can differ from levelName, so the log and the message give the name the file
    // really got.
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

std::string CommunityLevelRow::signedInUser(const char* toDoWhat) {
    const PreferenceStore& prefs = Services::of(engine()).prefs();
    if (prefs.hasString(PanelManagerRegisterUpload::kUserIdKey))
        return prefs.getString(PanelManagerRegisterUpload::kUserIdKey);
    tell(std::string("Register in My account to ") + toDoWhat + " levels.");
    return {};
}

void CommunityLevelRow::voteLevel() {
    if (busy_) return;
    if (voted) {
        tell("You have voted for this level already.");
        return;
    }
    if (std::string user = signedInUser("vote for"); !user.empty())
        startCoroutine(judge(false, std::move(user)));
}

void CommunityLevelRow::reportLevel() {
    if (busy_) return;
    // Checked before the dialog opens, so that a player without an account is not asked to confirm
    // a report that cannot be sent. sendReport fetches the id again when it is needed.
    if (signedInUser("report").empty()) return;
    if (auto* list = engine().findObjectOfType<CommunityLevelList>()) list->askReport(*this);
}

void CommunityLevelRow::sendReport() {
    if (busy_) return;
    if (std::string user = signedInUser("report"); !user.empty())
        startCoroutine(judge(true, std::move(user)));
}

// userId is taken by value because the coroutine outlives the call that started it.
Routine CommunityLevelRow::judge(bool isReport, std::string userId) {
    busy_ = true;
    Button* button = (isReport ? reportButton : voteButton).get();
    if (button) button->setInteractable(false);
    // The id goes in a header, as for an upload: never in an address.
    HttpRequestPtr reply = HttpService::of(engine()).client().post(
        OnlineServer::baseAddress() +
            (isReport ? community::reportPath(levelId) : community::votePath(levelId)),
        std::string(), "text/plain; charset=utf-8", {{community::kUserHeader, userId}});
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    busy_ = false;
    // The button is fetched again from its Ref instead of reusing the pointer from before the
    // wait.
    if (Button* b = (isReport ? reportButton : voteButton).get()) b->setInteractable(true);
    const char* what = isReport ? "Report" : "Vote";
    // rfind with position 0 tests only the start of the text. A reply that begins with "failed:"
    // is the server's own refusal and is read as an answer below, even if the request counts as
    // failed; only a failure without that prefix is reported as an unreachable server.
    if (reply->failed() && reply->text().rfind("failed:", 0) != 0) {
        engine().log().warning(std::string(what) + " on level " + std::to_string(levelId) +
                               " failed: " + reply->error());
        tell(isReport ? "The report failed: the server could not be reached."
                      : "The vote failed: the server could not be reached.");
        co_return;
    }
    engine().log().info(std::string(what) + " on level " + std::to_string(levelId) + ": " +
                        printableText(reply->text(), 80));
    const community::JudgementAnswer answer =
        isReport ? community::reportAnswer(reply->text()) : community::voteAnswer(reply->text());
    // A vote the server already had marks the row as voted but leaves the count alone: 3 stays 3,
    // while a newly counted vote makes it 4. An unknown count stays unknown.
    if (!isReport && (answer.counted || reply->text() == "failed:already_voted")) {
        if (answer.counted && votes) ++*votes;
        voted = true;
        showVotes();
    }
    if (isReport && (answer.counted || reply->text() == "failed:already_reported"))
        if (GameObject* mark = reportedMark.get()) mark->setActive(true);
    tell(answer.message);
}

void CommunityLevelRow::dumpFields(nlohmann::json& out) const {
    out["levelId"] = levelId;
    out["levelName"] = levelName;
    // An unknown count is written as null, which keeps it apart from 0.
    out["votes"] = votes ? nlohmann::json(*votes) : nlohmann::json();
    out["voted"] = voted;
    out["thumbnail"] = thumbnailImage ? thumbnailImage->sprite : std::string();
}

}  // namespace rubble
