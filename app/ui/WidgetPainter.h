#pragma once
// The game's widget look drawn with Dear ImGui: large rounded buttons, thick slider tracks, check boxes,
// text boxes and joysticks, all sized from the widget's rectangle so they scale with the screen.
#include <string>

#include "app/ui/SpriteCache.h"
#include "engine/math/Math.h"

struct ImDrawList;
struct ImFont;

namespace rubble {

// A rectangle in Dear ImGui's frame: pixels, top-left origin.
struct Box {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    Vec2 center() const { return (min + max) * 0.5f; }
};

enum class Align { Start, Center, End };

class WidgetPainter {
  public:
    WidgetPainter(ImDrawList* list, ImFont* font) : list_(list), font_(font) {}

    // A picture stretched over the box and tinted; without a picture, a rounded shape of the tint.
    void image(const Box& box, const SpriteTexture* sprite, Color tint);
    // Text wrapped at the box's width and placed by the alignments.
    void text(const Box& box, const std::string& text, float pixelSize, Color color, Align horizontal,
              Align vertical);
    // A button face: its picture, or a rounded face of `face`; pressed buttons sink a little.
    void button(const Box& box, const SpriteTexture* sprite, Color face, bool interactable, bool pressed);
    // `fraction` of the track is filled from the start side; the knob is drawn in `knob`.
    void slider(const Box& box, float fraction, bool vertical, bool reversed, Color track, Color fill,
                bool interactable, Color knob = {1, 1, 1, 1});
    void toggle(const Box& box, bool on, Color accent, bool interactable);
    void inputField(const Box& box, const std::string& text, bool focused, bool interactable,
                    bool caretVisible);
    void joystick(const Box& box, Vec2 axes);
    // A slim bar along the box's right edge whose thumb shows the visible part of a scrolled list:
    // `start` and `share` are fractions of the list's height from its top.
    void scrollBar(const Box& box, float start, float share);

    static constexpr Color kAccent{0.25f, 0.62f, 0.95f, 1};
    static constexpr float kDisabledAlpha = 0.45f;  // a non-interactable control and its caption
    static constexpr Color kButtonFace{0.96f, 0.96f, 0.97f, 1};

  private:
    ImDrawList* list_;
    ImFont* font_;
};

}  // namespace rubble
