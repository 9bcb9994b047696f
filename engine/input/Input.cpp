/*
 * Turns raw finger, mouse and keyboard events into a state that stays fixed for one frame. The
 * feeding methods only append to `pending_`; `update` ages last frame's state, then replays that
 * queue through `apply`, which changes the touches, button flags, wheel sum and key events that
 * readers see. An event that would hide a phase from readers, such as an up in the same frame as
 * its down, stays queued for the next frame, along with the later events of its channel.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <climits>
#include <set>

namespace rubble {

namespace {
// Events of one channel (a finger, or the mouse) keep their order: once one waits, the later ones wait.
constexpr int kMouseChannel = INT_MIN;
// Wheel, text and key events belong here and are not held back. Finger ids share the number space
// with both constants, so a finger must not use either value.
constexpr int kNoChannel = INT_MIN + 1;
}  // namespace

Input& Input::of(Engine& engine) {
    return engine.requireSystem<Input>("Input");
}

std::string Input::textTyped() const {
    std::string all;
    for (const KeyEvent& e : keyEvents_) all += e.text;
    return all;
}

bool Input::keyPressed(Key key) const {
    // The `isText` test matters because text events also carry `Key::Backspace`, as a filler.
    return std::any_of(keyEvents_.begin(), keyEvents_.end(),
                       [key](const KeyEvent& e) { return !e.isText() && e.key == key; });
}

void Input::fingerDown(int fingerId, float x, float y) {
    pending_.emplace_back(Kind::FingerDown, fingerId, Vec2(x, y));
}
void Input::fingerMove(int fingerId, float x, float y) {
    pending_.emplace_back(Kind::FingerMove, fingerId, Vec2(x, y));
}
void Input::fingerUp(int fingerId) {
    Pending e(Kind::FingerUp, fingerId);
    // With no position given, the touch ends where it last was and `apply` leaves its delta alone.
    e.hasPosition = false;
    pending_.push_back(e);
}
void Input::fingerUp(int fingerId, float x, float y) {
    pending_.emplace_back(Kind::FingerUp, fingerId, Vec2(x, y));
}
void Input::mouseMove(float x, float y) {
    pending_.emplace_back(Kind::MouseMove, 0, Vec2(x, y));
}
void Input::mouseButton(bool down) {
    pending_.emplace_back(down ? Kind::MouseDown : Kind::MouseUp);
}
void Input::mouseWheel(float x, float y) {
    pending_.emplace_back(Kind::Wheel, 0, Vec2(x, y));
}
void Input::typeText(std::string_view utf8) {
    // An event with empty text would count as a key, and so read as a press of Backspace.
    if (utf8.empty()) return;
    Pending e(Kind::Text);
    e.text = std::string(utf8);
    pending_.push_back(std::move(e));
}
void Input::pressKey(Key key) {
    Pending e(Kind::KeyPress);
    e.key = key;
    pending_.push_back(std::move(e));
}

void Input::processInput() {
    update(engine_->time().frameCount);
}

void Input::update(uint64_t frame) {
    // `applied_` lets frame 0 through, since `appliedFrame_` also starts at 0.
    if (applied_ && appliedFrame_ == frame) return;
    applied_ = true;
    appliedFrame_ = frame;

    // Age last frame's state: ended touches leave, the others stand still until an event moves them.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vec2(0, 0);
    }
    mouseDownThisFrame_ = false;
    mouseUpThisFrame_ = false;
    scrollDelta_ = Vec2(0, 0);
    keyEvents_.clear();
    const Vec2 mouseBefore = mousePosition_;

    std::vector<Pending> waiting;
    std::set<int> blocked;
    for (const Pending& e : pending_) {
        int channel = kNoChannel;
        if (e.kind == Kind::FingerDown || e.kind == Kind::FingerMove || e.kind == Kind::FingerUp)
            channel = e.fingerId;
        else if (e.kind == Kind::MouseMove || e.kind == Kind::MouseDown || e.kind == Kind::MouseUp)
            channel = kMouseChannel;
        // The blocked test comes first, so a later event cannot overtake one that waits. A mouse
        // down, up and down fed together take three frames: down in the first, up in the second,
        // down again in the third.
        if ((channel != kNoChannel && blocked.count(channel)) || !apply(e)) {
            waiting.push_back(e);
            blocked.insert(channel);
        }
    }
    // Waiting events keep their order and stand ahead of whatever is fed next.
    pending_ = std::move(waiting);

    // On a touch screen the pointer is the first finger.
    if (!touches_.empty()) mousePosition_ = touches_.front().position;
    // Measured after the touch has taken over the pointer, so a finger landing far from the old
    // position shows up as a jump here.
    mouseDelta_ = mousePosition_ - mouseBefore;
}

// The pointer is good only until `touches_` next grows or shrinks.
Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

bool Input::apply(const Pending& e) {
    switch (e.kind) {
        case Kind::FingerDown: {
            Touch* t = findTouch(e.fingerId);
            if (!t) {
                touches_.push_back({e.fingerId, e.position, {0, 0}, TouchPhase::Began});
                return true;
            }
            if (t->phase == TouchPhase::Ended) return false;  // the same finger again: next frame
            // A second down without an up (a lost event): the finger is simply where it says.
            [[fallthrough]];
        }
        case Kind::FingerMove: {
            Touch* t = findTouch(e.fingerId);
            // Returning true uses up a move for a finger that is not down; false would keep it in
            // the queue.
            if (!t || t->phase == TouchPhase::Ended) return true;
            // A new touch stays `Began` with zero delta even if it moves at once: down at x 10,
            // then a move to 14, reads as `Began` at 14.
            if (t->phase != TouchPhase::Began) {
                // Several moves in a frame add up: 10 to 14 to 20 gives a delta of 10.
                t->deltaPosition += e.position - t->position;
                t->phase = TouchPhase::Moved;
            }
            t->position = e.position;
            return true;
        }
        case Kind::FingerUp: {
            Touch* t = findTouch(e.fingerId);
            if (!t || t->phase == TouchPhase::Ended) return true;
            if (t->phase == TouchPhase::Began) return false;  // let the touch be seen down for a frame
            if (e.hasPosition) {
                t->deltaPosition += e.position - t->position;
                t->position = e.position;
            }
            t->phase = TouchPhase::Ended;
            return true;
        }
        case Kind::MouseMove:
            mousePosition_ = e.position;
            return true;
        case Kind::MouseDown:
            // A repeated down is used up without raising the flag again.
            if (mouseHeld_) return true;
            if (mouseUpThisFrame_) return false;
            mouseHeld_ = true;
            mouseDownThisFrame_ = true;
            return true;
        case Kind::MouseUp:
            if (!mouseHeld_) return true;
            // A quick click still reads as held for one frame, and its up follows in the next.
            if (mouseDownThisFrame_) return false;
            mouseHeld_ = false;
            mouseUpThisFrame_ = true;
            return true;
        case Kind::Wheel:
            scrollDelta_ += e.position;  // turns within one frame add up
            return true;
        case Kind::Text:
            keyEvents_.push_back(KeyEvent{e.text, Key::Backspace});
            return true;
        case Kind::KeyPress:
            keyEvents_.push_back(KeyEvent{"", e.key});
            return true;
    }
    return true;
}

}  // namespace rubble
