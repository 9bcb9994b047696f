#include "app/window/FramePacer.h"

namespace rubble {

double FramePacer::delayAfterFrame(double frameStart, double now, int targetFrameRate) {
    if (targetFrameRate <= 0) {
        deadline_ = -1;
        return 0;
    }
    const double period = 1.0 / targetFrameRate;
    if (deadline_ < 0) deadline_ = frameStart;
    deadline_ += period;
    // A frame that ran long starts the schedule afresh instead of rushing the next frames.
    if (deadline_ < now) deadline_ = now;
    return deadline_ - now;
}

}  // namespace rubble
