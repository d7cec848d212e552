#pragma once

#include <string>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game.h"
#include "platform/render/particle_system.h"

namespace lumivar::testing {

// Small stand-alone pieces that set-piece tests wire into the behaviour
// under test, each on an object of its own.
template <typename T>
T& AddPart(Game& game, const std::string& name) {
    return game.CreateObject(name).AddComponent<T>();
}

// A sound with a clip long enough to still be playing when a test looks.
inline AudioSource& AddSound(Game& game, const std::string& name) {
    AudioSource& source = AddPart<AudioSource>(game, name);
    source.SetClip(AudioClip(name, 60.0));
    return source;
}

// An empty clip: no events, no curves, just a name and a length.
inline ClipHandle MakeClip(const std::string& name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    return clip;
}

// A one-clip legacy player, its clip `clip` of `length` seconds.
inline AnimationPlayer& AddClipPlayer(Game& game, const std::string& name, const std::string& clip,
                                      float length = 1.0f) {
    AnimationPlayer& player = AddPart<AnimationPlayer>(game, name);
    player.AddClip(MakeClip(clip, length));
    return player;
}

// The object names of the "play" lines in the trace, in order.
inline std::vector<std::string> PlayedSounds(const std::string& trace) {
    std::vector<std::string> played;
    size_t at = 0;
    const std::string marker = "\"play\"";
    while ((at = trace.find(marker, at)) != std::string::npos) {
        const size_t name = trace.find("\"object\":\"", at) + 10;
        played.push_back(trace.substr(name, trace.find('"', name) - name));
        at = name;
    }
    return played;
}

}  // namespace lumivar::testing
