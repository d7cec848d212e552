#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/pcm.h"
#include "platform/audio/sound_recipe_file.h"

namespace lumivar {

// The sounds behind the clip names: the recipes of <content>/sounds.
// Nothing is rendered when the bank loads: a sound is made the first time a
// clip asks for it (an effect in a few milliseconds at most; a piece of
// music, through the SoundFont, far longer), or on a thread of its own
// (RenderAhead), as a window does so that no frame ever waits on one.
// Effects are kept once made. A piece of music is 10 MB a minute, so it is
// kept only while it is heard: ReleaseUnheardMusic lets go of the pieces no
// one asked for since its last call, and a piece heard again is rendered
// again (the same samples: rendering is deterministic).
class SoundBank {
public:
    using Reporter = std::function<void(const std::string& line)>;

    // `soundFonts`: where to look for the General MIDI SoundFont, best first
    // (empty: DefaultSoundFontPaths()).
    // `say` hears each fault once (a recipe file that does not read, a clip
    // without a recipe, a missing SoundFont); it never reaches the game.
    SoundBank(std::string contentRoot, std::vector<std::string> soundFonts, Reporter say);

    // Reads the recipes; false when any file has a fault (those files add none).
    bool LoadRecipes();
    const SoundRecipes& Recipes() const { return recipes_; }

    // Renders every effect recipe now, on every core (a tool or a test that
    // wants the whole bank at once).
    void RenderEffects();

    // The sound of a clip: its own file if it names one, else its recipe's
    // sound. Null when there is none to play (no recipe, a file that does not
    // read, music without a SoundFont); each such name is reported once.
    // A sound not yet rendered is rendered now, or, when the bank renders
    // ahead, it is null until the sound is ready. Music asked for with
    // `render` false (a slot heard by no one) is null and costs nothing.
    PcmRef SoundFor(const AudioClip& clip, bool render = true);
    // Only what is already rendered, by recipe name; never renders.
    PcmRef Rendered(const std::string& name) const;

    // Renders on a thread of its own, from now on, so a window never waits
    // on a sound: every effect at once (all of them in a fraction of a
    // second; one asked for goes first), and each piece of music when it is
    // first asked for. A voice whose sound is not ready yet joins in once it
    // is, at the place the model has reached.
    void RenderAhead();

    // Lets go of every piece of music not asked for (with `render` true)
    // since the last call and held by no one else (a mixer's voice lets go
    // as it falls silent), and of pieces not yet wanted any more on the
    // render thread's list. Call it on the thread that asks for sounds, so
    // the memory is freed there and never on the sound device's thread.
    void ReleaseUnheardMusic();
    ~SoundBank();

    // The SoundFont music is rendered with, or "" when there is none.
    const std::string& SoundFont() const { return soundFont_; }

private:
    PcmRef Render(const SoundRecipe& recipe);
    PcmRef RenderMusic(const SoundRecipe& recipe);
    PcmRef RenderedAhead(const std::string& name, bool music);
    void RenderAheadWorker();
    PcmRef ReadFileSound(const std::string& key, const std::string& file);
    void SayOnce(const std::string& key, const std::string& line);

    std::string contentRoot_;
    std::string soundFont_;
    std::vector<std::string> soundFontPaths_;
    Reporter say_;
    SoundRecipes recipes_;
    std::unordered_map<std::string, PcmRef> rendered_;  // by recipe name, or "file:" + path; null: failed
    std::unordered_map<std::string, bool> musicAsked_;  // every piece of music by name: asked for since the last release
    std::unordered_map<std::string, bool> said_;  // under sayLock_: the music worker speaks too
    std::mutex sayLock_;
    bool lookedForSoundFont_ = false;

    // Sounds rendered ahead: the worker takes names from `effectQueue_`, then
    // from `musicQueue_`, and puts sounds in `ahead_` until SoundFor takes
    // them; all under `aheadLock_`, as is the SoundFont's lookup.
    std::mutex aheadLock_;
    std::condition_variable aheadWork_;  // a name queued, or stopping
    std::string renderingNow_;           // the worker's sound in hand
    std::deque<std::string> effectQueue_, musicQueue_;
    std::unordered_map<std::string, PcmRef> ahead_;
    std::thread worker_;
    bool renderingAhead_ = false;  // fixed once the worker runs
    std::atomic<bool> stopping_ = false;
};

}  // namespace lumivar
