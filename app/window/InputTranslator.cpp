/*
 * Converts SDL events to pixel positions with a bottom-left origin for the sink, and keeps a
 * pointer state with a top-left origin beside them. translate() records held fingers, pressed
 * buttons and the last mouse position. Finger moves and all releases are checked against that
 * record, and releaseAll() uses it to end what is still held. The sink may be null; the record and
 * pointer are updated all the same.
 */
#include "app/window/InputTranslator.h"

namespace rubble {

namespace {

// Scales window points to drawable pixels, then flips y. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1340). The max() avoids dividing by a window size of zero.
Vec2 mouseToPixel(int x, int y, const ScreenMapping& s) {
    float sx = float(s.drawableWidth) / float(std::max(1, s.windowWidth));
    float sy = float(s.drawableHeight) / float(std::max(1, s.windowHeight));
    return {float(x) * sx, float(s.drawableHeight) - float(y) * sy};
}

// SDL gives touch positions normalised to [0, 1] with the origin at the top left.
Vec2 touchToPixel(float x, float y, const ScreenMapping& s) {
    return {x * float(s.drawableWidth), (1.0f - y) * float(s.drawableHeight)};
}

// The result doubles as the bit position in mouseButtonsDown_; -1 marks a button that translate()
// drops.
int buttonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Undoes the flip: at a drawable height of 1440, y 1340 turns into 100.
PointerState topLeft(Vec2 pixel, bool down, const ScreenMapping& s) {
    return {{pixel.x, float(s.drawableHeight) - pixel.y}, down};
}

}  // namespace

bool InputTranslator::translate(const SDL_Event& event, const ScreenMapping& screen, InputSink* sink) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t id = event.tfinger.fingerId;
            Vec2 p = touchToPixel(event.tfinger.x, event.tfinger.y, screen);
            if (event.type == SDL_FINGERDOWN) {
                fingers_[id] = p;
                if (sink) sink->fingerDown(id, p);
            } else if (event.type == SDL_FINGERMOTION) {
                auto it = fingers_.find(id);
                if (it == fingers_.end()) return true;  // a finger that went down before the window had focus
                it->second = p;
                if (sink) sink->fingerMove(id, p);
            } else {
                // erase() returns 0 for an id that is not held, so a release without a recorded
                // press stops here.
                if (!fingers_.erase(id)) return true;
                if (sink) sink->fingerUp(id, p);
            }
            // When one of two fingers lifts, the pointer jumps to where it lifted but stays down
            // until the other goes too.
            pointer_ = topLeft(p, !fingers_.empty(), screen);
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;  // already counted as a finger
            mousePixel_ = mouseToPixel(event.motion.x, event.motion.y, screen);
            if (sink) sink->mouseMove(mousePixel_);
            // Bit 0 is the left button, so a drag with only the right or middle one leaves the
            // pointer up.
            pointer_ = topLeft(mousePixel_, mouseButtonsDown_ & 1, screen);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            int button = buttonIndex(event.button.button);
            if (button < 0) return true;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            mousePixel_ = mouseToPixel(event.button.x, event.button.y, screen);
            // Left and middle held give 1 + 4 = 5; releasing left leaves 4.
            if (down)
                mouseButtonsDown_ |= 1 << button;
            else if (mouseButtonsDown_ & (1 << button))
                mouseButtonsDown_ &= ~(1 << button);
            else
                return true;  // released a press that began outside the window
            if (sink) sink->mouseButton(button, down, mousePixel_);
            pointer_ = topLeft(mousePixel_, mouseButtonsDown_ & 1, screen);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped event has both axes negated, so its y of -1 reaches the sink as 1.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            if (sink) sink->mouseWheel(Vec2(float(event.wheel.x), float(event.wheel.y)) * flip);
            return true;
        }
        case SDL_TEXTINPUT:
            if (sink) sink->typeText(event.text.text);
            return true;
        case SDL_KEYDOWN:
            if (sink) sink->pressKey(SDL_GetKeyName(event.key.keysym.sym));
            return true;
        default:
            return false;
    }
}

// Releases go out at the last known positions before the record is cleared. A late SDL release for
// the same finger or button then finds nothing recorded and is not sent twice.
void InputTranslator::releaseAll(InputSink* sink) {
    for (auto& [id, p] : fingers_)
        if (sink) sink->fingerUp(id, p);
    fingers_.clear();
    for (int button = 0; button < 3; ++button)
        if (mouseButtonsDown_ & (1 << button))
            if (sink) sink->mouseButton(button, false, mousePixel_);
    mouseButtonsDown_ = 0;
    pointer_.down = false;
}

}  // namespace rubble
