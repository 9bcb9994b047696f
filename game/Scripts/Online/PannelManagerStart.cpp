/*
 * Runs the status check as a coroutine: the panels are put into the loading state, StatusCheck
 * sends the request, and its outcome picks the panel to reveal. CheckConnection() uses the same
 * helper but only writes a result, while CheckConnectionSync() needs no component in a scene. The
 * address is copied at construction, so an override must be set before that.
 */
#include "game/Scripts/Online/PannelManagerStart.h"

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "game/Scripts/Online/BackgroundStatusCheck.h"
#include "game/Scripts/Online/OnlineServer.h"
#include "game/Scripts/Online/ServerStatus.h"

namespace rubble {

PannelManagerStart::PannelManagerStart() : siteUrl_(OnlineServer::baseAddress()) {}

void PannelManagerStart::show(const ObjectRef& panel, bool shown) {
    if (GameObject* o = panel.get()) o->setActive(shown);
}

void PannelManagerStart::Start() {
    // Start() doubles as the retry action, so a check still waiting from an earlier run must end
    // before it can switch panels under the new one.
    stopAllCoroutines();
    startCoroutine(check());
}

Routine PannelManagerStart::check() {
    show(loadingPanel, true);
    show(messageFailPanel, false);
    show(messageMaintenancePanel, false);
    show(messageOkPanel, false);
    if (tryAgainButton) tryAgainButton.gameObject()->setActive(false);

    // Lives in the coroutine's frame across the wait, which it must, because the condition from
    // finished() points back into it.
    StatusCheck status(engine(), siteUrl_, timeoutDuration_);
    const WaitUntil finished = status.finished();
    co_await finished;
    const StatusOutcome outcome = status.outcome();
    show(loadingPanel, false);
    switch (outcome) {
        case StatusOutcome::Maintenance:
            show(messageMaintenancePanel, true);
            break;
        case StatusOutcome::Open:
            show(messageOkPanel, true);
            break;
        case StatusOutcome::UnexpectedReply:
            show(messageFailPanel, true);
            break;
        case StatusOutcome::Failure:
            show(messageFailPanel, true);
            // The failure panel is already up during these seconds; only the button is held back.
            co_await WaitForSeconds{4};
            if (tryAgainButton) tryAgainButton.gameObject()->setActive(true);
            break;
    }
}

Routine PannelManagerStart::CheckConnection(std::shared_ptr<std::optional<bool>> result) {
    StatusCheck status(engine(), siteUrl_, timeoutDuration_);
    const WaitUntil finished = status.finished();
    co_await finished;
    *result = status.outcome() == StatusOutcome::Open;
}

bool PannelManagerStart::CheckConnectionSync() {
    // A temporary instance supplies the same address and time limit as a component with default
    // settings.
    const PannelManagerStart settings;
#ifdef __EMSCRIPTEN__
    // The frame loop polls the HTTP service, which moves the background request along between calls.
    static BackgroundStatusCheck background(settings.siteUrl_, settings.timeoutDuration_);
    return background.ask(HttpService::of(Engine::current()).client());
#else
    HttpClient& client = HttpService::of(Engine::current()).client();
    HttpRequestPtr request = client.get(settings.siteUrl_);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double>(settings.timeoutDuration_);
    // The loop blocks the caller's thread, so the request advances only through this poll; the 5
    // ms sleep keeps it from spinning.
    while (!request->done() && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        if (!request->done()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A request still pending at the deadline gives false, as do maintenance and unexpected
    // replies.
    return request->done() && classifyStatusReply(*request) == StatusOutcome::Open;
#endif
}

void PannelManagerStart::dumpFields(nlohmann::json& out) const {
    out["siteUrl"] = siteUrl_;
    out["timeoutDuration"] = timeoutDuration_;
}

}  // namespace rubble
