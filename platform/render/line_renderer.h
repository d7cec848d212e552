#pragma once

#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/types.h"
#include "platform/render/material.h"

namespace lumivar {

// A polyline (a rope, a wobbling outline) through `positions`, in world
// space or in its object's local space, with a width that runs linearly from
// `startWidth` at the first point to `endWidth` at the last.
class LineRenderer : public Behaviour {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer& other) = default;

    static void Describe(TypeInfo<LineRenderer>& t);

    // Scene-set.
    float startWidth = 0.1f;             // world units
    float endWidth = 0.1f;
    bool useWorldSpace = true;           // false: positions are in the object's local space
    bool loop = false;                   // also join the last point back to the first
    Color color{1.0f, 1.0f, 1.0f, 1.0f}; // kept exactly as written
    Ref<Material> material;              // optional; its colour tints the line
    int sortingOrder = 0;

    int PositionCount() const { return static_cast<int>(positions_.size()); }
    // Keeps the first points; new ones are at the origin. Negative counts as 0.
    void SetPositionCount(int count);
    // An index outside [0, PositionCount()) changes nothing and writes one line
    // to the debug log (reading gives the origin).
    void SetPosition(int index, const Vec3& position);
    Vec3 GetPosition(int index) const;
    // Copies the first min(PositionCount(), positions.size()) points; the count stays.
    void SetPositions(std::span<const Vec3> positions);
    const std::vector<Vec3>& Positions() const { return positions_; }
    // Point `index` in world space, whichever space the line is kept in.
    Vec3 WorldPosition(int index) const;

    // The material's colour times the line's, or its own without a (live) material.
    Color DisplayedColor() const;

private:
    bool InRange(int index, const char* operation) const;

    std::vector<Vec3> positions_;  // scene-set as "positions"
};

}  // namespace lumivar
