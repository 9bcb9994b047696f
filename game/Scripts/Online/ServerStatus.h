#pragma once
// The status request that every online screen sends first, and how its reply is read: maintenance is tested
// before open, both as exact substrings; no reply within the time limit (game time) or an HTTP error is a
// failure.
#include <string>

#include "engine/core/Routine.h"
#include "engine/services/HttpClient.h"

namespace rubble {

class Engine;

enum class StatusOutcome { Open, Maintenance, UnexpectedReply, Failure };

StatusOutcome classifyStatusReply(const HttpRequest& reply);

// One status request in flight, timed on the game clock from the moment it was sent.
class StatusCheck {
  public:
    StatusCheck(Engine& engine, const std::string& siteUrl, float timeoutSeconds);
    // Ends on the first frame the reply is complete or the time limit has passed. The request is never
    // cancelled: a reply after the limit is simply ignored.
    WaitUntil finished() const;
    StatusOutcome outcome() const;

  private:
    bool timedOut() const;
    const Engine* engine_;
    HttpRequestPtr request_;
    double sentAt_;
    float timeout_;
};

}  // namespace rubble
