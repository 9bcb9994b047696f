#pragma once
// The native twin of the web benchmark's main-thread figure: built-in level 8 with the earthquake shaking,
// as the browser plays it on its page, each frame timed (game logic and physics; natively nothing of the
// frame waits on a GPU process, so this is the frame's CPU).
#include <filesystem>

namespace rubble::bench {

// The mean milliseconds of `frames` frames of 1/60 s of game time each (a frame with a physics step and one
// without both count, as they do for the browser's figure), or a negative number when the level does not
// open.
double quakeFrameMs(const std::filesystem::path& folder, int frames);

}  // namespace rubble::bench
