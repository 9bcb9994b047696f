/*
 * A click starts a coroutine that sends the name, waits for the reply, turns it into a message and
 * a success flag, and then swaps the form for the result. A failed request is settled before
 * parsing; other replies go through parseRegistration. The new id is stored under the key that
 * PanelManagerRegisterUpload reads.
 */
#include "game/Scripts/Online/RegisterAndUpload/RegisterValidateButton.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/services/PlainText.h"
#include "engine/services/Services.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/RegisterAndUpload/PanelManagerRegisterUpload.h"
#include "game/Scripts/Online/RegisterAndUpload/ServerReplies.h"

namespace rubble {

// Ends in "username=" so that registration only has to append the encoded name; the base address
// is fixed at construction.
RegisterValidateButton::RegisterValidateButton()
    : url_(OnlineServer::baseAddress() + "/create_user.php?username=") {}

void RegisterValidateButton::show(const ObjectRef& o, bool shown) {
    if (GameObject* g = o.get()) g->setActive(shown);
}

void RegisterValidateButton::OnValidateButtonClick() {
    // Without an input field an empty name is sent, and the reply decides.
    startCoroutine(registration(usernameInput ? usernameInput->text() : std::string()));
}

Routine RegisterValidateButton::registration(std::string userName) {
    show(PanelLoading, true);
    HttpRequestPtr reply = HttpService::of(engine()).client().get(url_ + encodeQueryValue(userName));
    // A named wait, holding a plain pointer: g++ 12 mishandles temporaries with owning captures in a
    // co_await.
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    show(PanelLoading, false);

    std::string text;
    bool success = false;
    if (reply->failed()) {
        engine().log().warning("Registration failed: " + reply->error());
        text = "Failed to connect.";
    } else {
        const RegistrationReply r = parseRegistration(reply->text());
        switch (r.outcome) {
            case RegistrationOutcome::Success:
                // parseRegistration gives Success only for an id of 32 lower-case hex digits, so
                // no other shape is stored here; an earlier id is overwritten.
                Services::of(engine()).prefs().setString(PanelManagerRegisterUpload::kUserIdKey, r.userId);
                text = "Successfuly registered as " + printableText(r.userName);
                success = true;
                break;
            case RegistrationOutcome::QuotaExceeded:
                text = "You can't register today due to high demand, try again tomorrow.";
                break;
            case RegistrationOutcome::NameTaken:
                text = "This username is already taken.";
                break;
            // Also reached by a reply that starts with "success:" but has a malformed id or too
            // long a name.
            case RegistrationOutcome::Failed:
                engine().log().warning("Registration refused: " + printableText(reply->text()));
                text = "Failed to register, try again later.";
                break;
        }
    }
    if (AfterRegisterText) AfterRegisterText->text = text;
    if (AfterRegisterImage) AfterRegisterImage->sprite = success ? ImageSuccess : ImageFail;
    // The swap happens after failures too, not just after success.
    show(AfterRegister, true);
    show(BeforeRegister, false);
}

void RegisterValidateButton::dumpFields(nlohmann::json& out) const {
    out["url"] = url_;
}

}  // namespace rubble
