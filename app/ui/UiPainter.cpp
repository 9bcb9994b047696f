/*
 * Walks the widgets the UI system reports as visible and turns each into one WidgetPainter call,
 * chosen by the widget's type. Composite controls are painted from their root widget: the images
 * that make up a slider, toggle, button or text box are skipped on their own visit and serve only
 * as sources of colour or sprite. Layout rectangles have their origin at the bottom left, so they
 * are flipped first into the frame that Dear ImGui and the pointer share.
 */
#include "app/ui/UiPainter.h"

#include <imgui.h>

#include <cmath>

#include "app/ui/WidgetPainter.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {

// The flip swaps the roles of min and max: on a screen 600 high, y from 100 to 150 becomes 450 to
// 500.
Box boxOf(const Rect& r, int screenHeight) {
    const float h = float(screenHeight);
    return {{r.min.x, h - r.max.y}, {r.max.x, h - r.min.y}};
}

// The nearest object at or above `o` carrying a component of type T.
template <class T>
T* controlAbove(const GameObject& o) {
    // The search starts at `o` itself, so a control's own object counts as well as its
    // descendants.
    for (const GameObject* p = &o; p; p = p->parent())
        if (T* t = p->getComponent<T>()) return t;
    return nullptr;
}

// A missing child, an inactive one and one without an Image all give the fallback.
Color imageColorAt(const GameObject& o, const char* path, Color fallback) {
    const GameObject* child = o.findChild(path);
    const Image* img = child && child->activeInHierarchy() ? child->getComponent<Image>() : nullptr;
    return img ? img->color : fallback;
}

// The colour of the picture on the first child of `path`, whatever that child is called (a slider's
// handle carries the name of the field it is wired to).
Color firstChildImageColor(const GameObject& o, const char* path, Color fallback) {
    const GameObject* area = o.findChild(path);
    if (!area || area->children().empty()) return fallback;
    const GameObject* child = area->children().front();
    const Image* img = child->activeInHierarchy() ? child->getComponent<Image>() : nullptr;
    return img ? img->color : fallback;
}

void alignmentOf(TextAlignment a, Align& horizontal, Align& vertical) {
    // Relies on TextAlignment numbering a three by three grid row by row: value 5 gives 5 % 3 = 2,
    // End, and 5 / 3 = 1, Center.
    const int i = int(a);
    horizontal = Align(i % 3);
    vertical = Align(i / 3);
}

}  // namespace

void UiPainter::paint(Engine& engine, ImDrawList* list, int screenHeight, const PointerState& pointer,
                      double time) {
    // Fetched anew on each call, since sprite() looks names up through it and the engine may have
    // no store.
    pictures_ = engine.system<PictureStore>();
    // Runs before anything is painted, so a texture put into this frame's list is not freed until
    // a later paint. It also precedes the early return, so pictures are released even without a UI
    // system.
    sprites_.releasePicturesNotIn(pictures_);
    UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return;
    WidgetPainter painter(list, font_);
    // The caret shows for the first 0.55 of every second: at 12.3 it is on, at 12.7 off.
    const bool caretOn = std::fmod(time, 1.0) < 0.55;

    ui->forEachVisibleClipped([&](Widget& widget, const Rect& rect, const Rect& clipRect) {
        const Box box = boxOf(rect, screenHeight);
        const GameObject& o = widget.gameObject();
        // Whatever lies in a scroll view shows only inside it.
        const Box clip = boxOf(clipRect, screenHeight);
        // The last argument intersects this clip with the one already on the list, so it can only
        // narrow it.
        list->PushClipRect(ImVec2(clip.min.x, clip.min.y), ImVec2(clip.max.x, clip.max.y), true);
        // The image and text branches return early; the destructor pops the clip on those paths
        // too, keeping pushes and pops paired.
        struct PopClip {
            ImDrawList* list;
            ~PopClip() { list->PopClipRect(); }
        } popClip{list};
        if (auto* image = dynamic_cast<Image*>(&widget)) {
            // A button's own picture is its face; the parts of sliders, toggles and text boxes are drawn
            // by those controls in the game's look.
            if (o.getComponent<Button>() || controlAbove<Slider>(o) || controlAbove<Toggle>(o) ||
                o.getComponent<InputField>())
                return;
            painter.image(box, sprite(image->sprite), image->color);
        } else if (auto* text = dynamic_cast<Text*>(&widget)) {
            // Texts under a text box stand in for it while it is empty (a placeholder).
            if (const InputField* field = controlAbove<InputField>(o); field && !field->text().empty())
                return;
            Align h, v;
            alignmentOf(text->alignment, h, v);
            // The font follows the object's vertical scale, and abs keeps a mirrored object's size
            // positive: size 20 at scale -1.5 is drawn at 30 pixels.
            const float pixels = text->fontSize * std::abs(RectTransform::frameOf(o).scale.y);
            // A button's caption greys with its button.
            Color color = text->color;
            // `color` is a copy, so the fading does not build up in the widget from frame to
            // frame.
            if (const Button* owner = controlAbove<Button>(o); owner && !owner->interactable())
                color.w *= WidgetPainter::kDisabledAlpha;
            painter.text(box, text->text, pixels, color, h, v);
        } else if (auto* button = dynamic_cast<Button*>(&widget)) {
            // This is the image skipped in the first branch; a button without one gets the plain
            // default face.
            const Image* face = o.getComponent<Image>();
            // The minimum edges count as inside and the maximum edges do not, so two buttons
            // sharing an edge never both look pressed.
            const bool pressed = button->interactable() && pointer.down && pointer.position.x >= box.min.x &&
                                 pointer.position.x < box.max.x && pointer.position.y >= box.min.y &&
                                 pointer.position.y < box.max.y;
            painter.button(box, face ? sprite(face->sprite) : nullptr,
                           face ? face->color : WidgetPainter::kButtonFace, button->interactable(), pressed);
        } else if (auto* slider = dynamic_cast<Slider*>(&widget)) {
            // The four directions split into an axis and a sense along it: TopToBottom is both
            // vertical and reversed, BottomToTop only vertical.
            const SliderDirection d = slider->direction;
            const bool vertical = d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom;
            const bool reversed = d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
            // The child paths must match the names in the slider's hierarchy; a renamed child
            // silently falls back to the default colour.
            painter.slider(box, slider->normalizedValue(), vertical, reversed,
                           imageColorAt(o, "Background", {0.82f, 0.84f, 0.87f, 1}),
                           imageColorAt(o, "Fill Area/Fill", WidgetPainter::kAccent), slider->interactable(),
                           firstChildImageColor(o, "Handle Slide Area", {1, 1, 1, 1}));
        } else if (auto* toggle = dynamic_cast<Toggle*>(&widget)) {
            painter.toggle(box, toggle->isOn(),
                           imageColorAt(o, "Background/Checkmark", WidgetPainter::kAccent),
                           toggle->interactable());
        } else if (auto* field = dynamic_cast<InputField*>(&widget)) {
            painter.inputField(box, field->text(), field->isFocused(), field->interactable(), caretOn);
        } else if (auto* stick = dynamic_cast<Joystick*>(&widget)) {
            painter.joystick(box, stick->direction());
        } else if (auto* view = dynamic_cast<ScrollView*>(&widget)) {
            // A list with no room to scroll gets no bar.
            if (view->maxOffset() > 0) painter.scrollBar(box, view->visibleStart(), view->visibleShare());
        }
    });
}

}  // namespace rubble
