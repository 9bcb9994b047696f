#pragma once
// The stress scene, as the web benchmark plays it in both builds: a 600-piece block on a shaking ground with
// fire in it, a remote bomb and a bouncing ball every four frames for five seconds, every bomb set off six
// seconds in; 20 s of game time at 60 frames a second with a fixed seed. Only game logic and physics run
// (no drawing), so the native and the browser frame do the same work.
#include <filesystem>
#include <memory>
#include <vector>

namespace rubble {

class Engine;

namespace bench {

class StressLaunches;

class StressWorkload {
  public:
    static constexpr int kFrames = 1200;
    StressWorkload();
    ~StressWorkload();

    // Builds the scene with its player files in `folder`; false when the play scene cannot start.
    bool start(const std::filesystem::path& folder);
    // Plays frame `index` (launches first, then the timed engine frame); its milliseconds.
    double frame(int index);

  private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<StressLaunches> launches_;
};

}  // namespace bench
}  // namespace rubble
