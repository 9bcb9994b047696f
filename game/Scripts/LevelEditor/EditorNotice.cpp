/*
 * Shows a message panel and hides it again after kShownSeconds, with each new message starting the
 * wait afresh.
 */
#include "game/Scripts/LevelEditor/EditorNotice.h"

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"

namespace rubble {

void EditorNotice::Start() {
    if (GameObject* p = panel.get()) p->setActive(false);
}

void EditorNotice::show(const std::string& message) {
    if (Text* t = text.get()) t->text = message;
    if (GameObject* p = panel.get()) p->setActive(true);
    // A wait left over from an earlier message would hide this one too soon.
    if (isRunning(hiding_)) stopCoroutine(hiding_);
    hiding_ = startCoroutine(hideLater());
}

Routine EditorNotice::hideLater() {
    co_await WaitForSecondsRealtime{kShownSeconds};
    if (GameObject* p = panel.get()) p->setActive(false);
}

}  // namespace rubble
