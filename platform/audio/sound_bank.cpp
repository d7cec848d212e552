#include "platform/audio/sound_bank.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <thread>
#include <utility>

#include "platform/audio/music_renderer.h"
#include "platform/audio/score.h"
#include "platform/audio/synthesizer.h"
#include "platform/audio/wav_file.h"

namespace lumivar {

namespace {

// A piece is megabytes: once a render's buffers or a released piece are
// freed, the allocator is asked to hand the pages back, or the window's
// memory would stay at its highest for good.
void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

SoundBank::SoundBank(std::string contentRoot, std::vector<std::string> soundFonts, Reporter say)
    : contentRoot_(std::move(contentRoot)),
      soundFontPaths_(soundFonts.empty() ? DefaultSoundFontPaths() : std::move(soundFonts)),
      say_(std::move(say)) {}

SoundBank::~SoundBank() {
    {
        std::lock_guard lock(aheadLock_);
        stopping_ = true;
    }
    aheadWork_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SoundBank::SayOnce(const std::string& key, const std::string& line) {
    std::lock_guard lock(sayLock_);
    if (said_.emplace(key, true).second && say_) say_(line);
}

bool SoundBank::LoadRecipes() {
    std::vector<std::string> errors;
    const bool good = ReadSoundRecipes(contentRoot_, recipes_, errors);
    for (const auto& [name, recipe] : recipes_)
        if (!recipe.score.empty()) musicAsked_.emplace(name, false);
    for (const std::string& error : errors) SayOnce(error, "sound: " + error);
    return good;
}

void SoundBank::RenderEffects() {
    // Recipes are independent and each is made from its own seed, so they
    // render side by side on every core and still come out the same.
    std::vector<const SoundRecipe*> synthesized;
    for (const auto& [name, recipe] : recipes_) {
        if (rendered_.contains(name) || !recipe.score.empty()) continue;
        if (recipe.IsSynthesized()) synthesized.push_back(&recipe);
        else rendered_[name] = Render(recipe);
    }
    std::vector<PcmRef> made(synthesized.size());
    std::atomic<size_t> next = 0;
    auto work = [&] {
        for (size_t i = next++; i < synthesized.size(); i = next++) made[i] = std::make_shared<Pcm>(Synthesize(*synthesized[i]));
    };
    const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 15u);
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && i + 1 < synthesized.size(); ++i) threads.emplace_back(work);
    work();
    for (std::thread& thread : threads) thread.join();
    for (size_t i = 0; i < synthesized.size(); ++i) rendered_[synthesized[i]->name] = made[i];
}

PcmRef SoundBank::ReadFileSound(const std::string& key, const std::string& file) {
    auto pcm = std::make_shared<Pcm>();
    std::string error;
    if (!ReadWavFile((std::filesystem::path(contentRoot_) / file).string(), *pcm, error)) {
        SayOnce(key, "sound: " + error + "; the clip stays silent");
        return nullptr;
    }
    return pcm;
}

PcmRef SoundBank::Render(const SoundRecipe& recipe) {
    if (!recipe.file.empty()) return ReadFileSound(recipe.name, recipe.file);
    if (recipe.score.empty()) return std::make_shared<Pcm>(Synthesize(recipe));
    return RenderMusic(recipe);
}

void SoundBank::RenderAhead() {
    if (renderingAhead_) return;
    for (const auto& [name, recipe] : recipes_)
        if (!rendered_.contains(name) && recipe.score.empty()) effectQueue_.push_back(name);
    renderingAhead_ = true;  // set before the worker starts, which reads it
    worker_ = std::thread([this] { RenderAheadWorker(); });
}

void SoundBank::RenderAheadWorker() {
    std::unique_lock lock(aheadLock_);
    while (true) {
        aheadWork_.wait(lock, [this] { return stopping_ || !effectQueue_.empty() || !musicQueue_.empty(); });
        if (stopping_) return;
        std::deque<std::string>& queue = effectQueue_.empty() ? musicQueue_ : effectQueue_;
        renderingNow_ = queue.front();
        queue.pop_front();
        lock.unlock();
        const bool music = !recipes_.at(renderingNow_).score.empty();
        PcmRef pcm = Render(recipes_.at(renderingNow_));
        if (music) ReturnFreedMemory();
        lock.lock();
        ahead_[renderingNow_] = pcm ? pcm : std::make_shared<Pcm>();  // an empty sound: tried and failed
        renderingNow_.clear();
    }
}

PcmRef SoundBank::RenderedAhead(const std::string& name, bool music) {
    std::unique_lock lock(aheadLock_);
    auto ready = ahead_.find(name);
    if (ready == ahead_.end()) {
        // Wanted now: to the front of its queue.
        if (name == renderingNow_) return nullptr;
        std::deque<std::string>& queue = music ? musicQueue_ : effectQueue_;
        auto queued = std::find(queue.begin(), queue.end(), name);
        if (queued == queue.begin() && queued != queue.end()) return nullptr;
        if (queued != queue.end()) queue.erase(queued);
        queue.push_front(name);
        lock.unlock();
        aheadWork_.notify_one();
        return nullptr;
    }
    PcmRef pcm = ready->second->samples.empty() ? nullptr : std::move(ready->second);
    ahead_.erase(ready);
    rendered_[name] = pcm;
    return pcm;
}

PcmRef SoundBank::RenderMusic(const SoundRecipe& recipe) {
    // Ahead, this runs on the worker: what it reads of the bank is fixed
    // after LoadRecipes, and what it says goes through the lock.
    std::unique_lock lock(aheadLock_, std::defer_lock);
    if (renderingAhead_) lock.lock();
    if (!lookedForSoundFont_) {
        lookedForSoundFont_ = true;
        soundFont_ = FindSoundFont(soundFontPaths_);
    }
    if (soundFont_.empty()) {
        std::string places;
        for (const std::string& path : soundFontPaths_) places += (places.empty() ? "" : ", ") + path;
        SayOnce("no soundfont", "music: no General MIDI SoundFont (looked for " + places +
                                    "); the game plays on without music");
        return nullptr;
    }
    Score score;
    std::vector<std::string> errors;
    if (!ReadScoreFile((std::filesystem::path(contentRoot_) / recipe.score).string(), score, errors)) {
        for (const std::string& error : errors) SayOnce(error, "music: " + error);
        return nullptr;
    }
    const std::string soundFont = soundFont_;
    if (lock.owns_lock()) lock.unlock();  // the piece itself renders without holding anyone up
    auto pcm = std::make_shared<Pcm>();
    std::string error;
    if (!RenderScore(score, soundFont, *pcm, error)) {
        if (renderingAhead_) lock.lock();
        SayOnce("soundfont " + soundFont, "music: " + error + "; the game plays on without music");
        return nullptr;
    }
    return pcm;
}

PcmRef SoundBank::SoundFor(const AudioClip& clip, bool render) {
    if (clip.IsEmpty()) return nullptr;
    if (clip.HasFile()) {
        const std::string key = "file:" + clip.File();
        auto found = rendered_.find(key);
        if (found == rendered_.end()) found = rendered_.emplace(key, ReadFileSound(key, clip.File())).first;
        return found->second;
    }
    auto music = musicAsked_.find(clip.Name());
    if (music != musicAsked_.end()) {
        if (!render) return nullptr;
        music->second = true;
    }
    if (auto found = rendered_.find(clip.Name()); found != rendered_.end()) return found->second;
    auto recipe = recipes_.find(clip.Name());
    if (recipe == recipes_.end()) {
        SayOnce("clip " + clip.Name(), "sound: clip '" + clip.Name() + "' has no recipe in sounds/; it stays silent");
        return nullptr;
    }
    if (renderingAhead_) return RenderedAhead(clip.Name(), music != musicAsked_.end());
    PcmRef pcm = Render(recipe->second);
    rendered_[clip.Name()] = pcm;
    return pcm;
}

void SoundBank::ReleaseUnheardMusic() {
    std::unique_lock lock(aheadLock_, std::defer_lock);
    if (renderingAhead_) lock.lock();
    bool released = false;
    for (auto& [name, asked] : musicAsked_) {
        if (std::exchange(asked, false)) continue;
        // Only this thread hands out the bank's pieces, so a count of one
        // stays one: no voice holds the piece, and none can take it now.
        auto found = rendered_.find(name);
        if (found != rendered_.end() && found->second != nullptr && found->second.use_count() == 1) {
            rendered_.erase(found);
            released = true;
        }
        if (!renderingAhead_) continue;
        auto ready = ahead_.find(name);
        if (ready != ahead_.end() && !ready->second->samples.empty()) {
            ahead_.erase(ready);
            released = true;
        }
        std::erase(musicQueue_, name);
    }
    if (lock.owns_lock()) lock.unlock();
    if (released) ReturnFreedMemory();
}

PcmRef SoundBank::Rendered(const std::string& name) const {
    auto found = rendered_.find(name);
    return found != rendered_.end() ? found->second : nullptr;
}

}  // namespace lumivar
