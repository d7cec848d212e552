#pragma once

#include <initializer_list>
#include <vector>

#include "app/desktop/shapes.h"
#include "platform/core/types.h"

namespace lumivar {

class Camera;

// A light that a figure gives off (an eye, a flame, a lit window): added as
// light to the frame and drawn as a glow over the darkness.
struct Emitter {
    Vec2 centre;         // surface pixels
    float radius;        // pixels
    Color colour;        // strength in alpha
    bool lights = true;  // also lights what is around it (an effect's glow does not)
};

// Draws one figure's shapes in the box of a sprite: points are given in the
// box's own units, (-0.5, -0.5) its lower left and (0.5, 0.5) its upper right
// corner, x toward where the figure faces, and go through the object's
// transform (so a flip or a clip's pose moves them) and the camera onto the
// surface. Every body shape is drawn in the silhouette colour with a thin
// rim of light on the side toward `rimToward`; accents keep their own colour.
class FigureSketch {
public:
    struct Style {
        Color fill;
        Color rim;
        float rimPixels;  // 0: no rim
        Vec2 rimToward;   // a surface point (the key light)
        float time;       // seconds, for what flickers and flaps
    };

    // The lists a sketch works in, kept by its owner between frames so a sketch allocates nothing.
    struct Scratch {
        std::vector<Vec2> points;   // a shape projected onto the surface
        std::vector<Vec2> box;      // an ellipse's or bar's outline before projection
        std::vector<Vec2> outline;  // a drawing's own long outline
        std::vector<Emitter> emitters;
    };

    FigureSketch(ShapePainter& shapes, const Camera& camera, const glm::mat4& toWorld, const Vec2& size,
                 const Style& style, Scratch& scratch);

    const Style& GetStyle() const { return style_; }
    float Time() const { return style_.time; }
    // The box's size in world units.
    const Vec2& Size() const { return size_; }
    // Surface pixels per box unit across (x) and up (y).
    float PixelsAcross() const { return pixelsAcross_; }

    void Shape(std::initializer_list<Vec2> box) { Shape(std::span<const Vec2>(box.begin(), box.size())); }
    void Shape(std::span<const Vec2> box);
    void Ellipse(const Vec2& centre, const Vec2& radii);
    // A bar between two box points, `width` box units across x, with round ends.
    void Bar(const Vec2& from, const Vec2& to, float width);
    void Accent(std::initializer_list<Vec2> box, const Color& colour);
    // A longer outline: filled into Outline() (kept between frames), then drawn as an accent.
    std::vector<Vec2>& Outline() {
        scratch_.outline.clear();
        return scratch_.outline;
    }
    void AccentOutline(const Color& colour);
    void AccentEllipse(const Vec2& centre, const Vec2& radii, const Color& colour);
    // A glow at a box point, `radius` in box units across.
    void Glow(const Vec2& centre, float radius, const Color& colour, bool lights = true);
    // Where a box point lands on the surface.
    Vec2 Surface(const Vec2& box) const;
    // Where the figure's feet are, in box units down its y (-0.5 unless told:
    // legs drawn under a dress reach the body's feet).
    float Feet() const { return feet_; }
    void SetFeetAt(const Vec3& world);
    // Whether nothing of the figure can show on a `width` x `height` surface:
    // its shapes reach a few box units past the box, the light it gives off
    // a few more, and all of it lies beyond the surface's edges.
    bool OutOfView(int width, int height) const;

private:
    bool Project(std::span<const Vec2> box);
    void FillBody();

    ShapePainter& shapes_;
    const Camera& camera_;
    glm::mat4 toWorld_;
    Vec2 size_;
    Style style_;
    Scratch& scratch_;
    Vec2 rimOffset_{0.0f};
    Vec2 centre_{0.0f};  // the box's centre on the surface
    float pixelsAcross_ = 0.0f;
    float pixelsUp_ = 0.0f;  // surface pixels per box unit up
    float feet_ = -0.5f;
};

}  // namespace lumivar
