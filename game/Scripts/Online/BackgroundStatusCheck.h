#pragma once
// A status check for a caller that cannot wait for it: every ask returns at once with what the last finished
// check found, and sends a new request when none is in flight. A browser tab gets the reply to its fetch only
// once its own code has returned, so there the synchronous form of the check is built on this.
#include <chrono>
#include <string>

#include "engine/services/HttpClient.h"

namespace rubble {

class BackgroundStatusCheck {
  public:
    using Clock = std::chrono::steady_clock;

    BackgroundStatusCheck(std::string siteUrl, double timeoutSeconds);

    // True when the last check that finished found the server open; false before any has finished. A request
    // that has no reply once the time limit has passed counts as a failure, and the next ask sends a new one.
    bool ask(HttpClient& client, Clock::time_point now = Clock::now());

  private:
    std::string siteUrl_;
    Clock::duration timeout_;
    HttpRequestPtr request_;
    Clock::time_point sentAt_;
    bool open_ = false;
};

}  // namespace rubble
