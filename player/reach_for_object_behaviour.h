#pragma once

#include "platform/core/game.h"

namespace lumivar {

// Turns the hand it sits on toward an object after the animation has posed
// it, easing in at 4 per second while `startReaching` is set and easing back
// to the animated pose at 6 per second while `startReturn` is set. Each frame
// starts from the direction written the frame before; with neither flag set
// the animation alone poses the hand.
class ReachForObjectBehaviour : public Behaviour {
public:
    static constexpr float kReachRate = 4.0f;
    static constexpr float kReturnRate = 6.0f;
    static constexpr double kReturnSeconds = 0.5;

    Ref<SceneObject> objectToReach;  // scene-set; what the hand reaches for
    Vec3 offset{0.0f};               // scene-set; added to the direction toward it
    bool startReaching = false;      // the hand turns toward the object
    bool startReturn = false;        // the hand turns back to the animated pose
    Vec3 currentPos{0.0f};           // the direction written last; the hand's right axis before the first frame
    Vec3 returnPos{0.0f};            // the animated direction of this frame while returning

    static void Describe(TypeInfo<ReachForObjectBehaviour>& t);

    void OnFirstFrame() override;
    void OnLateFrame() override;

    // Eases the hand back for half a second.
    Sequence ReturnHandToOriginalPos();
    void StartReturnHandToOriginalPos();  // starts it by its name
};

}  // namespace lumivar
