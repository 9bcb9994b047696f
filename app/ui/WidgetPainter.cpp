/*
 * Draws the look of each control as rectangles, circles, lines and text added to a Dear ImGui draw
 * list, in pixels with y growing downwards. Sizes are mostly fractions of the widget's box, many
 * with a lower limit in pixels so that small controls stay readable. Later shapes cover earlier
 * ones, so shadows, tracks and backgrounds have to be added first. Values and states arrive as
 * arguments, and nothing is remembered from one call to the next.
 */
#include "app/ui/WidgetPainter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <vector>

namespace rubble {

namespace {

// `alphaScale` dims a shape without touching the caller's colour: alpha 0.9 scaled by 0.5 is drawn
// at 0.45.
ImU32 colorOf(Color c, float alphaScale = 1) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w * alphaScale, 0.0f, 1.0f)));
}
ImVec2 im(Vec2 v) {
    return ImVec2(v.x, v.y);
}
Color shade(Color c, float factor) {
    return {c.x * factor, c.y * factor, c.z * factor, c.w};
}
float roundingFor(const Box& b, float share) {
    return std::min(b.width(), b.height()) * share;
}

}  // namespace

void WidgetPainter::image(const Box& box, const SpriteTexture* sprite, Color tint) {
    if (sprite) {
        list_->AddImage(ImTextureID(intptr_t(sprite->texture)), im(box.min), im(box.max), ImVec2(0, 0),
                        ImVec2(1, 1), colorOf(tint));
        return;
    }
    // Without a picture the tint fills a rounded box. The radius stops at 16, so a 200 by 200 box
    // does not get the 40 its share would give.
    list_->AddRectFilled(im(box.min), im(box.max), colorOf(tint), std::min(roundingFor(box, 0.2f), 16.0f));
}

void WidgetPainter::text(const Box& box, const std::string& text, float pixelSize, Color color,
                         Align horizontal, Align vertical) {
    if (text.empty() || pixelSize < 1) return;
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    // Word wrapping takes a scale relative to the font's loaded size, whereas measuring and
    // drawing take pixels. Text of 24 pixels from a font loaded at 48 has scale 0.5.
    const float scale = pixelSize / font->FontSize;
    // Lines: the text's own breaks, then word wrap at the box's width.
    std::vector<std::pair<const char*, const char*>> lines;
    // The line list holds pointers into `text`, not copies, so the string must stay unchanged
    // until the last line is drawn.
    const char* const begin = text.c_str();
    const char* const end = begin + text.size();
    for (const char* s = begin;;) {
        const char* lineEnd = std::find(s, end, '\n');
        const char* p = s;
        // The body runs at least once, so an empty line still gets an entry and its height: `a`, a
        // blank line and `b` make three lines.
        do {
            const char* wrap =
                box.width() > 0 ? font->CalcWordWrapPositionA(scale, p, lineEnd, box.width()) : lineEnd;
            // The step forward also guarantees progress; with `wrap` equal to `p` the loop would
            // never end.
            if (wrap == p && p < lineEnd) wrap = p + 1;  // a glyph wider than the box still shows
            lines.emplace_back(p, wrap);
            // Blanks at the break are skipped so that a wrapped line does not start indented.
            p = wrap;
            while (p < lineEnd && *p == ' ') ++p;
        } while (p < lineEnd);
        if (lineEnd == end) break;
        s = lineEnd + 1;
    }
    const float lineHeight = pixelSize * 1.15f;
    const float total = lineHeight * float(lines.size());
    float y = box.min.y;
    // A block taller than the box spills out equally at top and bottom when centred.
    if (vertical == Align::Center) y = box.center().y - total * 0.5f;
    if (vertical == Align::End) y = box.max.y - total;
    for (auto [from, to] : lines) {
        // Width is measured line by line, so each line is centred or right-aligned on its own.
        float w = font->CalcTextSizeA(pixelSize, FLT_MAX, 0, from, to).x;
        float x = box.min.x;
        if (horizontal == Align::Center) x = box.center().x - w * 0.5f;
        if (horizontal == Align::End) x = box.max.x - w;
        list_->AddText(font, pixelSize, ImVec2(x, y + (lineHeight - pixelSize) * 0.5f), colorOf(color), from,
                       to);
        y += lineHeight;
    }
}

void WidgetPainter::button(const Box& box, const SpriteTexture* sprite, Color face, bool interactable,
                           bool pressed) {
    const float alpha = interactable ? 1.0f : kDisabledAlpha;
    // A pressed face moves down by 3% of its height but at least 2 pixels: 3 for a height of 100,
    // 2 for a height of 50.
    const float sink = pressed ? std::max(2.0f, box.height() * 0.03f) : 0.0f;
    Box b{box.min + Vec2(0, sink), box.max + Vec2(0, sink)};
    Color c = pressed ? shade(face, 0.82f) : face;
    // The dimming goes into `c` itself, so the shadow below, which uses `c.w`, fades along with
    // the face.
    c.w *= alpha;
    if (sprite) {
        list_->AddImage(ImTextureID(intptr_t(sprite->texture)), im(b.min), im(b.max), ImVec2(0, 0),
                        ImVec2(1, 1), colorOf(c));
        return;
    }
    const float r = roundingFor(box, 0.3f);
    // A soft drop shadow under a raised face.
    const float lift = std::max(2.0f, box.height() * 0.05f);
    if (!pressed)
        list_->AddRectFilled(im(b.min + Vec2(0, lift)), im(b.max + Vec2(0, lift)),
                             colorOf({0, 0, 0, 0.25f * c.w}), r);
    list_->AddRectFilled(im(b.min), im(b.max), colorOf(c), r);
}

void WidgetPainter::slider(const Box& box, float fraction, bool vertical, bool reversed, Color track,
                           Color fill, bool interactable, Color knobColor) {
    const float alpha = interactable ? 1.0f : kDisabledAlpha;
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    const float across = vertical ? box.width() : box.height();
    const float thickness = std::max(8.0f, across * 0.4f);
    // A horizontal slider of 300 by 40 gets a bar 16 thick and a knob of radius 20. The knob's
    // centre runs from 20 to 280 across the box, so a fraction of 0.25 puts it at 85.
    const float knobRadius = std::max(10.0f, across * 0.5f);
    const Vec2 c = box.center();
    // The track runs between the knob's centre positions at both ends.
    Vec2 start, finish;
    if (vertical) {
        // Since y grows downwards, the low end of a vertical slider is at `max.y`.
        start = {c.x, box.max.y - knobRadius};
        finish = {c.x, box.min.y + knobRadius};
    } else {
        start = {box.min.x + knobRadius, c.y};
        finish = {box.max.x - knobRadius, c.y};
    }
    // Swapping the ends is enough to reverse the slider, because both knob and fill are measured
    // from `start`.
    if (reversed) std::swap(start, finish);
    const Vec2 knob = start + (finish - start) * fraction;
    const Vec2 half = vertical ? Vec2(thickness * 0.5f, 0) : Vec2(0, thickness * 0.5f);
    // `a` and `b` may come in either order, so the corners are sorted first. The bar then reaches
    // half a thickness past both points, which centres its round caps on them.
    auto bar = [&](Vec2 a, Vec2 b, Color col) {
        Vec2 lo = glm::min(a, b) - half - (vertical ? Vec2(0, thickness * 0.5f) : Vec2(thickness * 0.5f, 0));
        Vec2 hi = glm::max(a, b) + half + (vertical ? Vec2(0, thickness * 0.5f) : Vec2(thickness * 0.5f, 0));
        list_->AddRectFilled(im(lo), im(hi), colorOf(col, alpha), thickness * 0.5f);
    };
    bar(start, finish, track);
    bar(start, knob, fill);
    list_->AddCircleFilled(im(knob + Vec2(0, 2)), knobRadius, colorOf({0, 0, 0, 0.25f}, alpha), 32);
    list_->AddCircleFilled(im(knob), knobRadius, colorOf(knobColor, alpha), 32);
    list_->AddCircle(im(knob), knobRadius, colorOf(shade(fill, 0.8f), alpha), 32,
                     std::max(2.0f, knobRadius * 0.12f));
}

void WidgetPainter::toggle(const Box& box, bool on, Color accent, bool interactable) {
    const float alpha = interactable ? 1.0f : kDisabledAlpha;
    // A rounded check box as tall as the widget, at its left; the label is a text beside it.
    const float side = std::min(box.width(), box.height());
    // The check box is a square of the shorter side, centred vertically: in a box of 200 by 40 it
    // covers the leftmost 40 pixels.
    Box b{{box.min.x, box.center().y - side * 0.5f}, {box.min.x + side, box.center().y + side * 0.5f}};
    const float r = side * 0.25f;
    if (on) {
        list_->AddRectFilled(im(b.min), im(b.max), colorOf(accent, alpha), r);
        // The tick's corners are fractions of the side; for a side of 50 they are (12, 26), (21.5,
        // 36) and (39, 15).
        const Vec2 p0 = b.min + Vec2(side * 0.24f, side * 0.52f),
                   p1 = b.min + Vec2(side * 0.43f, side * 0.72f),
                   p2 = b.min + Vec2(side * 0.78f, side * 0.3f);
        const ImVec2 tick[] = {im(p0), im(p1), im(p2)};
        list_->AddPolyline(tick, 3, colorOf({1, 1, 1, 1}, alpha), 0, std::max(2.0f, side * 0.12f));
    } else {
        list_->AddRectFilled(im(b.min), im(b.max), colorOf({1, 1, 1, 0.9f}, alpha), r);
        list_->AddRect(im(b.min), im(b.max), colorOf({0.55f, 0.58f, 0.62f, 1}, alpha), r, 0,
                       std::max(2.0f, side * 0.08f));
    }
}

void WidgetPainter::inputField(const Box& box, const std::string& text, bool focused, bool interactable,
                               bool caretVisible) {
    const float alpha = interactable ? 1.0f : kDisabledAlpha;
    const float r = roundingFor(box, 0.25f);
    list_->AddRectFilled(im(box.min), im(box.max), colorOf({1, 1, 1, 0.95f}, alpha), r);
    list_->AddRect(im(box.min), im(box.max), colorOf(focused ? kAccent : Color{0.7f, 0.72f, 0.75f, 1}, alpha),
                   r, 0, std::max(2.0f, box.height() * (focused ? 0.06f : 0.04f)));
    const float size = box.height() * 0.5f;
    const float pad = box.height() * 0.25f;
    Box inner{box.min + Vec2(pad, 0), box.max - Vec2(pad, 0)};
    // Text wider than the box starts left of it, and this clip hides the part that sticks out.
    list_->PushClipRect(im(box.min), im(box.max), true);
    ImFont* font = font_ ? font_ : ImGui::GetFont();
    // Long text keeps its end (where the player types) in view.
    float w = font->CalcTextSizeA(size, FLT_MAX, 0, text.c_str()).x;
    // In a box 300 wide and 40 high the size is 20 and the inner edges are 10 and 290. Text 100
    // wide starts at 10; text 400 wide starts at -114 and ends at 286, leaving 4 pixels for the
    // caret.
    float x = std::min(inner.min.x, inner.max.x - w - size * 0.2f);
    list_->AddText(font, size, ImVec2(x, box.center().y - size * 0.5f),
                   colorOf({0.12f, 0.12f, 0.14f, 1}, alpha), text.c_str());
    if (focused && caretVisible) {
        float cx = x + w + size * 0.05f;
        list_->AddLine(ImVec2(cx, box.center().y - size * 0.55f), ImVec2(cx, box.center().y + size * 0.55f),
                       colorOf(kAccent), std::max(2.0f, size * 0.08f));
    }
    list_->PopClipRect();
}

void WidgetPainter::joystick(const Box& box, Vec2 axes) {
    const float radius = std::min(box.width(), box.height()) * 0.5f;
    const float knobRadius = radius * 0.42f;
    const Vec2 c = box.center();
    list_->AddCircleFilled(im(c), radius, colorOf({1, 1, 1, 0.18f}), 48);
    list_->AddCircle(im(c), radius - 2, colorOf({1, 1, 1, 0.7f}), 48, std::max(3.0f, radius * 0.06f));
    // Only tilts longer than 1 are shortened, so a half tilt still shows as half and a zero vector
    // is never normalized. The knob travels at most `radius - knobRadius`, which keeps it inside
    // the ring: 58 pixels for a radius of 100.
    Vec2 a = glm::length(axes) > 1 ? glm::normalize(axes) : axes;
    // Screen y grows downwards here; the joystick's vertical axis points up.
    Vec2 knob = c + Vec2(a.x, -a.y) * (radius - knobRadius);
    list_->AddCircleFilled(im(knob + Vec2(0, 3)), knobRadius, colorOf({0, 0, 0, 0.3f}), 40);
    list_->AddCircleFilled(im(knob), knobRadius, colorOf({0.96f, 0.96f, 0.97f, 0.95f}), 40);
}

void WidgetPainter::scrollBar(const Box& box, float start, float share) {
    const float width = std::clamp(box.width() * 0.012f, 6.0f, 14.0f);
    const float inset = width * 0.6f;
    const Box track{{box.max.x - inset - width, box.min.y + inset}, {box.max.x - inset, box.max.y - inset}};
    // `start` has to be clamped first, because the limit for `share` is computed from it.
    start = std::clamp(start, 0.0f, 1.0f);
    share = std::clamp(share, 0.0f, 1.0f - start);
    // A thumb stays big enough to see and to aim at, however long the list.
    const float length = std::max(track.height() * share, width * 3);
    // `start` runs from 0 to `1 - share`, so it is rescaled to the travel left by the possibly
    // enlarged thumb. On a track 400 high and 10 wide, a share of 0.05 gives a thumb of 30 instead
    // of 20, and a start of 0.475 puts it half way, 185 down. A share of 1 would divide by zero,
    // so it stays at the top.
    const float top = track.min.y + (track.height() - length) * (share < 1 ? start / (1 - share) : 0);
    list_->AddRectFilled(im(track.min), im(track.max), colorOf({1, 1, 1, 0.18f}), width * 0.5f);
    list_->AddRectFilled(ImVec2(track.min.x, top), ImVec2(track.max.x, top + length),
                         colorOf({1, 1, 1, 0.75f}), width * 0.5f);
}

}  // namespace rubble
