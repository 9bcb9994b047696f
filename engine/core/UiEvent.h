#pragma once
// A widget event: a list of listeners run at once, in the order they were added, when the event is raised.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/ObjectRef.h"

namespace rubble {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Runs every listener now. A listener may raise other events (they run nested inside this call) or
    // change this event's listeners; the call walks the list as it stood when it began.
    void invoke(Args... args) const {
        const std::vector<Listener> snapshot = listeners_;
        for (const Listener& listener : snapshot) listener(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

// A listener that runs `operation` on `component` while the component exists and does nothing once it is
// gone: widgets, dialogs and services often outlive the components that listen to them.
//     button->onClick.addListener(listenWhileAlive(this, &LevelRow::playLevel));
template <class T, class... Args>
std::function<void(Args...)> listenWhileAlive(T* component, void (T::*operation)(Args...)) {
    return [target = Ref<T>(component), operation](Args... args) {
        if (T* alive = target.get()) (alive->*operation)(std::forward<Args>(args)...);
    };
}

}  // namespace rubble
