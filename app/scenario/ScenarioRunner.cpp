/*
 * Plays a parsed script by driving the engine frame by frame. run hands the commands in order to
 * execute, which finds the command's row, checks the argument count and calls the handler the row
 * points to. Handlers for widgets queue an action for the UI system, those for touch, mouse and
 * wheel feed the input system, and both then step the engine so that the effect has happened
 * before the next command starts. A handler that returns false ends the script, while broken
 * layout rules are added up and fail the run at its end.
 */
#include "app/scenario/ScenarioRunner.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "app/scenario/LayoutAuditReport.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNames.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/state/CrossSceneState.h"

namespace rubble {

namespace {

// Takes the whole text or nothing: "12abc" stops after 2 characters and is refused, "nan" and
// "inf" fail the finite test, and an empty or out-of-range text makes stod throw, which also ends
// as no value.
std::optional<double> number(const std::string& text) {
    try {
        std::size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}

bool writeDump(const nlohmann::json& dump, const std::string& path, std::string& error) {
    // Level texts and names in the dump may hold any bytes: invalid UTF-8 is replaced, never thrown on.
    std::string text = dump.dump(1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (path == "-") {
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, so that a failure while flushing the buffer is reported as well as a
    // failed open.
    out.close();
    if (!out) {
        error = "cannot write the dump to '" + path + "'";
        return false;
    }
    return true;
}

// The widget of type T on the first active object named `name`, with the reason when there is none.
template <class T>
T* widget(Engine& engine, const std::string& name, const char* kind, std::string& error) {
    GameObject* o = findScenarioObject(engine, name);
    if (!o) {
        error = "no active object named '" + name + "'";
        return nullptr;
    }
    T* t = o->getComponent<T>();
    if (!t) error = "'" + name + "' is no " + kind;
    return t;
}

// The screen point that a press command's first two words give, in pixels.
std::optional<Vec2> pixel(const std::vector<std::string>& a, std::string& error) {
    auto x = number(a[0]), y = number(a[1]);
    if (!x || !y) {
        error = "pixel positions are numbers, not '" + a[0] + " " + a[1] + "'";
        return std::nullopt;
    }
    return Vec2(float(*x), float(*y));
}

}  // namespace

// The queued action runs inside the frame that step plays, so on return its effect is in the game.
// Handlers capture a Ref and not a bare pointer, because the object may be gone by the time the
// action runs.
void ScenarioRunner::act(std::function<void()> action) {
    UiSystem::of(engine_).queueAction(std::move(action));
    step(1);
}

// The handlers advance the game through here, so afterFrame sees each frame they play; a count of
// 0 plays none.
void ScenarioRunner::step(long frames) {
    for (long i = 0; i < frames; ++i) {
        engine_.frame(kFrameSeconds);
        if (afterFrame) afterFrame();
    }
}

std::span<const ScenarioCommandKind> ScenarioRunner::commands() {
    using R = ScenarioRunner;
    using V = ScenarioVerb;
    // The number in each row is the argument count that execute enforces, so a handler that reads
    // a[2] needs a 3 here.
    static constexpr std::array<ScenarioCommandKind, kScenarioVerbCount> table{{
        {V::Scene, "scene", 1, false, &R::scene},
        {V::Set, "set", 2, false, &R::set},
        {V::Frames, "frames", 1, false, &R::frames},
        {V::Seconds, "seconds", 1, false, &R::seconds},
        {V::Until, "until", 2, false, &R::until},
        {V::Click, "click", 1, false, &R::click},
        {V::Slider, "slider", 2, false, &R::slider},
        {V::Toggle, "toggle", 2, false, &R::toggle},
        {V::Type, "type", 2, true, &R::type},
        {V::Joystick, "joystick", 3, false, &R::joystick},
        {V::Touch, "touch", 2, false, &R::touch},
        {V::Mouse, "mouse", 2, false, &R::mouse},
        {V::Wheel, "wheel", 3, false, &R::wheel},
        {V::Dump, "dump", 1, false, &R::dump},
        {V::Screenshot, "screenshot", 1, false, &R::takeScreenshot},
        {V::Screen, "screen", 2, false, &R::screen},
        {V::Audit, "audit", 1, false, &R::audit},
    }};
    // Breaks the build when rows and enum drift apart. A forgotten last row, for example, is
    // zero-filled, so its verb is 0 and not its own index.
    static_assert(
        [] {
            for (std::size_t i = 0; i < table.size(); ++i)
                if (std::size_t(table[i].verb) != i) return false;
            return true;
        }(),
        "one row per scenario verb, in the verbs' order");
    return table;
}

bool ScenarioRunner::execute(const ScenarioCommand& c, std::string& error) {
    const ScenarioCommandKind* kind = findScenarioCommand(c.name);
    if (!kind) {
        error = "unknown command '" + c.name + "'";
        return false;
    }
    // Handlers index their arguments without a size check, so this test has to come before the
    // call.
    if (!fitsScenarioArity(*kind, c.args.size(), error)) return false;
    return (this->*kind->run)(c.args, error);
}

bool ScenarioRunner::scene(const Args& a, std::string& error) {
    if (!engine_.scenes().hasScene(a[0])) {
        error = "no scene named '" + a[0] + "'";
        return false;
    }
    engine_.scenes().loadScene(a[0]);
    // Makes the switch now instead of leaving it pending, so the frame below is already played in
    // the new scene.
    engine_.applyPendingSceneSwitch();
    step(1);
    return true;
}

bool ScenarioRunner::set(const Args& a, std::string& error) {
    // Plays no frame: a value set before a "scene" command is in place when that scene loads.
    const CrossSceneStatic* s = findCrossSceneStatic(a[0]);
    if (!s) {
        error = "no cross-scene static named '" + a[0] + "'";
        return false;
    }
    if (!s->set(a[1])) {
        error = "'" + a[1] + "' is no value for " + a[0];
        return false;
    }
    return true;
}

bool ScenarioRunner::frames(const Args& a, std::string& error) {
    auto v = number(a[0]);
    if (!v || *v < 0) {
        error = "'" + a[0] + "' is not a count of frames";
        return false;
    }
    // "1e2" passes as 100 frames, while "2.5" is refused rather than rounded.
    if (*v != std::floor(*v)) {
        error = "'" + a[0] + "' is not a whole number of frames";
        return false;
    }
    step(long(*v));
    return true;
}

bool ScenarioRunner::seconds(const Args& a, std::string& error) {
    auto v = number(a[0]);
    if (!v || *v < 0) {
        error = "'" + a[0] + "' is not a count of seconds";
        return false;
    }
    // Rounded because the float frame length is slightly above 1/60: 0.5 seconds divides to just
    // under 30, which truncation would turn into 29 frames. Times under half a frame give 0.
    step(long(std::llround(*v / kFrameSeconds)));
    return true;
}

// Waits for something outside the game (a server's reply): frames of 1/60 s with 1 ms of real time after
// each, until an active object has the name, at most the given seconds of frames.
bool ScenarioRunner::until(const Args& a, std::string& error) {
    auto v = number(a[1]);
    if (!v || *v < 0) {
        error = "'" + a[1] + "' is not a count of seconds";
        return false;
    }
    const long limit = long(std::llround(*v / kFrameSeconds));
    // The name is looked up before the limit is tested, so an object that is already there costs
    // no frame, and one that appears in the last allowed frame still counts. A limit of 2 seconds
    // allows 120 frames.
    for (long i = 0; !engine_.find(a[0]); ++i) {
        if (i >= limit) {
            error = "no active object named '" + a[0] + "' within " + a[1] + " seconds";
            return false;
        }
        step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Widget commands act in the next frame's input step, where a finger's press would, and take that frame.
bool ScenarioRunner::click(const Args& a, std::string& error) {
    Button* b = widget<Button>(engine_, a[0], "button", error);
    // Returning before act means that a wrong name costs no frame.
    if (!b) return false;
    // A greyed or hidden button takes the press and does nothing, as for a player.
    act([ref = Ref<Button>(b)] {
        if (ref) ref->click();
    });
    return true;
}

bool ScenarioRunner::slider(const Args& a, std::string& error) {
    Slider* s = widget<Slider>(engine_, a[0], "slider", error);
    auto v = number(a[1]);
    // Set only when the widget was found, so that the message about a missing slider is not
    // overwritten.
    if (s && !v) error = "'" + a[1] + "' is not a number";
    if (!s || !v) return false;
    act([ref = Ref<Slider>(s), value = float(*v)] {
        // Tested when the action runs, not when the command is read. A disabled slider keeps its
        // value and the command still succeeds, having used its frame.
        if (ref && ref->isActiveAndEnabled() && ref->interactable()) ref->setValue(value);
    });
    return true;
}

bool ScenarioRunner::toggle(const Args& a, std::string& error) {
    Toggle* t = widget<Toggle>(engine_, a[0], "toggle", error);
    if (t && a[1] != "on" && a[1] != "off") error = "a toggle is 'on' or 'off', not '" + a[1] + "'";
    // Relies on error being empty on entry, since leftover text would be taken for a failure; run
    // gives each command a fresh string.
    if (!t || !error.empty()) return false;
    act([ref = Ref<Toggle>(t), on = a[1] == "on"] {
        if (ref && ref->isActiveAndEnabled() && ref->interactable()) ref->setIsOn(on);
    });
    return true;
}

bool ScenarioRunner::type(const Args& a, std::string& error) {
    InputField* f = widget<InputField>(engine_, a[0], "input field", error);
    if (!f) return false;
    act([ref = Ref<InputField>(f), text = a[1]] {
        if (!ref) return;
        // Focus, typing and leaving the field happen in one action, so the whole edit takes one
        // frame. A field that does not take the focus gets no keys.
        ref->activateInputField();
        if (ref->isFocused()) {
            ref->typeKeys(text);
            ref->deactivateInputField();
        }
    });
    return true;
}

bool ScenarioRunner::joystick(const Args& a, std::string& error) {
    Joystick* j = widget<Joystick>(engine_, a[0], "joystick", error);
    auto x = number(a[1]), y = number(a[2]);
    if (j && (!x || !y)) error = "joystick positions are numbers, not '" + a[1] + " " + a[2] + "'";
    if (!j || !x || !y) return false;
    act([ref = Ref<Joystick>(j), x = float(*x), y = float(*y)] {
        if (!ref) return;
        // The recorder writes a stick that returned to rest as "0 0", so this pair lets go of the
        // stick instead of holding it at its centre.
        if (x == 0 && y == 0)
            ref->release();
        else
            ref->hold(x, y);
    });
    return true;
}

// A press on the screen that lasts one frame, then a frame with the finger or button up.
bool ScenarioRunner::touch(const Args& a, std::string& error) {
    const auto at = pixel(a, error);
    if (!at) return false;
    Input& input = Input::of(engine_);
    // Down and up need a frame each, or the game would not see the press held. The recorder counts
    // 2 frames for this command, so a change here must be made there too.
    input.fingerDown(kScriptFinger, at->x, at->y);
    step(1);
    input.fingerUp(kScriptFinger, at->x, at->y);
    step(1);
    return true;
}

bool ScenarioRunner::mouse(const Args& a, std::string& error) {
    const auto at = pixel(a, error);
    if (!at) return false;
    Input& input = Input::of(engine_);
    // The pointer moves first so that the press lands at the given pixel.
    input.mouseMove(at->x, at->y);
    input.mouseButton(true);
    step(1);
    input.mouseButton(false);
    step(1);
    return true;
}

bool ScenarioRunner::wheel(const Args& a, std::string& error) {
    auto x = number(a[0]), y = number(a[1]), turns = number(a[2]);
    if (!x || !y || !turns) {
        error = "a wheel turn is a pixel position and a number of turns, not '" + a[0] + " " + a[1] + " " +
                a[2] + "'";
        return false;
    }
    Input& input = Input::of(engine_);
    input.mouseMove(float(*x), float(*y));
    // The turns go to the vertical axis, the one the recorder reads back.
    input.mouseWheel(0, float(*turns));
    step(1);
    return true;
}

bool ScenarioRunner::dump(const Args& a, std::string& error) {
    // Plays no frame, so the dump shows the state the previous command left.
    return writeDump(dump_.take(engine_), a[0], error);
}

bool ScenarioRunner::takeScreenshot(const Args& a, std::string& error) {
    // Calling an empty std::function would throw, so a run without a window gets a message
    // instead.
    if (!screenshot) {
        error = "screenshots need a window (not with --headless)";
        return false;
    }
    return screenshot(a[0], error);
}

bool ScenarioRunner::screen(const Args& a, std::string& error) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream size(a[0]);
    // "1170x2532" splits into 1170, 'x' and 2532. The end-of-input test below refuses trailing
    // text, as in "1170x2532px".
    size >> w >> x >> h;
    const auto dp = number(a[1]);
    if (!size || x != 'x' || !size.eof() || w < 1 || h < 1 || w > 16384 || h > 16384 || !dp || *dp < 0.25 ||
        *dp > 8) {
        error = "a screen is WxH pixels and pixels per dp (0.25 to 8), such as 1170x2532 3, not '" + a[0] +
                " " + a[1] + "'";
        return false;
    }
    // Scale and size are both changed before the step, so that frame is played with the new pair.
    engine_.setDpScale(float(*dp));
    if (resize)
        resize(w, h);
    else
        engine_.setScreenSize(w, h);
    step(1);
    return true;
}

bool ScenarioRunner::audit(const Args& a, std::string& error) {
    LayoutAuditResult r;
    if (!auditScreen(engine_, r, error)) return false;
    const std::string text = layoutAuditText(a[0], engine_, r);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    // Broken rules do not stop the script: they are counted here and turned into status 1 when run
    // ends, so later audits still print.
    auditProblems_ += int(r.problems.size());
    return true;
}

int ScenarioRunner::run(const std::string& scriptText, std::string& error) {
    ScenarioParse parsed = parseScenario(scriptText);
    for (const ScenarioCommand& c : parsed.commands) {
        std::string why;
        if (!execute(c, why)) {
            error = "line " + std::to_string(c.line) + ": " + why;
            return 2;
        }
    }
    // Looked at after the loop, so the commands that did parse have already been played when the
    // parse error is reported. Either kind of bad line gives 2, ahead of the 1 for audit problems.
    if (parsed.errorLine) {
        error = "line " + std::to_string(parsed.errorLine) + ": " + parsed.error;
        return 2;
    }
    if (auditProblems_ > 0) {
        error = "the layout audit found " + std::to_string(auditProblems_) + " broken rules";
        return 1;
    }
    return 0;
}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "rubble: cannot read the script '%s'\n", path.c_str());
        return 2;
    }
    // The script is read in full before the first command is played.
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    int status = run(text.str(), error);
    if (status != 0) std::fprintf(stderr, "rubble: %s: %s\n", path.c_str(), error.c_str());
    return status;
}

}  // namespace rubble
