/*
 * Sends the level of one list row to the online server and tells the outcome through that row's
 * alert dialog. A click checks the stored user id, the file and its size, and then starts a
 * coroutine that posts the text and waits for the reply without holding up the frames. While it
 * waits, uploading_ and the disabled button keep a second upload from starting.
 */
#include "game/Scripts/LevelEditor/EditorMenu/UploadLevelButton.h"

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/services/PlainText.h"
#include "engine/services/Services.h"
#include "engine/ui/UiEvent.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/NewBehaviourScript.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"

namespace rubble {

void UploadLevelButton::Start() {
    Button* button = uploadButton.get();
    if (!button) return;
    // This is set once, at start; UploadLevel checks the id again because the preferences can
    // change after that.
    button->setInteractable(Services::of(engine()).prefs().hasString(PanelManagerRegisterUpload::kUserIdKey));
    button->onClick.addListener(listenWhileAlive(this, &UploadLevelButton::UploadLevel));
}

void UploadLevelButton::tell(const std::string& message) {
    editorElementButton* row = editorScript ? editorScript->getComponent<editorElementButton>() : nullptr;
    if (AlertDialog* alert = row ? row->alertDialog.get() : nullptr) alert->showMessage(message);
}

void UploadLevelButton::UploadLevel() {
    editorElementButton* row = editorScript ? editorScript->getComponent<editorElementButton>() : nullptr;
    const PreferenceStore& prefs = Services::of(engine()).prefs();
    if (!row || uploading_ || !prefs.hasString(PanelManagerRegisterUpload::kUserIdKey)) return;
    if (!row->checkStillThere()) return;
    std::optional<std::string> text = Services::of(engine()).data().readText(row->fileName);
    if (!text) {
        tell("The level '" + row->fileName + "' could not be read.");
        return;
    }
    // A text of exactly the limit still passes.
    if (text->size() > community::kMaxLevelBytes) {
        tell("This level is larger than 64 KB and cannot be shared.");
        return;
    }
    startCoroutine(upload(row->fileName, NewBehaviourScript::displayName(row->fileName), std::move(*text),
                          prefs.getString(PanelManagerRegisterUpload::kUserIdKey)));
}

// The parameters are taken by value because the coroutine runs on after UploadLevel has returned,
// when references to its locals would dangle.
Routine UploadLevelButton::upload(std::string fileName, std::string levelName, std::string text,
                                  std::string userId) {
    uploading_ = true;
    if (Button* b = uploadButton.get()) b->setInteractable(false);
    // The id goes in a header: an address ends up in logs along the way.
    HttpRequestPtr reply = HttpService::of(engine()).client().post(
        OnlineServer::baseAddress() + community::uploadPath(levelName), std::move(text),
        "text/plain; charset=utf-8", {{community::kUserHeader, userId}});
    // The lambda holds a plain pointer; `reply` lives in the coroutine's frame and keeps the
    // request alive during the wait.
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    // Reset before the outcome is looked at, so the player can try again after a failure as well.
    uploading_ = false;
    if (Button* b = uploadButton.get()) b->setInteractable(true);
    // A failed request whose body starts with "failed:" carries the server's own answer and goes
    // on to uploadMessage; other failures are told as an unreachable server.
    if (reply->failed() && reply->text().rfind("failed:", 0) != 0) {
        engine().log().warning("Upload of \"" + fileName + "\" failed: " + reply->error());
        tell("The upload failed: the server could not be reached.");
        co_return;
    }
    engine().log().info("Upload of \"" + fileName + "\": " + printableText(reply->text()));
    tell(community::uploadMessage(reply->text()));
}

}  // namespace rubble
