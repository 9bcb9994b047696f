/*
 * Keeps at most one page of the sheet active, chosen by the index in shown_. A tab press changes
 * that index through show, and follow applies it to the strip, the pages and the tab colours.
 * Because follow also runs on each update, the sheet reacts to the selection bar without being
 * told.
 */
#include "game/Scripts/LevelEditor/EditorSheet.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace rubble {

namespace {

void setActive(GameObject* o, bool active) {
    // Called on each update through follow, so the state is set only when it differs.
    if (o && o->activeSelf() != active) o->setActive(active);
}

}  // namespace

void EditorSheet::Start() {
    for (int i = 0; i < int(pages.size()); ++i)
        if (Button* tab = pages[i].tab.get())
            tab->onClick.addListener([self = Ref<EditorSheet>(this), i] {
                if (self) self->show(i);
            });
    follow();
}

void EditorSheet::show(int index) {
    if (index < 0 || index >= int(pages.size())) return;
    shown_ = index;
    follow();
}

void EditorSheet::follow() {
    const GameObject* bar = selectionBar.get();
    // A sheet with no selection bar assigned counts as open.
    const bool open = !(bar && bar->activeSelf());
    setActive(tabStrip.get(), open);
    for (int i = 0; i < int(pages.size()); ++i) {
        setActive(pages[i].content.get(), open && i == shown_);
        // The shown page's tab lit, the others dimmed.
        if (Button* tab = pages[i].tab.get())
            if (Image* face = tab->gameObject().getComponent<Image>())
                face->color = i == shown_ ? shownTabColor : idleTabColor;
    }
}

void EditorSheet::dumpFields(nlohmann::json& out) const {
    out["shown"] = shown_;
}

}  // namespace rubble
