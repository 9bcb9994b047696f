#pragma once
// A vertical scroll view: its own rectangle is the window onto a taller content object (a child with a
// RectTransform, which the view keeps across its width and hanging from its top edge, as tall as its
// sizeDelta says), which a finger drag or the mouse wheel moves up and down. Everything under the view is
// clipped to its rectangle, for drawing and for presses alike.
#include "engine/core/ObjectRef.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widget.h"

namespace rubble {

class ScrollView : public Widget {
    RUBBLE_COMPONENT(ScrollView)
  public:
    ScrollView() = default;
    // A copy (a clone of a template) starts at the top, not dragging.
    ScrollView(const ScrollView& other)
        : Widget(other), content(other.content), wheelStep(other.wheelStep), wholeRows(other.wholeRows) {}

    // The moving child.
    ObjectRef content;
    // Reference pixels moved by one turn of the wheel.
    float wheelStep = 120;
    // Shows only the content's rows (its children) that lie whole inside the view: a row that its edge
    // would cut is hidden, so that no control shows as a sliver too thin for a finger.
    bool wholeRows = false;

    // The part of the view's screen rectangle `viewRect` that shows the content: all of it, or with
    // wholeRows all but the rows that its edges cut.
    Rect shownPart(const Rect& viewRect) const;

    // How far the content is scrolled past the view's top edge, 0 to maxOffset(), in reference pixels.
    float offset() const { return offset_; }
    void setOffset(float offset);
    void scrollBy(float delta) { setOffset(offset_ + delta); }
    // The content's overhang below the view's bottom edge when scrolled to the top (0 when it fits).
    float maxOffset() const;
    // The shown part of the content as fractions of its height: the top edge and the visible share.
    float visibleStart() const;
    float visibleShare() const;

    // Wheel turns over the view (y > 0: away from the player, towards the top of the list).
    void wheel(float turns) { scrollBy(-turns * wheelStep); }

    bool handlesPointer() const override { return true; }
    bool takesDrags() const override { return true; }
    void pointerDown(Vec2 screenPoint) override;
    void pointerDrag(Vec2 screenPoint) override;
    void pointerUp(Vec2, bool) override { dragging_ = false; }
    void dumpFields(nlohmann::json& out) const override;
    DumpPlace dumpPlace() const override { return DumpPlace::Widgets; }

  protected:
    // Keeps the offset inside the content after the content grew or shrank (a row removed).
    void Start() override { setOffset(offset_); }
    void Update() override { setOffset(offset_); }

  private:
    float contentHeight() const;
    float viewHeight() const;
    float layoutScale() const;  // screen pixels per reference pixel of the view
    void placeContent();

    float offset_ = 0;
    bool dragging_ = false;
    float dragStartY_ = 0;       // screen pixels
    float dragStartOffset_ = 0;  // reference pixels
};

}  // namespace rubble
