#pragma once
// The base of every UI widget: a rectangle under a canvas that may take the pointer.
#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace rubble {

class Widget : public Component {
  public:
    // Whether the widget catches the pointer (a press on it goes to the UI, not the scene).
    bool raycastTarget = true;

    Rect screenRect() const;
    // Active, enabled and with some area on the screen (a zero scale hides a widget).
    bool shown() const;
    // Shown and catching the pointer.
    bool takesPointer() const { return raycastTarget && shown(); }

    // ---- pointer handling, called by the UI system ----
    // Widgets that react to presses answer true; a press on a passive widget (a label, a picture)
    // goes to the nearest reacting widget above it in the hierarchy (the button behind its label).
    virtual bool handlesPointer() const { return false; }
    // Widgets that follow a dragging finger (sliders, joysticks, scroll views) answer true; a drag that
    // begins on any other widget inside a scroll view scrolls the view instead.
    virtual bool takesDrags() const { return false; }
    virtual void pointerDown(Vec2) {}
    virtual void pointerDrag(Vec2) {}
    // `overSelf`: the press was released over this widget.
    virtual void pointerUp(Vec2, bool /*overSelf*/) {}
};

}  // namespace rubble
