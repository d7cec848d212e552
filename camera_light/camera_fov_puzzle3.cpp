/*
 * The first trigger entry by an object tagged "Player" plays a camera clip and starts the delayed
 * miner cue.
 */
#include "camera_light/camera_fov_puzzle3.h"

namespace lumivar {

void CameraFOVPuzzle3::Describe(TypeInfo<CameraFOVPuzzle3>& t) {
    t.Field("cameraAnimation", &CameraFOVPuzzle3::cameraAnimation);
    t.Field("minerAnimator", &CameraFOVPuzzle3::minerAnimator);
    t.Field("triggered", &CameraFOVPuzzle3::triggered);
}

void CameraFOVPuzzle3::OnTriggerEnter(const Collision& other) {
    if (!other.CompareTag("Player") || triggered) return;
    // Set before the sequence starts, so leaving and re-entering during the two-second wait does
    // not start the cue again.
    triggered = true;
    cameraAnimation->Play("Level 2 Puzzle 3 FOV");
    StartSequence("ActivateTorch", ActivateTorch());
}

Sequence CameraFOVPuzzle3::ActivateTorch() {
    co_await WaitSeconds{2.0};
    minerAnimator->SetEnabled(true);
}

}  // namespace lumivar
