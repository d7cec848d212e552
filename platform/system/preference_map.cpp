/*
 * Keeps preferences in a dense vector and finds them through a separate table of slots holding
 * indices into it, probed one slot at a time from the key's hash. Lookup, insertion and erasure
 * share SlotOf, which needs a table with at least one free slot, so Find and Erase return early
 * when there are no entries and Insert grows the table before it probes. A pointer from Find is
 * good only until the next change to the set of keys.
 */
#include "platform/system/preference_map.h"

#include <algorithm>
#include <functional>

namespace lumivar {

namespace {

size_t HashOf(std::string_view key) { return std::hash<std::string_view> {}(key); }

}  // namespace

PreferenceMap::PreferenceMap(std::initializer_list<std::pair<std::string, PreferenceValue>> entries) {
    for (const auto& [key, value] : entries) Insert(key, value);
}

// The slot that holds `key`, or the empty slot where it would go. The table
// is never more than half full, so a probe always ends.
size_t PreferenceMap::SlotOf(std::string_view key, size_t hash) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const int32_t index = slots_[slot];
        if (index == kEmptySlot) return slot;
        const Entry& entry = entries_[static_cast<size_t>(index)];
        if (entry.hash == hash && entry.key == key) return slot;
    }
}

const PreferenceValue* PreferenceMap::Find(std::string_view key) const {
    if (entries_.empty()) return nullptr;
    const int32_t index = slots_[SlotOf(key, HashOf(key))];
    return index == kEmptySlot ? nullptr : &entries_[static_cast<size_t>(index)].value;
}

PreferenceValue* PreferenceMap::Find(std::string_view key) {
    return const_cast<PreferenceValue*>(std::as_const(*this).Find(key));
}

bool PreferenceMap::Insert(std::string key, const PreferenceValue& value) {
    // Counts the entry about to be added: with 16 slots the eighth still fits, since 2 * 8 is not
    // more than 16, and the ninth doubles the table to 32. Starting at 16 and doubling keeps the
    // size a power of two, which the masks rely on.
    if (2 * (entries_.size() + 1) > slots_.size()) Rebuild(std::max<size_t>(16, 2 * slots_.size()));
    const size_t hash = HashOf(key);
    const size_t slot = SlotOf(key, hash);
    if (slots_[slot] != kEmptySlot) return false;
    slots_[slot] = static_cast<int32_t>(entries_.size());
    entries_.push_back({std::move(key), value, hash});
    return true;
}

bool PreferenceMap::Erase(std::string_view key) {
    if (entries_.empty()) return false;
    const int32_t index = slots_[SlotOf(key, HashOf(key))];
    if (index == kEmptySlot) return false;
    const auto position = static_cast<size_t>(index);
    // The last entry fills the hole to keep the vector dense; the test avoids moving an entry onto
    // itself.
    if (position != entries_.size() - 1) entries_[position] = std::move(entries_.back());
    entries_.pop_back();
    // Merely emptying the slot would cut off keys whose probe had stepped past it, and the moved
    // entry has a new index, so every slot is laid out again.
    Rebuild(slots_.size());
    return true;
}

void PreferenceMap::Clear() {
    entries_.clear();
    slots_.clear();
}

void PreferenceMap::Rebuild(size_t slotCount) {
    slots_.assign(slotCount, kEmptySlot);
    const size_t mask = slotCount - 1;
    for (size_t i = 0; i < entries_.size(); ++i) {
        size_t slot = entries_[i].hash & mask;
        while (slots_[slot] != kEmptySlot) slot = (slot + 1) & mask;
        slots_[slot] = static_cast<int32_t>(i);
    }
}

bool PreferenceMap::operator==(const PreferenceMap& other) const {
    if (Size() != other.Size()) return false;
    for (const Entry& entry : entries_) {
        // Keys are unique, so with equal sizes a match for each entry here leaves no room for
        // extra ones there.
        const PreferenceValue* theirs = other.Find(entry.key);
        if (theirs == nullptr || !(*theirs == entry.value)) return false;
    }
    return true;
}

}  // namespace lumivar
