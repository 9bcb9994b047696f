#pragma once
// Wires the buttons of a screen to a component's operations by the buttons' names, so that a screen is laid
// out in one place and bound in another, and scenario scripts can name the buttons by their operation.
#include "engine/core/GameObject.h"
#include "engine/core/ObjectRef.h"
#include "engine/ui/Button.h"

namespace rubble::widgets {

// A button named `name` calls `operation` on the component.
template <class T>
struct ButtonBinding {
    const char* name;
    void (T::*operation)();
};

// Every button under `root` (itself included) that is named in `bindings` calls its operation on `target`
// for as long as `target` exists.
template <class T, std::size_t N>
void bindButtonsByName(GameObject& root, T& target, const ButtonBinding<T> (&bindings)[N]) {
    for (const ButtonBinding<T>& b : bindings)
        if (root.name() == b.name)
            if (Button* button = root.getComponent<Button>())
                button->onClick.addListener([ref = Ref<T>(&target), operation = b.operation] {
                    if (T* t = ref.get()) (t->*operation)();
                });
    for (GameObject* child : root.children()) bindButtonsByName(*child, target, bindings);
}

}  // namespace rubble::widgets
