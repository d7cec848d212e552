/*
 * Stores closed outlines and turns them into polygons for the shape builder, mapped outlines for
 * callers and a point inside the solid. Points are kept without the offset, and BuildShape,
 * Outlines and LocalCenter each add Offset() as they read. ParsePaths and SetPath both refuse a
 * path with fewer than three points or a non-finite one, but SetPathCount can leave empty paths
 * behind, which CheckFields reports. Both setters call ShapeChanged() only after they have really
 * changed paths_.
 */
#include "platform/physics/polygon_collider.h"

#include <cmath>

#include "platform/core/json.h"
#include "platform/physics/convex_decomposition.h"
#include "platform/physics/shape_builder.h"

namespace lumivar {

namespace {

bool ValidPath(const std::vector<Vec2>& points) {
    if (points.size() < 3) return false;
    for (const Vec2& p : points)
        if (!IsFinite(p)) return false;
    return true;
}

// Signed area by the shoelace sum, positive for counter-clockwise corners. The rectangle (0,0),
// (2,0), (2,1), (0,1) sums to 0 + 2 + 2 + 0 = 4 and gives 2.
float Area(const ConvexPiece& piece) {
    float area2 = 0.0f;
    for (int i = 0; i < piece.count; ++i) {
        const Vec2& a = piece.points[i];
        // The modulo joins the last corner back to the first.
        const Vec2& b = piece.points[(i + 1) % piece.count];
        area2 += a.x * b.y - a.y * b.x;
    }
    return 0.5f * area2;
}

Vec2 Centroid(const ConvexPiece& piece) {
    // Area-weighted over a fan from the first corner.
    Vec2 sum(0.0f);
    float total = 0.0f;
    for (int i = 1; i + 1 < piece.count; ++i) {
        const Vec2& a = piece.points[0];
        const Vec2& b = piece.points[i];
        const Vec2& c = piece.points[i + 1];
        const float area = 0.5f * ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
        // The mean of a triangle's corners is its centroid; the division by total at the end
        // removes the area weight.
        sum += area * (a + b + c) / 3.0f;
        total += area;
    }
    // A piece without area would divide by zero, so its first corner stands in.
    return total > 0.0f ? sum / total : piece.points[0];
}

}  // namespace

void PolygonCollider::Describe(TypeInfo<PolygonCollider>& t) {
    t.Custom("paths", &PolygonCollider::paths_, &PolygonCollider::ParsePaths);
}

bool PolygonCollider::ParsePaths(std::vector<std::vector<Vec2>>& paths, const JsonValue& json, std::string& error) {
    if (json.kind != JsonKind::Array) {
        error = "expected a list of paths, each a list of [x, y] points, got " + std::string(JsonKindName(json.kind));
        return false;
    }
    // Everything is read into a local list and moved out only at the end, so a failed read leaves
    // the caller's paths as they were. An empty JSON list is accepted and gives no paths.
    std::vector<std::vector<Vec2>> read;
    for (size_t i = 0; i < json.items.size(); ++i) {
        const JsonValue& path = json.items[i];
        const std::string which = "path " + std::to_string(i);
        if (path.kind != JsonKind::Array) {
            error = which + ": expected a list of [x, y] points, got " + JsonKindName(path.kind);
            return false;
        }
        if (path.items.size() < 3) {
            error = which + ": needs at least 3 points, has " + std::to_string(path.items.size());
            return false;
        }
        std::vector<Vec2> points;
        for (size_t j = 0; j < path.items.size(); ++j) {
            const JsonValue& point = path.items[j];
            // The size test must precede the indexing; && stops before items[0] or items[1] is
            // touched on a shorter list.
            const bool pair = point.kind == JsonKind::Array && point.items.size() == 2 &&
                              point.items[0].kind == JsonKind::Number && point.items[1].kind == JsonKind::Number;
            const Vec2 p = pair ? Vec2(static_cast<float>(point.items[0].number), static_cast<float>(point.items[1].number))
                                : Vec2(0.0f);
            // The test is on the values after narrowing to float, because a large finite number
            // can become infinite there.
            if (!pair || !IsFinite(p)) {
                error = which + " point " + std::to_string(j) + ": expected [x, y] with two numbers";
                return false;
            }
            points.push_back(p);
        }
        read.push_back(std::move(points));
    }
    paths = std::move(read);
    return true;
}

void PolygonCollider::SetPathCount(size_t count) {
    if (count == paths_.size()) return;
    // Growing adds empty paths at the end and shrinking drops the last ones, so references handed
    // out by Path() may dangle afterwards.
    paths_.resize(count);
    ShapeChanged();
}

const std::vector<Vec2>& PolygonCollider::Path(size_t index) const {
    // The result is a reference, so the empty answer needs an object that outlives the call.
    static const std::vector<Vec2> kNone;
    return index < paths_.size() ? paths_[index] : kNone;
}

void PolygonCollider::SetPath(size_t index, const std::vector<Vec2>& points) {
    if (index >= paths_.size()) {
        LogRefusal(("path " + std::to_string(index) + " is past the path count " + std::to_string(paths_.size())).c_str());
        return;
    }
    if (!ValidPath(points)) {
        LogRefusal("a path needs at least 3 points, all finite");
        return;
    }
    paths_[index] = points;  // keeps the path's storage when it is big enough
    ShapeChanged();
}

void PolygonCollider::BuildShape(ShapeBuilder& builder) const {
    for (const std::vector<Vec2>& path : paths_) {
        // LocalCenter uses the same buffer. Both methods are const yet write to it, so they must
        // not run at once on one collider.
        scratch_.clear();
        for (const Vec2& p : path) scratch_.push_back(p + Offset());
        builder.AddPolygon(scratch_.data(), scratch_.size());
    }
}

void PolygonCollider::Outlines(const Affine2& map, std::vector<std::vector<Vec2>>& out) const {
    // Resizing instead of clearing lets the inner vectors that remain keep their storage. The
    // offset is added before the map, so it turns and scales with the object.
    out.resize(paths_.size());
    for (size_t i = 0; i < paths_.size(); ++i) {
        out[i].clear();
        for (const Vec2& p : paths_[i]) out[i].push_back(map.Apply(p + Offset()));
    }
}

Vec2 PolygonCollider::LocalCenter() const {
    // The centre of the largest convex piece lies inside the outline, where
    // the centre of a concave outline's bounds may not.
    ConvexDecomposer decomposer(0.0005f);
    std::vector<ConvexPiece> pieces;
    for (const std::vector<Vec2>& path : paths_) {
        scratch_.clear();
        for (const Vec2& p : path) scratch_.push_back(p + Offset());
        // One list is passed for all paths, so the search below relies on Decompose adding to it,
        // not replacing it.
        decomposer.Decompose(scratch_.data(), scratch_.size(), pieces);
    }
    const ConvexPiece* largest = nullptr;
    // The strict comparison keeps the first of equally large pieces, so ties resolve by order.
    for (const ConvexPiece& piece : pieces)
        if (largest == nullptr || Area(piece) > Area(*largest)) largest = &piece;
    return largest != nullptr ? Centroid(*largest) : Offset();
}

void PolygonCollider::CheckFields(const std::string& where, std::vector<std::string>& errors) const {
    Collider::CheckFields(where, errors);
    // Repeats the check of SetPath for paths that did not come through it. A collider with no
    // paths passes.
    for (size_t i = 0; i < paths_.size(); ++i)
        if (!ValidPath(paths_[i]))
            errors.push_back(where + "field 'paths': path " + std::to_string(i) + " needs at least 3 finite points");
}

}  // namespace lumivar
