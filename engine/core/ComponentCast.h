#pragma once
// Asking whether a component is a T, remembered per concrete class. A dynamic_cast that fails compares
// type names letter by letter, and lookups by type (getComponent) run for every piece of a level and many
// times a frame; after the first ask for a class, the answer is one probe of a small table.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"

namespace rubble::detail {

// For one target type: which concrete classes, known by their type_info, are one. Open addressing on the
// type_info's address, kept at most half full. Main thread only, as every component lookup is.
class CastTable {
  public:
    enum class Answer : uint8_t { Unknown, Yes, No };

    Answer find(const std::type_info* type) const {
        for (std::size_t i = probeStart(type);; i = (i + 1) & mask_) {
            const Entry& e = entries_[i];
            if (e.type == type) return e.answer;
            if (!e.type) return Answer::Unknown;
        }
    }
    void add(const std::type_info* type, Answer answer);

  private:
    struct Entry {
        const std::type_info* type = nullptr;
        Answer answer = Answer::Unknown;
    };
    std::size_t probeStart(const std::type_info* type) const {
        // Fibonacci hashing of the address; its low bits are alignment and say nothing.
        return std::size_t((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 40) & mask_;
    }
    std::vector<Entry> entries_ = std::vector<Entry>(16);
    std::size_t mask_ = 15;
    std::size_t used_ = 0;
};

// The component as a T, or null; the same answer as dynamic_cast.
template <class T>
T* componentAs(Component* c) {
    if constexpr (!std::is_base_of_v<Component, T>) {
        return dynamic_cast<T*>(c);  // an interface beside Component: no shortcut
    } else {
        if (!c) return nullptr;
        static CastTable table;
        const std::type_info* type = &typeid(*c);
        CastTable::Answer answer = table.find(type);
        if (answer == CastTable::Answer::Unknown) {
            answer = dynamic_cast<T*>(c) ? CastTable::Answer::Yes : CastTable::Answer::No;
            table.add(type, answer);
        }
        return answer == CastTable::Answer::Yes ? static_cast<T*>(c) : nullptr;
    }
}

template <class T>
const T* componentAs(const Component* c) {
    return componentAs<T>(const_cast<Component*>(c));
}

}  // namespace rubble::detail
