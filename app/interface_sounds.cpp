#include "app/interface_sounds.h"

#include <memory>

#include "platform/ui/ui_system.h"

namespace lumivar {

void InterfaceSounds::Present(Game& game) {
    const UiSystem* ui = game.FindModule<UiSystem>();
    AudioOutput* output = game.FindModule<AudioOutput>();
    if (ui == nullptr || output == nullptr) return;
    const unsigned long long worked = ui->ControlsWorked(), steps = ui->FocusSteps();
    if (started_) {
        // One sound of each kind a frame at most: a held key's repeats come
        // a tenth of a second apart, and two clicks in a frame sound as one.
        if (worked != worked_) output->PlayInterfaceSound(game, AudioClip(kPressClip, 0.1), kVolume);
        else if (steps != steps_) output->PlayInterfaceSound(game, AudioClip(kStepClip, 0.1), kVolume);
    }
    started_ = true;
    worked_ = worked;
    steps_ = steps;
}

AudioOutput& AddSoundOutput(Game& game, AudioOutput::Options options) {
    game.AddModule(std::make_unique<InterfaceSounds>());
    return game.AddModule(std::make_unique<AudioOutput>(game, std::move(options)));
}

}  // namespace lumivar
