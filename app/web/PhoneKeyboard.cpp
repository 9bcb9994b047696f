#include "app/web/PhoneKeyboard.h"

#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiSystem.h"

namespace rubble {

namespace {
Engine* gEngine = nullptr;
}  // namespace

void PhoneKeyboard::attach(Engine& engine) {
    gEngine = &engine;
}

}  // namespace rubble

// Whether a press at (x, y), in canvas pixels from the top left, would land on a text field that takes
// typing: the page asks from inside the touch's own handler, where a phone lets it open the keyboard.
extern "C" EMSCRIPTEN_KEEPALIVE int rubble_text_field_at(double x, double y) {
    rubble::UiSystem* ui = rubble::gEngine ? rubble::gEngine->system<rubble::UiSystem>() : nullptr;
    if (!ui) return 0;
    const rubble::Vec2 point(float(x), float(double(rubble::gEngine->screenHeight()) - y));
    const auto* field = dynamic_cast<rubble::InputField*>(ui->pressTargetAt(point));
    return field && field->operable() ? 1 : 0;
}

// Whether a text field is being edited: polled by the page on every animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE int rubble_text_field_focused() {
    rubble::UiSystem* ui = rubble::gEngine ? rubble::gEngine->system<rubble::UiSystem>() : nullptr;
    const rubble::InputField* field = ui ? ui->focusedField() : nullptr;
    return field && field->isActiveAndEnabled() ? 1 : 0;
}

// Text typed into the page's input (UTF-8), for the field being edited at the next frame.
extern "C" EMSCRIPTEN_KEEPALIVE void rubble_type_text(const char* utf8) {
    if (rubble::gEngine && utf8) rubble::Input::of(*rubble::gEngine).typeText(utf8);
}

// A key pressed in the page's input: 0 Backspace, 1 Enter.
extern "C" EMSCRIPTEN_KEEPALIVE void rubble_press_key(int key) {
    if (!rubble::gEngine || (key != 0 && key != 1)) return;
    rubble::Input::of(*rubble::gEngine).pressKey(key == 0 ? rubble::Key::Backspace : rubble::Key::Enter);
}
