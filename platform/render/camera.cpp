/*
 * Converts between world points and viewport pixels for a perspective camera, and finds the camera
 * that draws the game. Both conversions use the same clamped field of view, viewport size and
 * aspect, so for a point of the plane z = 0 in front of the camera one undoes the other, up to
 * rounding.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game.h"
#include "platform/core/math.h"

namespace lumivar {

namespace {

// tan of half the vertical field of view; the clamp keeps the projection finite.
float TanHalfFieldOfView(float fieldOfView) {
    const float degrees = std::clamp(fieldOfView, 0.01f, 179.0f);
    // At 60 degrees this is tan(30°), about 0.577, so at depth 33 the view reaches about 19.05
    // units above and below its centre.
    return std::tan(degrees * 0.5f * kDegToRad);
}

}  // namespace

void Camera::Describe(TypeInfo<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("postProcessing", &Camera::postProcessing);
}

bool Camera::SetViewportSize(int width, int height) {
    // Keeps Aspect() and the divisions in ScreenToWorld from ever dividing by zero.
    if (width < 1 || height < 1) return false;
    viewportWidth_ = width;
    viewportHeight_ = height;
    return true;
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
    const Transform& transform = GetTransform();
    // Undoes position and rotation only; the transform's scale plays no part in the projection.
    const Vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const float width = static_cast<float>(viewportWidth_);
    const float height = static_cast<float>(viewportHeight_);
    const float depth = local.z;
    // Must come before the divisions below, which would blow up at depth 0 and mirror points
    // behind the camera.
    if (depth <= kVectorEpsilon) return {width * 0.5f, height * 0.5f, depth};

    const float halfHeight = depth * TanHalfFieldOfView(fieldOfView);  // of the view at that depth
    const float ndcX = local.x / (halfHeight * Aspect());
    const float ndcY = local.y / halfHeight;
    // Maps -1..1 to 0..size: on a 1280 pixel wide viewport, ndcX 0.5 gives x = 960.
    return {(ndcX + 1.0f) * 0.5f * width, (ndcY + 1.0f) * 0.5f * height, depth};
}

std::optional<Vec3> Camera::ScreenToWorld(const Vec2& screen) const {
    const Transform& transform = GetTransform();
    const float ndcX = screen.x / static_cast<float>(viewportWidth_) * 2.0f - 1.0f;
    const float ndcY = screen.y / static_cast<float>(viewportHeight_) * 2.0f - 1.0f;
    const float tanHalf = TanHalfFieldOfView(fieldOfView);
    // Left unnormalised on purpose of the maths below: with a local z of 1, distance counts depth
    // along the view axis, not length along the ray.
    const Vec3 direction = transform.Rotation() * Vec3(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    if (std::fabs(direction.z) <= kVectorEpsilon) return std::nullopt;  // parallel to the plane

    const Vec3 origin = transform.Position();
    // Solves origin.z + distance * direction.z = 0. From z = -33 with an unrotated camera,
    // direction.z is 1 and distance is 33.
    const float distance = -origin.z / direction.z;
    if (distance <= 0.0f) return std::nullopt;  // the plane is behind the camera
    const Vec3 hit = origin + direction * distance;
    return Vec3(hit.x, hit.y, 0.0f);
}

Camera* MainCamera(const Game& game) {
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || !object->CompareTag("MainCamera")) continue;
        // A tagged object without a live Camera does not end the search; among several matches the
        // order of Objects() decides.
        if (Camera* camera = object->GetComponent<Camera>(); camera != nullptr && camera->IsLive()) return camera;
    }
    return nullptr;
}

}  // namespace lumivar
