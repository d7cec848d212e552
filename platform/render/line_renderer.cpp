/*
 * Stores the points of a line and hands them out as kept or in world space. InRange guards
 * SetPosition and GetPosition, and WorldPosition reads through GetPosition, so a bad index is
 * logged on each of these paths instead of touching memory outside the vector.
 */
#include "platform/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "platform/core/game.h"

namespace lumivar {

void LineRenderer::Describe(TypeInfo<LineRenderer>& t) {
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("loop", &LineRenderer::loop);
    t.Field("color", &LineRenderer::color);
    t.Field("material", &LineRenderer::material);
    t.Field("sortingOrder", &LineRenderer::sortingOrder);
    t.Field("positions", &LineRenderer::positions_);
}

void LineRenderer::SetPositionCount(int count) {
    // The clamp comes before the cast, since a negative int turned into size_t would ask for an
    // enormous vector.
    positions_.resize(static_cast<size_t>(std::max(count, 0)), Vec3(0.0f));
}

bool LineRenderer::InRange(int index, const char* operation) const {
    if (index >= 0 && index < PositionCount()) return true;
    GetGame().Log().Write(std::string(operation) + " index " + std::to_string(index) + " out of range (" +
                          std::to_string(PositionCount()) + " positions) on " + Label());
    return false;
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (InRange(index, "SetPosition")) positions_[static_cast<size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
    return InRange(index, "GetPosition") ? positions_[static_cast<size_t>(index)] : Vec3(0.0f);
}

void LineRenderer::SetPositions(std::span<const Vec3> positions) {
    // Surplus input is ignored, and a short input leaves the tail as it was: 3 points given to a
    // line of 5 replace points 0 to 2 and keep 3 and 4.
    const size_t count = std::min(positions_.size(), positions.size());
    std::copy_n(positions.begin(), count, positions_.begin());
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 point = GetPosition(index);
    // In local space the origin that GetPosition returns for a bad index goes through
    // TransformPoint as well.
    return useWorldSpace ? point : GetTransform().TransformPoint(point);
}

Color LineRenderer::DisplayedColor() const {
    const Material* shared = material.Get();
    return shared != nullptr ? shared->color * color : color;
}

}  // namespace lumivar
