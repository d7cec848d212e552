/*
 * Adds speed times frame time along the object's right axis each frame, without any bound.
 */
#include "camera_light/camera_move.h"

namespace lumivar {

void CameraMove::Describe(TypeInfo<CameraMove>& t) { t.Field("speed", &CameraMove::speed); }

void CameraMove::OnFrame() {
    Transform& own = GetTransform();
    own.SetPosition(own.Position() + own.Right() * (speed * GetGame().GetTime().DeltaTime()));
}

}  // namespace lumivar
