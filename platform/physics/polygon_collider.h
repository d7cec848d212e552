#pragma once

#include <string>
#include <vector>

#include "platform/physics/collider.h"

namespace lumivar {

struct JsonValue;

// One or more closed outlines ("paths") in the object's local space, each a
// simple polygon of any winding, concave ones included (they are cut into
// convex pieces). Paths are separate solids; one inside another does not cut
// a hole. Path 0 may be rewritten every frame (a trembling outline): the
// shape follows at the next physics step.
class PolygonCollider : public Collider {
public:
    static void Describe(TypeInfo<PolygonCollider>& t);
    // Reads [[[x, y], ...], ...]: a list of paths, each of at least 3 points.
    static bool ParsePaths(std::vector<std::vector<Vec2>>& paths, const JsonValue& json, std::string& error);

    size_t PathCount() const { return paths_.size(); }
    // Paths beyond the count are empty.
    void SetPathCount(size_t count);
    // The points of a path (local space, before the offset); empty past the count.
    const std::vector<Vec2>& Path(size_t index) const;
    // Replaces a path (index below PathCount). A path of fewer than three
    // points, or with non-finite ones, is refused with a line in the debug log.
    void SetPath(size_t index, const std::vector<Vec2>& points);

protected:
    void BuildShape(ShapeBuilder& builder) const override;
    void Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const override;
    Vec2 LocalCenter() const override;
    void CheckFields(const std::string& where, std::vector<std::string>& errors) const override;

private:
    std::vector<std::vector<Vec2>> paths_;  // scene-set: the outlines
    mutable std::vector<Vec2> scratch_;     // a path with the offset applied
};

}  // namespace lumivar
