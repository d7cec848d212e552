#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine_module.h"
#include "platform/core/handle.h"

namespace lumivar {

class AudioListener;
class AudioSource;

// What a backend needs to sound one live source, copied out by Poll.
struct AudioVoice {
    Ref<AudioSource> source;    // identity of the source; empty once it is gone
    AudioClip clip;             // its file (ResolveClipFile) and length
    float volume = 1.0f;        // the source's own volume, 0 to 1 (times the two gains)
    float distanceGain = 1.0f;  // what distance leaves of it, 0 to 1 (AudioSystem::DistanceGain)
    float pan = 0.0f;           // -1 (left) to 1 (right), 0 in the middle (AudioSystem::Pan)
    bool playing = false;
    bool paused = false;
    bool loop = false;
    double position = 0.0;      // seconds into the clip
    uint32_t startCount = 0;    // changed since the last poll: (re)start the sound from `position`
    uint32_t stopCount = 0;     // changed since the last poll and not playing: silence it
};

// The mixer model. Headless it is the whole of audio: it keeps the list of
// live sources and listeners, the global listener volume, and moves playing
// sources on. A sound backend only reads it (Poll).
//
// Sound plays in real time: sources advance by the unscaled frame delta, so
// a paused game (time scale 0) keeps its music and slow motion does not
// slow it. They advance at the start of each frame, when the frame's clocks
// are set (LatchInput), and a source started in a frame is not advanced by
// that frame's own delta; so in any hook a source's position is exactly the
// real time since it was started, and a 2 s clip reads as playing for 2 s.
//
// Add it to the game before any scene objects exist: sources and listeners
// join it when they go live.
class AudioSystem : public EngineModule {
public:
    void LatchInput(Game& game) override;

    // The master volume of everything heard, 0 to 1 (clamped).
    float ListenerVolume() const { return listenerVolume_; }
    void SetListenerVolume(float volume);

    int LiveListenerCount() const { return static_cast<int>(listeners_.size()); }
    // What every voice is multiplied by: the listener volume while a listener
    // is live, else 0.
    float OutputGain() const { return listeners_.empty() ? 0.0f : listenerVolume_; }

    // What distance leaves of a source's volume: 1 unless it is spatial; for
    // a spatial one its gain at the distance to the nearest live listener,
    // and 0 with none. Distances are measured across the plane of play
    // (x, y): the ears ride on the camera, which stands far in front of that
    // plane, and a sound must not fade by the camera's depth.
    float DistanceGain(const AudioSource& source) const;
    // Where a source is heard between the ears, -1 (left) to 1 (right): 0
    // unless it is spatial; for a spatial one, by how far it lies left or
    // right of the nearest live listener, a source at its maxDistance to one
    // side at kWidestPan. Never fully on one side: a sound off the screen's
    // edge still reaches both ears, as in a room.
    float Pan(const AudioSource& source) const;
    static constexpr float kWidestPan = 0.7f;
    // What the player hears of a source now, 0 to 1: nothing unless it is
    // playing, else its volume times its distance gain times the output gain.
    float HeardVolume(const AudioSource& source) const;

    size_t LiveSourceCount() const { return sources_.size(); }
    // Replaces `out` with one entry per live source; reusing the vector costs
    // no allocation once it has grown.
    void Poll(std::vector<AudioVoice>& out) const;

    // Plumbing for AudioSource and AudioListener (OnLiveChanged).
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Register(AudioListener& listener);
    void Unregister(AudioListener& listener);

private:
    // The live listener nearest the source across the plane of play, and its
    // `distance`; nullptr (and an infinite distance) with none.
    const AudioListener* NearestListener(const AudioSource& source, float& distance) const;

    std::vector<Ref<AudioSource>> sources_;      // live sources; each knows its index here
    std::vector<Ref<AudioListener>> listeners_;  // live listeners, in the order they went live (one or two)
    float listenerVolume_ = 1.0f;
};

}  // namespace lumivar
