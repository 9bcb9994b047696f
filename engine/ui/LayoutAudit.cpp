/*
 * Checks a UI's visible widgets for small text and targets, clipped text, content beyond the safe
 * area and overlapping controls, and returns the breaches with the smallest sizes met. One walk
 * over the widgets judges texts on the spot and gathers the controls a press can reach; a second
 * pass then compares those controls in pairs. Lengths are compared in screen pixels, while the
 * rules and the results are in dp, so dpScale converts on the way in and out.
 */
#include "engine/ui/LayoutAudit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {

// Half a pixel either way is rounding, not a broken rule.
constexpr float kSlack = 0.5f;

Rect intersect(const Rect& a, const Rect& b) {
    const Vec2 lo = glm::max(a.min, b.min);
    // Rectangles that do not meet give a zero size at lo, so width and height never turn negative
    // and callers can test them directly.
    return Rect{lo, glm::max(lo, glm::min(a.max, b.max))};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// Strict: an object is not its own ancestor, so the overlap pass tests for the same object
// separately.
bool isAncestor(const GameObject& a, const GameObject& b) {
    for (const GameObject* p = b.parent(); p; p = p->parent())
        if (p == &a) return true;
    return false;
}

std::string dp(float pixels, float dpScale) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", pixels / dpScale);
    return buf;
}

// How many lines a text takes in a box `width` pixels wide, wrapped at spaces as the painter wraps it;
// `widestWord` gets the widest single word, which no wrap can fit.
int wrappedLines(std::string_view text, float pixelSize, float width, const TextWidth& measure,
                 float& widestWord) {
    int lines = 0;
    widestWord = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        std::string current;
        int inLine = 1;
        std::size_t p = 0;
        // The <= lets an empty line run once with an empty word, so blank lines count; at the last
        // word p becomes size + 1 and the loop ends.
        while (p <= line.size()) {
            const std::size_t space = std::min(line.find(' ', p), line.size());
            const std::string_view word = line.substr(p, space - p);
            widestWord = std::max(widestWord, measure(word, pixelSize));
            const std::string tried = current.empty() ? std::string(word) : current + " " + std::string(word);
            // A word too wide for the box stays alone on its line instead of opening another;
            // widestWord reports it. If words of 60, 30 and 50 with spaces of 5 go into a width of
            // 100, the first two take 95, the third would make 150, and the result is 2 lines.
            if (!current.empty() && measure(tried, pixelSize) > width + kSlack) {
                ++inLine;
                current = std::string(word);
            } else {
                current = tried;
            }
            p = space + 1;
        }
        lines += inLine;
        if (end >= text.size()) break;
        start = end + 1;
    }
    return lines;
}

// The widget pointer is borrowed and used only within one auditLayout call.
struct Control {
    Widget* widget;
    Rect touch;  // clipped to the screen and any scroll view
};

}  // namespace

LayoutAuditResult auditLayout(const Engine& engine, const TextWidth& textWidth, LayoutAuditRules rules) {
    LayoutAuditResult out;
    const UiSystem* ui = engine.system<UiSystem>();
    if (!ui) return out;
    const float dpScale = engine.dpScale();
    const Rect screen{{0, 0}, {float(engine.screenWidth()), float(engine.screenHeight())}};
    const Rect safe = Canvas::safeArea(engine);
    // A start value above real sizes for the running minimums; the end of the function turns it
    // into 0 when nothing was counted.
    out.smallestTargetDp = out.smallestTextDp = 1e9f;
    auto problem = [&](const char* rule, const GameObject& o, std::string detail) {
        out.problems.push_back({rule, o.path(), std::move(detail)});
    };

    std::vector<Control> controls;
    ui->forEachVisibleClipped([&](Widget& w, const Rect& rect, const Rect& clip) {
        const GameObject& o = w.gameObject();
        const Rect shown = intersect(rect, clip);
        // Wholly off the screen (the next page of a paged grid) is not shown: only a widget cut by the
        // screen's edge breaks the rule.
        if (intersect(shown, screen).empty()) return;
        if (auto* text = dynamic_cast<Text*>(&w)) {
            if (text->text.empty() || text->color.w <= 0) return;
            if (const InputField* field = o.parent() ? o.parent()->getComponent<InputField>() : nullptr;
                field && !field->text().empty())
                return;  // a placeholder hidden behind what was typed
            ++out.texts;
            // The size on screen, with the frame's scale applied; abs keeps a mirrored, negative
            // scale from giving a negative size.
            const float pixels = text->fontSize * std::abs(RectTransform::frameOf(o).scale.y);
            out.smallestTextDp = std::min(out.smallestTextDp, pixels / dpScale);
            if (pixels < rules.minTextDp * dpScale - kSlack)
                problem("small text", o, dp(pixels, dpScale) + " dp");
            float widestWord = 0;
            const int lines = wrappedLines(text->text, pixels, rect.width(), textWidth, widestWord);
            // Each line is taken as 1.15 font sizes high: two lines at 20 pixels need 46, so a box
            // 45.5 high passes within the slack and one 44 high is reported.
            const float height = float(lines) * pixels * 1.15f;
            if (widestWord > rect.width() + kSlack || height > rect.height() + 2 * kSlack)
                problem("clipped", o,
                        "'" + text->text.substr(0, 40) + "' needs " +
                            dp(std::max(widestWord, rect.width()), dpScale) + "x" + dp(height, dpScale) +
                            " dp in " + dp(rect.width(), dpScale) + "x" + dp(rect.height(), dpScale));
            // Tests the shown part, so text scrolled out of its clip is not held against the safe
            // area.
            if (!inside(shown, safe)) problem("outside", o, "text beyond the safe area");
            return;
        }
        if (!w.handlesPointer() || !w.raycastTarget || dynamic_cast<ScrollView*>(&w)) return;
        // A control that a veil or a dialog covers cannot be reached now: it is not this layout's. One
        // that a press reaches anywhere (its centre or a quarter in from its corners) is.
        bool reachable = false;
        for (Vec2 at : {Vec2(0.5f, 0.5f), Vec2(0.25f, 0.25f), Vec2(0.75f, 0.25f), Vec2(0.25f, 0.75f),
                        Vec2(0.75f, 0.75f)})
            reachable = reachable || ui->pressTargetAt(shown.min + shown.size() * at) == &w;
        // Leaves before the control is counted, so a covered one affects neither the smallest
        // target nor the overlaps.
        if (!reachable) return;
        ++out.controls;
        // The touch area can differ from the drawn rectangle, so it is cut by the clip and the
        // screen itself: a half-scrolled control is measured by what is left to press.
        const Rect touch = intersect(intersect(UiSystem::touchArea(engine, w, rect), clip), screen);
        const float least = std::min(touch.width(), touch.height());
        out.smallestTargetDp = std::min(out.smallestTargetDp, least / dpScale);
        // With a minimum of 48 dp at dpScale 3 the limit is 143.5 pixels: 143.5 passes, 143 is
        // reported.
        if (least < rules.minTargetDp * dpScale - kSlack)
            problem("small target", o,
                    dp(touch.width(), dpScale) + "x" + dp(touch.height(), dpScale) + " dp");
        if (!inside(shown, safe)) problem("outside", o, "beyond the safe area");
        controls.push_back({&w, touch});
    });
    // Starting j after i visits each pair once, and the problem is filed under the control met
    // first.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const GameObject& a = controls[i].widget->gameObject();
            const GameObject& b = controls[j].widget->gameObject();
            // A control nested in another, or two widgets on one object, share their area by
            // structure, so that is no overlap.
            if (&a == &b || isAncestor(a, b) || isAncestor(b, a)) continue;
            const Rect both = intersect(controls[i].touch, controls[j].touch);
            // Both sides must exceed the slack, so neighbours that merely touch along an edge
            // pass.
            if (both.width() > kSlack && both.height() > kSlack)
                problem("overlap", a,
                        "with " + b.path() + " by " + dp(both.width(), dpScale) + "x" +
                            dp(both.height(), dpScale) + " dp");
        }
    if (out.controls == 0) out.smallestTargetDp = 0;
    if (out.texts == 0) out.smallestTextDp = 0;
    return out;
}

}  // namespace rubble
