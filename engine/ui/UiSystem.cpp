/*
 * Finds the widget under a pointer and delivers presses, drags, wheel turns and typed keys. Hit
 * tests rest on forEachWidget, which walks the root canvases in sort order and each tree from
 * parent to child, passing a widget's screen rectangle and the clip left by the scroll views above
 * it. processInput drives a frame: fingers, mouse, wheel, keys, then the queued actions. A Press
 * remembers its widget from one frame to the next, so moves and the release go there wherever the
 * pointer is, while focused_ holds the field that receives keys.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"

namespace rubble {

// The input first: it gathers the frame's events before the UI routes them.
void installUi(Engine& engine) {
    engine.addSystem<Input>(engine);
    engine.addSystem<UiSystem>(engine);
}

UiSystem::UiSystem(Engine& engine) : engine_(&engine) {}

UiSystem& UiSystem::of(Engine& engine) {
    return engine.requireSystem<UiSystem>("UiSystem");
}

namespace {

bool hasCanvasAbove(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

// Larger than any screen: what clips a widget that lies in no scroll view.
constexpr Rect kNoClip{{-1e9f, -1e9f}, {1e9f, 1e9f}};

Rect intersection(const Rect& a, const Rect& b) {
    // Where the two miss each other, max is raised to min, so the result is empty and never
    // inverted: 0 to 10 against 20 to 30 gives 20 to 20.
    return Rect{glm::max(a.min, b.min), glm::max(glm::max(a.min, b.min), glm::min(a.max, b.max))};
}

template <class Visit>
void visitTree(const GameObject& o, const LayoutFrame& frame, const Rect& clip, const Visit& visit) {
    if (!o.activeInHierarchy()) return;
    const Rect rect = frame.screenRect();
    Rect childClip = clip;
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) {
            // A widget gets the clip of its ancestors; what a scroll view itself cuts off applies
            // to its children only.
            visit(*w, rect, clip);
            if (auto* view = dynamic_cast<ScrollView*>(w))
                childClip = intersection(clip, view->shownPart(rect));
        }
    for (const GameObject* child : o.children())
        visitTree(*child, RectTransform::childFrame(frame, *child), childClip, visit);
}

// The scroll view that a drag or a wheel turn over `o` moves: the nearest one at or above it.
ScrollView* scrollViewAbove(const GameObject& o) {
    // Starts at `o` itself. A view that takes no pointer is passed over, so an outer one can move
    // instead.
    for (const GameObject* p = &o; p; p = p->parent())
        if (ScrollView* v = p->getComponent<ScrollView>(); v && v->takesPointer()) return v;
    return nullptr;
}

// How far (reference pixels) a press moves before it counts as a drag of the scroll view it lies in.
constexpr float kDragThreshold = 24;

}  // namespace

void UiSystem::forEachWidget(const Visitor& visit) const {
    std::vector<const Canvas*> roots;
    for (const GameObject* o : engine_->allObjects())
        if (o->activeInHierarchy())
            if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && !hasCanvasAbove(*o))
                roots.push_back(c);
    // Stable, so canvases of equal sortOrder keep the order of allObjects and the topmost one does
    // not vary between calls.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : roots)
        visitTree(c->gameObject(), RectTransform::frameOf(c->gameObject()), kNoClip, visit);
}

void UiSystem::forEachVisible(const std::function<void(Widget&, const Rect&)>& visit) const {
    forEachWidget([&](Widget& w, const Rect& r, const Rect& clip) {
        // Skips widgets without area and those scrolled wholly out of view; one that is partly cut
        // still comes with its full rectangle.
        if (!r.empty() && !intersection(r, clip).empty()) visit(w, r);
    });
}

void UiSystem::forEachVisibleClipped(
    const std::function<void(Widget&, const Rect&, const Rect&)>& visit) const {
    forEachWidget([&](Widget& w, const Rect& r, const Rect& clip) {
        if (!r.empty() && !intersection(r, clip).empty()) visit(w, r, clip);
    });
}

Rect UiSystem::touchArea(const Engine& engine, const Widget& w, const Rect& r) {
    if (!w.handlesPointer() || r.empty()) return r;
    const Vec2 least(kMinTouchDp * engine.dpScale());
    // Each axis grows by itself and evenly on both sides: with a least side of 96 pixels, a 60 by
    // 120 widget gains 18 left and right and nothing in height.
    const Vec2 grow = glm::max(least - r.size(), Vec2(0)) * 0.5f;
    return Rect{r.min - grow, r.max + grow};
}

Widget* UiSystem::widgetAt(Vec2 p) const {
    Widget* top = nullptr;
    forEachWidget([&](Widget& w, const Rect& r, const Rect& clip) {
        // The last match wins, so a higher canvas beats a lower one and a child its parent. The
        // point must also lie in the clip, or a grown touch area would take presses outside its
        // scroll view.
        if (w.raycastTarget && touchArea(*engine_, w, r).contains(p) && clip.contains(p)) top = &w;
    });
    return top;
}

Widget* UiSystem::pressTargetAt(Vec2 p) const {
    Widget* hit = widgetAt(p);
    if (!hit) return nullptr;
    // Climbs from the hit, so a press on a label inside a button reaches the button. Only
    // ancestors are tried: a topmost widget with no handler above it blocks whatever lies beneath.
    for (const GameObject* o = &hit->gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled() && w->handlesPointer()) return w;
    return nullptr;
}

bool UiSystem::isPointerOverUi(Vec2 p) const {
    return widgetAt(p) != nullptr;
}

bool UiSystem::isPointerOverUi() const {
    const Vec3 m = Input::of(*engine_).mousePosition();
    return isPointerOverUi(Vec2(m.x, m.y));
}

void UiSystem::setFocus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    // Switched before the old field is deactivated, so a clearFocus call for that field no longer
    // matches and cannot wipe the new focus.
    focused_ = Ref<InputField>(field);
    if (current) current->deactivateInputField();
}

void UiSystem::clearFocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

void UiSystem::pointerDown(Press& press, Vec2 p) {
    Widget* target = pressTargetAt(p);
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* f = focused_.get(); f && f != target) f->deactivateInputField();
    // Null when nothing was hit; the moves and the release of this press then do nothing.
    press.widget = Ref<Widget>(target);
    press.start = p;
    if (target) target->pointerDown(p);
}

void UiSystem::pointerMove(Press& press, Vec2 p) {
    Widget* w = press.widget.get();
    if (!w || !w->isActiveAndEnabled()) return;
    if (!w->takesDrags()) {
        // A finger that slides off a button inside a list drags the list: the button lets go unclicked.
        const float threshold = kDragThreshold * Canvas::scaleFor(*engine_);
        ScrollView* view =
            glm::length(p - press.start) > threshold ? scrollViewAbove(w->gameObject()) : nullptr;
        if (!view) return;
        w->pointerUp(p, false);
        press.widget = Ref<Widget>(view);
        // Begins at the original press point, so the drag below also covers the distance spent
        // reaching the threshold.
        view->pointerDown(press.start);
        w = view;
    }
    w->pointerDrag(p);
}

void UiSystem::pointerUp(Press& press, Vec2 p) {
    Widget* w = press.widget.get();
    press.widget = nullptr;
    // Looks up the target again, so the widget learns whether the pointer came up over it or over
    // something else, such as a panel that now covers it.
    if (w && w->isActiveAndEnabled()) w->pointerUp(p, pressTargetAt(p) == w);
}

void UiSystem::routeWheel(const Input& input) {
    const Vec2 turns = input.mouseScrollDelta();
    if (turns.y == 0) return;
    const Vec3 m = input.mousePosition();
    // Uses the topmost widget, not the press target, so a list also scrolls under a widget that
    // handles no presses.
    if (Widget* w = widgetAt(Vec2(m.x, m.y)))
        if (ScrollView* view = scrollViewAbove(w->gameObject())) view->wheel(turns.y);
}

void UiSystem::routeKeys(const Input& input) {
    for (const KeyEvent& e : input.keyEvents()) {
        // Read anew for each event, since handling a key can end the editing; the frame's
        // remaining keys are then dropped.
        InputField* f = focused_.get();
        if (!f || !f->isActiveAndEnabled()) return;
        if (e.isText())
            f->typeKeys(e.text);
        else if (e.key == Key::Backspace)
            f->backspace();
        else if (e.key == Key::Enter)
            f->deactivateInputField();
    }
}

void UiSystem::processInput() {
    Input& input = Input::of(*engine_);
    input.update(engine_->time().frameCount);

    for (const Touch& t : input.touches()) {
        // Made when a finger is first seen and erased when it lifts, so a reused fingerId starts
        // without a widget.
        Press& pressed = fingerPresses_[t.fingerId];
        switch (t.phase) {
            case TouchPhase::Began:
                pointerDown(pressed, t.position);
                break;
            case TouchPhase::Moved:
                pointerMove(pressed, t.position);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
                pointerUp(pressed, t.position);
                fingerPresses_.erase(t.fingerId);
                break;
        }
    }
    const Vec3 m = input.mousePosition();
    const Vec2 mouse(m.x, m.y);
    // Down, move and up are handled in this order, so a click reported within one frame still
    // presses before it releases.
    if (input.mouseButtonDown()) pointerDown(mousePress_, mouse);
    if (input.mouseButtonHeld() && input.mouseDelta() != Vec2(0, 0)) pointerMove(mousePress_, mouse);
    if (input.mouseButtonUp()) pointerUp(mousePress_, mouse);

    routeWheel(input);
    routeKeys(input);

    std::vector<std::function<void()>> actions;
    // Swapped out before running, so an action queued by another waits for the next call and does
    // not change the vector being walked.
    actions.swap(queued_);
    for (auto& action : actions) action();
}

void UiSystem::beforeSceneUnload() {
    // Forgets presses and focus without calling pointerUp or deactivateInputField on the widgets;
    // queued actions stay.
    fingerPresses_.clear();
    mousePress_ = Press{};
    focused_ = nullptr;
}

}  // namespace rubble
