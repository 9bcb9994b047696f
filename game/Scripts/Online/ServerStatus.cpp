/*
 * Sends the request on construction, then offers a wait condition and an outcome that both look at
 * the same request and game clock.
 */
#include "game/Scripts/Online/ServerStatus.h"

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"

namespace rubble {

namespace {
// 600 frames of 1/60 s add up to just under 10 s.
constexpr double kClockEpsilon = 1e-6;
}  // namespace

StatusOutcome classifyStatusReply(const HttpRequest& reply) {
    if (!reply.done() || reply.failed()) return StatusOutcome::Failure;
    const std::string& body = reply.text();
    if (body.find("status: maintenance") != std::string::npos) return StatusOutcome::Maintenance;
    if (body.find("status: open") != std::string::npos) return StatusOutcome::Open;
    return StatusOutcome::UnexpectedReply;
}

StatusCheck::StatusCheck(Engine& engine, const std::string& siteUrl, float timeoutSeconds)
    : engine_(&engine),
      request_(HttpService::of(engine).client().get(siteUrl)),
      sentAt_(engine.time().time),
      timeout_(timeoutSeconds) {}

bool StatusCheck::timedOut() const {
    // The small tolerance lets summed frame times that fall just short of the limit still count as
    // reaching it.
    return engine_->time().time - sentAt_ >= timeout_ - kClockEpsilon;
}

WaitUntil StatusCheck::finished() const {
    // Captures this, so the StatusCheck must outlive the wait.
    return WaitUntil{[this] { return request_->done() || timedOut(); }};
}

StatusOutcome StatusCheck::outcome() const {
    // A request that is not done after the wait ran out of time, hence a failure.
    return request_->done() ? classifyStatusReply(*request_) : StatusOutcome::Failure;
}

}  // namespace rubble
