#include "shell/music_trigger.h"

namespace lumivar {

void MusicTrigger::Describe(TypeInfo<MusicTrigger>&) {}

void MusicTrigger::OnFirstFrame() {
    audioTriggered = false;
    if (AudioSource* own = GetComponent<AudioSource>()) audioSource = own->SelfRef<AudioSource>();
}

void MusicTrigger::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Fox") || audioTriggered) return;
    audioSource->Play();
    audioTriggered = true;
}

}  // namespace lumivar
