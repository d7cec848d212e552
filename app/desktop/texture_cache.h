#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL.h>

namespace lumivar {

// Textures drawn once and kept by a key (text, glows), forgotten when a
// number of frames pass without a use. `Entry` has `texture` and `lastUsed`.
template <typename Entry>
class TextureCache {
public:
    TextureCache(uint64_t unusedFrames, uint64_t sweepInterval)
        : unusedFrames_(unusedFrames), sweepInterval_(sweepInterval) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() {
        for (auto& [key, entry] : entries_)
            if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
    }

    // The entry for `key`, created empty on first use; marked used this frame.
    Entry& Use(uint64_t key) {
        Entry& entry = entries_[key];
        entry.lastUsed = frame_;
        return entry;
    }
    size_t Size() const { return entries_.size(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }

    // Once a frame: every sweepInterval frames the stale ones go, so the
    // sweep costs nothing in between.
    void EndFrame() {
        ++frame_;
        if (frame_ % sweepInterval_ != 0) return;
        expired_.clear();
        for (const auto& [key, entry] : entries_)
            if (frame_ - entry.lastUsed > unusedFrames_) expired_.push_back(key);
        for (const uint64_t key : expired_) {
            auto found = entries_.find(key);
            if (found->second.texture != nullptr) SDL_DestroyTexture(found->second.texture);
            entries_.erase(found);
        }
    }

private:
    uint64_t unusedFrames_;
    uint64_t sweepInterval_;
    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Entry> entries_;
    std::vector<uint64_t> expired_;
};

}  // namespace lumivar
