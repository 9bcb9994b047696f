#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"

namespace rubble {

void installUi(Engine& engine) {
    Input::of(engine);
    if (!engine.system<UiSystem>()) engine.addSystem<UiSystem>(engine);
}

// Adding a system while the engine walks its systems would invalidate the walk, so the input is made
// here, before this system joins the list, and never from inside a frame.
UiSystem::UiSystem(Engine& engine) : engine_(&engine), input_(&Input::of(engine)) {}

UiSystem& UiSystem::of(Engine& engine) {
    installUi(engine);
    return *engine.system<UiSystem>();
}

namespace {

bool hasCanvasAbove(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

void visitTree(const GameObject& o, const LayoutFrame& frame,
               const std::function<void(Widget&, const Rect&)>& visit) {
    if (!o.activeInHierarchy()) return;
    const Rect rect = frame.screenRect();
    for (const auto& c : o.components())
        if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled()) visit(*w, rect);
    for (const GameObject* child : o.children())
        visitTree(*child, RectTransform::childFrame(frame, *child), visit);
}

}  // namespace

void UiSystem::forEachWidget(const std::function<void(Widget&, const Rect&)>& visit) const {
    std::vector<const Canvas*> roots;
    for (const GameObject* o : engine_->allObjects())
        if (o->activeInHierarchy())
            if (const Canvas* c = o->getComponent<Canvas>(); c && c->enabled() && !hasCanvasAbove(*o))
                roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : roots) visitTree(c->gameObject(), RectTransform::frameOf(c->gameObject()), visit);
}

void UiSystem::forEachVisible(const std::function<void(Widget&, const Rect&)>& visit) const {
    forEachWidget([&](Widget& w, const Rect& r) {
        if (!r.empty()) visit(w, r);
    });
}

Widget* UiSystem::widgetAt(Vec2 p) const {
    Widget* top = nullptr;
    forEachWidget([&](Widget& w, const Rect& r) {
        if (w.raycastTarget && r.contains(p)) top = &w;
    });
    return top;
}

Widget* UiSystem::pressTargetAt(Vec2 p) const {
    Widget* hit = widgetAt(p);
    if (!hit) return nullptr;
    for (const GameObject* o = &hit->gameObject(); o; o = o->parent())
        for (const auto& c : o->components())
            if (auto* w = dynamic_cast<Widget*>(c.get()); w && w->enabled() && w->handlesPointer()) return w;
    return nullptr;
}

bool UiSystem::isPointerOverUi(Vec2 p) const {
    return widgetAt(p) != nullptr;
}

bool UiSystem::isPointerOverUi() const {
    const Vec3 m = input_->mousePosition();
    return isPointerOverUi(Vec2(m.x, m.y));
}

void UiSystem::setFocus(InputField* field) {
    InputField* current = focused_.get();
    if (current == field) return;
    focused_ = Ref<InputField>(field);
    if (current) current->deactivateInputField();
}

void UiSystem::clearFocus(InputField* field) {
    if (focused_.get() == field) focused_ = nullptr;
}

void UiSystem::pointerDown(Ref<Widget>& pressed, Vec2 p) {
    Widget* target = pressTargetAt(p);
    // A press anywhere but on the field being edited ends its editing.
    if (InputField* f = focused_.get(); f && f != target) f->deactivateInputField();
    pressed = Ref<Widget>(target);
    if (target) target->pointerDown(p);
}

void UiSystem::pointerMove(Ref<Widget>& pressed, Vec2 p) {
    if (Widget* w = pressed.get(); w && w->isActiveAndEnabled()) w->pointerDrag(p);
}

void UiSystem::pointerUp(Ref<Widget>& pressed, Vec2 p) {
    Widget* w = pressed.get();
    pressed = nullptr;
    if (w && w->isActiveAndEnabled()) w->pointerUp(p, pressTargetAt(p) == w);
}

void UiSystem::routeKeys(const Input& input) {
    for (const KeyEvent& e : input.keyEvents()) {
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
    Input& input = *input_;
    input.update(engine_->time().frameCount);

    for (const Touch& t : input.touches()) {
        Ref<Widget>& pressed = fingerPresses_[t.fingerId];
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
    if (input.mouseButtonDown()) pointerDown(mousePress_, mouse);
    if (input.mouseButtonHeld() && input.mouseDelta() != Vec2(0, 0)) pointerMove(mousePress_, mouse);
    if (input.mouseButtonUp()) pointerUp(mousePress_, mouse);

    routeKeys(input);

    std::vector<std::function<void()>> actions;
    actions.swap(queued_);
    for (auto& action : actions) action();
}

void UiSystem::beforeSceneUnload() {
    fingerPresses_.clear();
    mousePress_ = nullptr;
    focused_ = nullptr;
}

}  // namespace rubble
