#pragma once

#include "platform/audio/audio_output.h"
#include "platform/core/engine_module.h"
#include "platform/core/game.h"

namespace lumivar {

// The menus heard: a soft tick each time the keys' focus steps (to another
// control, or a slider or a list by one) and a click each time a control is
// worked (by the keys, the mouse or the input script), in the menu and in
// the pause alike, at the Volume setting. Read from the UI system's counts
// once a frame, so it changes nothing the game does or traces.
class InterfaceSounds : public EngineModule {
public:
    static constexpr const char* kStepClip = "ui step";
    static constexpr const char* kPressClip = "ui press";
    static constexpr float kVolume = 0.8f;

    void Present(Game& game) override;

private:
    bool started_ = false;
    unsigned long long worked_ = 0, steps_ = 0;  // the counts as last heard
};

// Adds the game's sound: the interface's sounds, then the AudioOutput they
// play through, which mixes them in the same frame.
AudioOutput& AddSoundOutput(Game& game, AudioOutput::Options options);

}  // namespace lumivar
