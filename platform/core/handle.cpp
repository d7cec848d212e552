/*
 * Hands out slots for engine objects, most recently freed first; a release advances the
 * generation, so handles from the slot's earlier use read as empty.
 */
#include "platform/core/handle.h"

namespace lumivar {

HandleSlot* HandleTable::Acquire(void* target) {
    HandleSlot* slot;
    if (free_.empty()) {
        slot = &slots_.emplace_back();
    } else {
        slot = free_.back();
        free_.pop_back();
    }
    slot->target = target;
    return slot;
}

void HandleTable::Release(HandleSlot* slot) {
    slot->target = nullptr;
    ++slot->generation;
    free_.push_back(slot);
}

}  // namespace lumivar
