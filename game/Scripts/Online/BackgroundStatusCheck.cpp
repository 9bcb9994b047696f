/*
 * Keeps at most one request in flight: each ask first settles it if it has finished or timed out,
 * then sends another when none is left, so checks run only as often as ask is called.
 */
#include "game/Scripts/Online/BackgroundStatusCheck.h"

#include "game/Scripts/Online/ServerStatus.h"

namespace rubble {

BackgroundStatusCheck::BackgroundStatusCheck(std::string siteUrl, double timeoutSeconds)
    : siteUrl_(std::move(siteUrl)),
      timeout_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeoutSeconds))) {}

bool BackgroundStatusCheck::ask(HttpClient& client, Clock::time_point now) {
    // Tested before the time limit, so a reply that is already there counts however late the ask
    // comes.
    if (request_ && request_->done()) {
        open_ = classifyStatusReply(*request_) == StatusOutcome::Open;
        request_.reset();
    } else if (request_ && now - sentAt_ >= timeout_) {
        open_ = false;  // a late reply is ignored, as the routine's check ignores it
        request_.reset();
    }
    if (!request_) {
        request_ = client.get(siteUrl_);
        sentAt_ = now;
    }
    return open_;
}

}  // namespace rubble
