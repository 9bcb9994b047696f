#pragma once
// Routes touches, the mouse and the keyboard to the widgets under canvases, and answers what the
// pointer is over. Draw order is hierarchy order: later siblings lie on top of earlier ones.
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widget.h"

namespace rubble {

class Input;

class UiSystem : public EngineSystem {
  public:
    // The least a control's touch area spans on each axis, in dp; a smaller picture still takes presses
    // over that much around its centre.
    static constexpr float kMinTouchDp = 48;
    // Where a widget takes presses: its rectangle, grown about its centre to kMinTouchDp for a control.
    static Rect touchArea(const Engine& engine, const Widget& widget, const Rect& rect);

    // Reads the engine's `Input`, which `installUi` puts ahead of it in the frame.
    explicit UiSystem(Engine& engine);
    // The engine's UI system; the program's set-up installs it.
    static UiSystem& of(Engine& engine);

    void processInput() override;
    // Runs an action at the end of the next input step, where the player's own presses take effect
    // (the scenario runner acts there, so a replay matches a recorded session frame for frame).
    void queueAction(std::function<void()> action) { queued_.push_back(std::move(action)); }
    void beforeSceneUnload() override;

    // Whether a shown widget that takes the pointer lies under the point (screen pixels), or under the
    // input's mouse position, which follows the first finger on a touch screen.
    bool isPointerOverUi(Vec2 screenPoint) const;
    bool isPointerOverUi() const;
    // The topmost widget taking the pointer at a point, and the widget a press there operates.
    Widget* widgetAt(Vec2 screenPoint) const;
    Widget* pressTargetAt(Vec2 screenPoint) const;

    // Every enabled widget on an active object under an active canvas, in draw order (bottom first),
    // with its screen rectangle; widgets without area are left out. For the painter.
    void forEachVisible(const std::function<void(Widget&, const Rect&)>& visit) const;
    // The same with the rectangle that clips each widget: the screen, or the scroll views it lies in.
    // Widgets clipped away entirely are left out.
    void forEachVisibleClipped(const std::function<void(Widget&, const Rect&, const Rect&)>& visit) const;

    // The widget of a type on the first active object of that name that has one (for the scenario runner).
    template <class T>
    T* find(std::string_view name) const {
        for (GameObject* o : engine_->allObjects())
            if (o->activeInHierarchy() && o->name() == name)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // The input field that receives the keyboard, if any. Fields call these when they gain or lose focus.
    InputField* focusedField() const { return focused_.get(); }
    void setFocus(InputField* field);
    void clearFocus(InputField* field);

  private:
    // One finger's (or the mouse button's) press: the widget it operates and where it went down.
    struct Press {
        Ref<Widget> widget;
        Vec2 start{0, 0};
    };
    using Visitor = std::function<void(Widget&, const Rect& rect, const Rect& clip)>;
    void forEachWidget(const Visitor& visit) const;
    void pointerDown(Press& press, Vec2 p);
    void pointerMove(Press& press, Vec2 p);
    void pointerUp(Press& press, Vec2 p);
    void routeKeys(const Input& input);
    void routeWheel(const Input& input);

    Engine* engine_;
    std::map<int, Press> fingerPresses_;  // by finger id
    Press mousePress_;
    Ref<InputField> focused_;
    std::vector<std::function<void()>> queued_;
};

// Adds the input and the UI system to an engine (replacing any it had).
void installUi(Engine& engine);

}  // namespace rubble
