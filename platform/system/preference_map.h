#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumivar {

// One stored preference. A key keeps the type it was last set with.
struct PreferenceValue {
    bool isInt = true;     // false: the value is a float
    int intValue = 0;      // meaningful when isInt
    float floatValue = 0;  // meaningful when !isInt

    // Floats compare by bits, so that 0 and -0 differ and both get saved.
    bool operator==(const PreferenceValue& other) const {
        if (isInt != other.isInt) return false;
        return isInt ? intValue == other.intValue
                     : std::bit_cast<uint32_t>(floatValue) == std::bit_cast<uint32_t>(other.floatValue);
    }
};

// Preferences by key. Labels read a key every frame, so lookups take a
// string_view, never allocate, and probe a small flat table: a miss costs
// about as little as a hit. Erasing is rare and rebuilds the table.
class PreferenceMap {
public:
    struct Entry {
        std::string key;
        PreferenceValue value;
        size_t hash = 0;  // of key, kept to skip most string compares
    };

    PreferenceMap() = default;
    PreferenceMap(std::initializer_list<std::pair<std::string, PreferenceValue>> entries);

    const PreferenceValue* Find(std::string_view key) const;
    PreferenceValue* Find(std::string_view key);
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // False (and nothing changes) when the key is already there.
    bool Insert(std::string key, const PreferenceValue& value);
    bool Erase(std::string_view key);
    void Clear();

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    // In no particular order.
    std::vector<Entry>::const_iterator begin() const { return entries_.begin(); }
    std::vector<Entry>::const_iterator end() const { return entries_.end(); }

    // Same keys with the same values, in any order.
    bool operator==(const PreferenceMap& other) const;

private:
    static constexpr int32_t kEmptySlot = -1;

    size_t SlotOf(std::string_view key, size_t hash) const;
    void Rebuild(size_t slotCount);

    std::vector<Entry> entries_;  // the preferences, insertion order until an erase
    std::vector<int32_t> slots_;  // open addressing, power-of-two size, index into entries_ or kEmptySlot
};

}  // namespace lumivar
