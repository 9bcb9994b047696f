/*
 * Runs as up to two coroutines: screen waits for the status check and picks a panel, and when the
 * server is open and an id is stored, lookUp fetches the profile and fills the upload panel. The
 * loading panel stays up across both waits and is hidden just before the result's panel appears.
 * Start stops earlier coroutines first, so it can be called again while one is waiting.
 */
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/services/PlainText.h"
#include "engine/services/Services.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/RegisterAndUpload/ServerReplies.h"
#include "game/Scripts/Online/ServerStatus.h"

namespace rubble {

// The address is copied at construction; an override set later does not reach this screen.
PanelManagerRegisterUpload::PanelManagerRegisterUpload() : siteUrl_(OnlineServer::baseAddress()) {}

void PanelManagerRegisterUpload::show(const ObjectRef& panel, bool shown) {
    if (GameObject* o = panel.get()) o->setActive(shown);
}

void PanelManagerRegisterUpload::Start() {
    // Without this, a check or lookup still waiting from an earlier run could switch panels under
    // the new one.
    stopAllCoroutines();
    startCoroutine(screen());
}

Routine PanelManagerRegisterUpload::screen() {
    show(loadingPanel, true);
    show(messageFailPanel, false);
    show(messageMaintenancePanel, false);
    show(RegisterPanel, false);
    show(UploadPanel, false);
    if (tryAgainButton) tryAgainButton.gameObject()->setActive(false);

    StatusCheck status(engine(), siteUrl_, timeoutDuration_);
    const WaitUntil finished = status.finished();
    co_await finished;
    switch (status.outcome()) {
        case StatusOutcome::Maintenance:
            show(loadingPanel, false);
            show(messageMaintenancePanel, true);
            break;
        case StatusOutcome::Open:
            // The loading panel is left to this call: hidden at once without a stored id,
            // otherwise when the lookup's reply arrives.
            afficherLeBonPanel();
            break;
        case StatusOutcome::UnexpectedReply:
            show(loadingPanel, false);
            show(messageFailPanel, true);
            break;
        case StatusOutcome::Failure:
            show(loadingPanel, false);
            show(messageFailPanel, true);
            // A Start during these 4 seconds ends this routine, so its button does not appear over
            // the new run.
            co_await WaitForSeconds{4};
            if (tryAgainButton) tryAgainButton.gameObject()->setActive(true);
            break;
    }
}

void PanelManagerRegisterUpload::afficherLeBonPanel() {
    PreferenceStore& prefs = Services::of(engine()).prefs();
    if (prefs.hasKey(kUserIdKey)) {
        startCoroutine(lookUp(prefs.getString(kUserIdKey)));
        return;
    }
    show(loadingPanel, false);
    show(RegisterPanel, true);
}

Routine PanelManagerRegisterUpload::lookUp(std::string userId) {
    HttpRequestPtr reply =
        HttpService::of(engine()).client().get(siteUrl_ + "/get_user.php?uid=" + encodeQueryValue(userId));
    // A named wait, holding a plain pointer: g++ 12 mishandles temporaries with owning captures in a
    // co_await.
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    show(loadingPanel, false);
    if (reply->failed()) {
        show(messageFailPanel, true);
        engine().log().warning("Page failed to load");
        co_return;
    }
    const UserLookup lookup = parseUserLookup(reply->text());
    if (lookup.outcome == LookupOutcome::Unreadable) {
        show(messageFailPanel, true);
        // Logs the size alone, as the body may be longer than kMaxAccountReplyBytes.
        engine().log().warning("Page failed to load: the profile reply is not one the game reads (" +
                               std::to_string(reply->text().size()) + " bytes)");
        co_return;
    }
    if (lookup.outcome == LookupOutcome::UnknownId) {
        // The stored id is kept here; a successful registration overwrites it under the same key.
        show(RegisterPanel, true);
        engine().log().info(printableText(reply->text()));
        co_return;
    }
    const UserProfile& profile = lookup.profile;
    show(UploadPanel, true);
    if (UsernameDisplay) UsernameDisplay->text = profile.userName;
    if (NbUploadDisplay) {
        // A count of 0 shows as "0", while "NB_UPLOADS=2147483648" does not fit a signed 32-bit
        // number and shows as "?".
        if (!profile.nbUploads)
            engine().log().warning("The profile's number of uploads is missing or too large");
        NbUploadDisplay->text = profile.nbUploads ? std::to_string(*profile.nbUploads) : "?";
    }
    // A missing value is an empty string and shows as empty text.
    if (LastUploadDisplay)
        LastUploadDisplay->text = profile.lastUpload == "none" ? " no recent upload" : profile.lastUpload;
}

void PanelManagerRegisterUpload::dumpFields(nlohmann::json& out) const {
    out["siteUrl"] = siteUrl_;
    out["timeoutDuration"] = timeoutDuration_;
}

}  // namespace rubble
