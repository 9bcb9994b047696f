/*
 * Turns the changes that player input makes into script lines that replay them. beginFrame stores
 * the state of the active controls; processInput takes a second snapshot, writes a command for the
 * differences it recognises, then adds presses and wheel turns on the scene. The commands go
 * through emit, which puts waiting frames before them so that the replay keeps step with the
 * recording. script reads the lines gathered so far and changes nothing, so it can be called in
 * mid-session.
 */
#include "app/scenario/Recorder.h"

#include <charconv>

#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNames.h"
#include "engine/core/StdCompat.h"  // floating-point to_chars
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {

// Shortest text that reads back as the same float.
std::string number(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace

Recorder::Recorder(Engine& engine, std::string arguments)
    : engine_(engine), arguments_(std::move(arguments)), startFrame_(engine.time().frameCount) {}

// Keyed by the object's serial so that processInput can pair the same object across two snapshots;
// inactive objects and objects without one of these controls are left out.
std::map<uint64_t, Recorder::WidgetState> Recorder::snapshot() const {
    std::map<uint64_t, WidgetState> states;
    for (GameObject* o : engine_.allObjects()) {
        if (!o->activeInHierarchy()) continue;
        WidgetState s;
        s.object = o;
        bool any = false;
        if (auto* b = o->getComponent<Button>()) s.clicks = b->clickCount(), any = true;
        if (auto* sl = o->getComponent<Slider>()) s.value = sl->value(), any = true;
        if (auto* t = o->getComponent<Toggle>()) s.isOn = t->isOn(), any = true;
        if (auto* f = o->getComponent<InputField>())
            s.text = f->text(), s.editing = f->isFocused(), any = true;
        if (auto* j = o->getComponent<Joystick>()) s.axes = j->direction(), any = true;
        if (any) states[o->serial()] = s;
    }
    return states;
}

void Recorder::beginFrame() {
    before_ = snapshot();
}

void Recorder::emit(uint64_t frame, const std::string& command, int framesTaken) {
    // The replay's command must run in the same frame as the live action did.
    uint64_t target = frame - startFrame_;
    // With nothing replayed yet and an action at target 10, this writes "frames 9", and the
    // command itself plays the tenth frame.
    if (target > replayed_ + 1)
        lines_.push_back(scenarioLine(ScenarioVerb::Frames, {std::to_string(target - replayed_ - 1)}));
    lines_.push_back(command);
    // A one-frame command at target 10 leaves this at 10. A second one in the same frame takes the
    // first bound and gives 11, one frame late; an action at target 20 then waits 20 - 11 - 1 = 8
    // frames, which brings the replay level again.
    replayed_ = std::max(replayed_ + uint64_t(framesTaken), target - 1 + uint64_t(framesTaken));
}

void Recorder::processInput() {
    const uint64_t frame = engine_.time().frameCount;
    UiSystem& ui = UiSystem::of(engine_);
    Input& input = Input::of(engine_);

    auto after = snapshot();
    for (auto& [serial, now] : after) {
        auto it = before_.find(serial);
        if (it == before_.end()) continue;  // appeared this frame: no player action on it yet
        const WidgetState& was = it->second;
        // Named as the replay will find it, then: rows of a list share their buttons' names.
        const std::string name = scenarioNameOf(engine_, *now.object);
        if (now.clicks != was.clicks) emit(frame, scenarioLine(ScenarioVerb::Click, {name}));
        if (now.value != was.value)
            emit(frame, scenarioLine(ScenarioVerb::Slider, {name, number(now.value)}));
        if (now.isOn != was.isOn)
            emit(frame, scenarioLine(ScenarioVerb::Toggle, {name, now.isOn ? "on" : "off"}));
        if (was.editing && !now.editing && now.text != was.text)
            emit(frame, scenarioLine(ScenarioVerb::Type, {name, now.text}));
        if (now.axes != was.axes)
            emit(frame, scenarioLine(ScenarioVerb::Joystick, {name, number(now.axes.x), number(now.axes.y)}));
    }
    // Presses on the scene itself (a launch): a touch or a click that no control took.
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::Began && !ui.isPointerOverUi(t.position))
            emit(frame, scenarioLine(ScenarioVerb::Touch, {number(t.position.x), number(t.position.y)}), 2);
    Vec3 m = input.mousePosition();
    if (const float turns = input.mouseScrollDelta().y; turns != 0)
        emit(frame, scenarioLine(ScenarioVerb::Wheel, {number(m.x), number(m.y), number(turns)}));
    // Skipped while there are touches, so that one press is not written both as a touch and as a
    // mouse click. The 2 matches the runner's mouse command, which plays one frame down and one
    // frame up.
    if (input.mouseButtonDown() && input.touches().empty() && !ui.isPointerOverUi(Vec2(m.x, m.y)))
        emit(frame, scenarioLine(ScenarioVerb::Mouse, {number(m.x), number(m.y)}), 2);
}

std::string Recorder::script() const {
    std::string out =
        "# args: " + arguments_ + "\n# Recorded session; play it back with --headless --script.\n";
    for (const auto& l : lines_) out += l + "\n";
    // With 30 frames played and 18 replayed, a closing "frames 12" brings the replay to the same
    // length.
    uint64_t played = engine_.time().frameCount - startFrame_;
    if (played > replayed_)
        out += scenarioLine(ScenarioVerb::Frames, {std::to_string(played - replayed_)}) + "\n";
    return out;
}

}  // namespace rubble
