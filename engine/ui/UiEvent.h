#pragma once
// A widget event: a list of listeners run at once, in the order they were added, when the event is raised.
#include <functional>
#include <utility>
#include <vector>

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

}  // namespace rubble
