/*
 * Lets one dialog serve many callers: ShowDialog replaces the message and both callbacks before it
 * shows the dialog, and visibility is kept in the transform's scale alone.
 */
#include "game/Scripts/LevelEditor/EditorMenu/YesNoDialog.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace rubble {

void YesNoDialog::ShowDialog(const std::string& message, Callback onYes, Callback onNo) {
    if (Text* t = messageText.get()) t->text = message;
    if (Text* t = detailText.get()) t->text.clear();
    onYesAction = std::move(onYes);
    onNoAction = std::move(onNo);
    Show();
}

void YesNoDialog::Show() {
    transform().setLocalScale(Vec3(1, 1, 0));
}

void YesNoDialog::Hide() {
    transform().setLocalScale(Vec3(0, 0, 0));
}

bool YesNoDialog::isShown() const {
    const Vec3 s = transform().localScale();
    // The z scale is 0 both shown and hidden, so only x and y can tell.
    return s.x != 0 && s.y != 0;
}

void YesNoDialog::run(const Callback& callback) {
    if (!callback) return;
    // Assigning a new callback to the member while it runs would destroy the function being
    // executed.
    const Callback copy = callback;
    copy();
}

void YesNoDialog::dumpFields(nlohmann::json& out) const {
    out["shown"] = isShown();
    out["hasYesAction"] = bool(onYesAction);
    out["hasNoAction"] = bool(onNoAction);
}

}  // namespace rubble
