#include "shell/music_trigger.h"

namespace lumivar {

void MusicTrigger::Describe(TypeInfo<MusicTrigger>&) {}

// On creation: a trigger entry can reach a still disabled cue.
void MusicTrigger::OnCreate() {
    if (AudioSource* own = GetComponent<AudioSource>()) audioSource = own->SelfRef<AudioSource>();
}

void MusicTrigger::OnFirstFrame() { audioTriggered = false; }

void MusicTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Fox") || audioTriggered) return;
    audioSource->Play();
    audioTriggered = true;
}

}  // namespace lumivar
