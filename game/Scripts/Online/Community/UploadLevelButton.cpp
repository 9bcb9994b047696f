/*
 * Takes a click through local checks, then one coroutine posts the level text and, once the server
 * has accepted it, a JPEG drawn from the same text. UploadLevel settles what can be refused on
 * this device before anything is sent; upload then owns copies of its inputs and holds uploading_
 * and the greyed button until the last reply is in. Messages to the player go through tell, which
 * finds the alert by way of the row's editorElementButton.
 */
#include "game/Scripts/Online/Community/UploadLevelButton.h"

#include "engine/core/Engine.h"
#include "engine/core/UiEvent.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/HttpService.h"
#include "engine/services/Services.h"
#include "engine/text/PlainText.h"
#include "game/Scripts/LevelEditor/AlertDialog.h"
#include "game/Scripts/LevelEditor/EditorMenu/NewBehaviourScript.h"
#include "game/Scripts/LevelEditor/EditorMenu/editorElementButton.h"
#include "game/Scripts/Online/Community/CommunityReplies.h"
#include "game/Scripts/Online/Community/LevelThumbnail.h"
#include "game/Scripts/Online/Community/ThumbnailJpeg.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"

namespace rubble {

void UploadLevelButton::Start() {
    Button* button = uploadButton.get();
    if (!button) return;
    // Read once, here; UploadLevel looks for the key again on each click, so an enabled button
    // alone starts no upload.
    button->setInteractable(Services::of(engine()).prefs().hasString(PanelManagerRegisterUpload::kUserIdKey));
    button->onClick.addListener(listenWhileAlive(this, &UploadLevelButton::UploadLevel));
}

void UploadLevelButton::tell(const std::string& message) {
    editorElementButton* row = editorScript ? editorScript->getComponent<editorElementButton>() : nullptr;
    // With no row or no alert the message is dropped.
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
    // Counts bytes; a text of exactly kMaxLevelBytes still passes.
    if (text->size() > community::kMaxLevelBytes) {
        tell("This level is larger than 64 KB and cannot be shared.");
        return;
    }
    // The coroutine can outlive this call, so it receives its strings by value; the file name
    // serves its log lines, the display name the address.
    startCoroutine(upload(row->fileName, NewBehaviourScript::displayName(row->fileName), std::move(*text),
                          prefs.getString(PanelManagerRegisterUpload::kUserIdKey)));
}

std::optional<std::string> UploadLevelButton::thumbnailOf(const std::string& text) {
    // Without a skybox the look keeps ThumbnailLook's own colours.
    ThumbnailLook look;
    // Under the player's sky, as the level's maker sees it played.
    if (const std::shared_ptr<Material>& sky = RenderSettings::of(engine()).skybox) {
        look.skyTop = sky->getColor("_SkyTop", look.skyTop);
        look.skyHorizon = sky->getColor("_SkyHorizon", look.skyHorizon);
        look.skyGround = sky->getColor("_Ground", look.skyGround);
    }
    return thumbnail::encodeJpeg(thumbnail::render(thumbnail::levelPieces(engine().resources(), text), look));
}

Routine UploadLevelButton::upload(std::string fileName, std::string levelName, std::string text,
                                  std::string userId) {
    uploading_ = true;
    if (Button* b = uploadButton.get()) b->setInteractable(false);
    // Drawn before the post, which moves text away.
    std::optional<std::string> picture = thumbnailOf(text);
    // The id goes in a header: an address ends up in logs along the way.
    HttpRequestPtr reply = HttpService::of(engine()).client().post(
        OnlineServer::baseAddress() + community::uploadPath(levelName), std::move(text),
        "text/plain; charset=utf-8", {{community::kUserHeader, userId}});
    // Captures a plain pointer; reply, a local of the coroutine, keeps the request alive during
    // the wait.
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    // A body beginning "failed:" is the server's own refusal even when the request counts as
    // failed, so it goes on to uploadMessage; a failure without that prefix ends here. rfind with
    // position 0 tests the prefix alone.
    if (reply->failed() && reply->text().rfind("failed:", 0) != 0) {
        uploading_ = false;
        if (Button* b = uploadButton.get()) b->setInteractable(true);
        engine().log().warning("Upload of \"" + fileName + "\" failed: " + reply->error());
        tell("The upload failed: the server could not be reached.");
        co_return;
    }
    engine().log().info("Upload of \"" + fileName + "\": " + printableText(reply->text()));
    std::string message = community::uploadMessage(reply->text());
    if (reply->text().rfind("success:", 0) == 0) {
        // The level is shared whatever becomes of its picture: a list shows a plain one in its place.
        std::string pictureMessage = "Its picture could not be drawn.";
        if (picture) {
            HttpRequestPtr sent = HttpService::of(engine()).client().post(
                OnlineServer::baseAddress() + community::thumbnailUploadPath(levelName), std::move(*picture),
                "image/jpeg", {{community::kUserHeader, userId}});
            const WaitUntil pictured{[request = sent.get()] { return request->done(); }};
            co_await pictured;
            engine().log().info(
                "Thumbnail of \"" + fileName + "\": " +
                (sent->failed() && sent->text().empty() ? sent->error() : printableText(sent->text(), 80)));
            pictureMessage = community::thumbnailUploadMessage(sent->text());
        } else {
            engine().log().warning("Thumbnail of \"" + fileName + "\": the level could not be drawn");
        }
        // An empty message adds nothing, not even the space.
        if (!pictureMessage.empty()) message += " " + pictureMessage;
    }
    // On this path cleared only after the picture's reply, so a click during either wait returns
    // early in UploadLevel. The button is fetched again because it may be gone by now.
    uploading_ = false;
    if (Button* b = uploadButton.get()) b->setInteractable(true);
    tell(message);
}

}  // namespace rubble
