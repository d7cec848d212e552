/*
 * The first entry tagged "Player" starts the animation and the delayed sound, then sets trigger_,
 * which nothing here clears.
 */
#include "props/house_close_window.h"

namespace lumivar {

void HouseCloseWindow::Describe(TypeInfo<HouseCloseWindow>& t) {
    t.Field("windowAnimation", &HouseCloseWindow::windowAnimation);
    t.Field("closeWindowSound", &HouseCloseWindow::closeWindowSound);
}

void HouseCloseWindow::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || trigger_) return;
    windowAnimation->Play();
    // The wait runs in its own sequence, so this handler returns without holding up the frame.
    StartSequence("PlayWindowCloseSound", PlayWindowCloseSound());
    trigger_ = true;
}

Sequence HouseCloseWindow::PlayWindowCloseSound() {
    co_await WaitSeconds{kSoundDelaySeconds};
    closeWindowSound->Play();
}

}  // namespace lumivar
