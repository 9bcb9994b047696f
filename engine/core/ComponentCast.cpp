/*
 * Stores cast answers by class, doubling the table and refilling it before it gets more than half
 * full.
 */
#include "engine/core/ComponentCast.h"

namespace rubble::detail {

void CastTable::add(const std::type_info* type, Answer answer) {
    // With 16 entries the ninth add grows the table, since 9 * 2 > 16.
    if ((used_ + 1) * 2 > entries_.size()) {
        std::vector<Entry> old(entries_.size() * 2);
        old.swap(entries_);
        mask_ = entries_.size() - 1;
        used_ = 0;
        for (const Entry& e : old)
            if (e.type) add(e.type, e.answer);
    }
    std::size_t i = probeStart(type);
    while (entries_[i].type && entries_[i].type != type) i = (i + 1) & mask_;
    if (!entries_[i].type) ++used_;
    entries_[i] = {type, answer};
}

}  // namespace rubble::detail
