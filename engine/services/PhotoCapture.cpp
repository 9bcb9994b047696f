/*
 * Holds at most one photo request until fulfil() runs, then passes it to the writer and reports
 * the outcome.
 */
#include "engine/services/PhotoCapture.h"

namespace rubble {

PhotoCapture& PhotoCapture::of(Engine& engine) {
    return engine.requireSystem<PhotoCapture>("PhotoCapture");
}

void PhotoCapture::request(std::filesystem::path file, Done done) {
    file_ = std::move(file);
    done_ = std::move(done);
    pending_ = true;
}

void PhotoCapture::fulfil() {
    if (!pending_) return;
    // Cleared before the callback runs, so a callback that calls request() again keeps its new
    // request.
    pending_ = false;
    Done done = std::move(done_);
    done_ = nullptr;
    std::string error;
    const bool saved = writer ? writer(file_, error) : (error = "there is no window to take it from", false);
    if (done) done(saved, saved ? file_.string() : error);
}

}  // namespace rubble
