#include "app/map_painter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "app/desktop/shapes.h"
#include "app/desktop/text.h"
#include "app/screenshot.h"
#include "platform/core/game.h"
#include "platform/physics/collider.h"
#include "platform/physics/hinge_joint.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/line_renderer.h"
#include "camera_light/lumivar_light_follow_player.h"
#include "shell/level2_checkpoint_behaviour.h"
#include "shell/next_checkpoint_behaviour.h"

namespace lumivar {

namespace {

using namespace map_colours;

constexpr float kMargin = 48.0f;       // pixels around the scene
constexpr float kMinGridPixels = 24.0f;  // minor grid lines no closer than this
constexpr int kLabelPixels = 13;
constexpr float kMinHeight = 240.0f;
constexpr float kLegendRow = 20.0f;
constexpr int kLegendRows = 10;
// Comes to 16 + 200 + 22 + 24 = 262 pixels. The box itself is 238 high and starts 12 down, which
// leaves 12 pixels free below it.
constexpr float kLegendBand = 16.0f + kLegendRow * kLegendRows + 22.0f + 24.0f;  // the legend above the scene

bool Drawn(const SceneObject& object) { return !object.IsDestroyed() && object.ActiveInHierarchy(); }

Vec2 Flat(const Vec3& p) { return {p.x, p.y}; }

bool IsLitZone(const SceneObject& object) { return object.Tag() == "LightButterfly" || object.Tag() == "Light"; }

std::string NameAndTag(const SceneObject& object) {
    const std::string& tag = object.Tag();
    return tag.empty() || tag == "Untagged" ? object.Name() : object.Name() + " [" + tag + "]";
}

// "Light_Butterfly_5" -> "5": a checkpoint object's number ends its name.
std::string TrailingNumber(const std::string& name) {
    // Steps back over the digits at the end; a name without any is returned whole, so the marker
    // still has a label.
    size_t start = name.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(name[start - 1]))) --start;
    return start < name.size() ? name.substr(start) : name;
}

// 1, 2, 5, 10, 20, 50, ... units: the first whose lines stand `pixels` apart.
float GridStep(float scale, float pixels) {
    // The factors repeat as 2, 2.5, 2, which gives 0.01, 0.02, 0.05, 0.1 and so on. At 40 pixels
    // per unit and a gap of 24, a step of 0.5 gives 20 pixels and is too tight, so the result is
    // 1.
    float step = 0.01f;
    for (int i = 0; step * scale < pixels; ++i) step *= (i % 3 == 1) ? 2.5f : 2.0f;
    return step;
}

std::string GridLabel(float value) {
    char text[32];
    // Values within 0.001 of a whole number print without decimals, so 2.9999 from repeated adding
    // shows as 3.
    std::snprintf(text, sizeof text, std::fabs(value - std::round(value)) < 1e-3f ? "%.0f" : "%.2g", value);
    return text;
}

// A point marker and its label, drawn last, over everything.
struct Marker {
    enum class Shape { Disc, Diamond, Triangle } shape;
    Vec2 world;
    Color colour;
    std::string label;
};

// One drawing of one scene onto one surface.
class MapDrawing {
public:
    MapDrawing(SDL_Renderer* renderer, SDL_Surface* surface, DebugLog& log, const Game& game, const MapFrame& frame,
               const MapOverlay* overlay)
        : shapes_(renderer, surface), text_(renderer, shapes_, log), game_(game), frame_(frame), overlay_(overlay),
          worldMin_(frame.worldMin), scale_(frame.scale), width_(static_cast<float>(surface->w)),
          height_(static_cast<float>(surface->h)) {}

    void DrawAll() {
        shapes_.Clear(kBackground);
        DrawGrid();
        if (overlay_ != nullptr) DrawVisits(*overlay_);
        for (const auto& object : game_.Objects())
            if (Drawn(*object)) DrawColliders(*object, /*solids=*/true);
        for (const auto& object : game_.Objects())
            if (Drawn(*object)) DrawColliders(*object, /*solids=*/false);
        for (const auto& object : game_.Objects())
            if (Drawn(*object)) DrawLinks(*object);
        CollectMarkers();
        for (const Marker& marker : markers_) DrawMarker(marker);
        if (overlay_ != nullptr) DrawViolations(*overlay_);
        DrawLegend();
    }

private:
    Vec2 Pixel(const Vec2& world) const { return frame_.PixelOf(world); }

    void DrawGrid() {
        const float step = GridStep(scale_, kMinGridPixels);
        const float major = step * 5.0f;
        const float right = worldMin_.x + width_ / scale_;
        const float top = worldMin_.y + height_ / scale_;
        // Starts at the first multiple of the step inside the left edge: with the edge at -21.2
        // and a step of 1 that is -21.
        for (float x = std::ceil(worldMin_.x / step) * step; x <= right; x += step) {
            // remainder measures to the nearest multiple, so x = 4.9999 with major lines every 5
            // gives -0.0001 and still counts as major; the tolerance of 1% of a step absorbs the
            // rounding that repeated adding builds up.
            const bool isMajor = std::fabs(std::remainder(x, major)) < step * 0.01f;
            const float px = Pixel(Vec2(x, 0.0f)).x;
            shapes_.FillRect(SDL_FRect{px, 0.0f, 1.0f, height_}, isMajor ? kGridMajor : kGridMinor);
            // Near zero the label is given exactly 0, since a tiny negative rest would print as
            // -0.
            if (isMajor)
                text_.Draw(GridLabel(std::fabs(x) < step * 0.01f ? 0.0f : x), SDL_FRect{px + 3.0f, height_ - 18.0f, 60.0f, 16.0f},
                           kLabelPixels - 2, kGridLabel, TextAlign::Left);
        }
        for (float y = std::ceil(worldMin_.y / step) * step; y <= top; y += step) {
            const bool isMajor = std::fabs(std::remainder(y, major)) < step * 0.01f;
            const float py = Pixel(Vec2(0.0f, y)).y;
            shapes_.FillRect(SDL_FRect{0.0f, py, width_, 1.0f}, isMajor ? kGridMajor : kGridMinor);
            if (isMajor)
                text_.Draw(GridLabel(std::fabs(y) < step * 0.01f ? 0.0f : y), SDL_FRect{3.0f, py - 17.0f, 60.0f, 16.0f},
                           kLabelPixels - 2, kGridLabel, TextAlign::Left);
        }
    }

    // Under everything else, so the level stays readable over the shading.
    void DrawVisits(const MapOverlay& overlay) {
        for (const Vec2& cell : overlay.visitedCells) {
            const Vec2 low = Pixel(cell);
            const Vec2 high = Pixel(cell + Vec2(overlay.cellSize));
            shapes_.FillRect(SDL_FRect{low.x, high.y, high.x - low.x, low.y - high.y}, kVisited);
        }
    }

    void DrawViolations(const MapOverlay& overlay) {
        for (const MapOverlay::Mark& mark : overlay.violations) {
            const Vec2 p = Pixel(mark.at);
            constexpr float r = 7.0f;
            shapes_.FillRect(SDL_FRect{p.x - r, p.y - 1.5f, 2.0f * r, 3.0f}, kViolation);
            shapes_.FillRect(SDL_FRect{p.x - 1.5f, p.y - r, 3.0f, 2.0f * r}, kViolation);
            shapes_.OutlineRect(SDL_FRect{p.x - r, p.y - r, 2.0f * r, 2.0f * r}, kViolation, 2.0f);
            const float plateWidth = 8.0f * static_cast<float>(mark.label.size()) + 10.0f;
            shapes_.FillRect(SDL_FRect{p.x + r + 2.0f, p.y + 4.0f, plateWidth, 18.0f}, Color(0.0f, 0.0f, 0.0f, 0.7f));
            text_.Draw(mark.label, SDL_FRect{p.x + r + 5.0f, p.y + 4.0f, plateWidth - 4.0f, 18.0f}, kLabelPixels + 1,
                       kViolation, TextAlign::Left);
        }
    }

    // Solids first, filled by body kind; then triggers over them as outlines.
    void DrawColliders(const SceneObject& object, bool solids) {
        colliders_.clear();
        object.GetComponents(colliders_);
        for (const Collider* collider : colliders_) {
            // One test serves both passes: the solid pass skips triggers and the trigger pass
            // skips solids.
            if (!collider->Enabled() || collider->IsTrigger() == solids) continue;
            collider->WorldOutlines(outlines_);
            if (solids) {
                const RigidBody* body = collider->AttachedBody();
                const Color& colour = body == nullptr || body->GetBodyType() == BodyType::Static ? kStatic
                                      : body->GetBodyType() == BodyType::Kinematic               ? kKinematic
                                                                                                 : kDynamic;
                for (const auto& loop : outlines_) shapes_.FillPolygon(ToPixels(loop), colour);
                continue;
            }
            const bool lit = IsLitZone(object);
            // Starts at the bottom right corner and moves to the smallest x and y over all loops,
            // so a collider made of several loops gets one label at its top left.
            Vec2 topLeft(width_, height_);
            for (const auto& loop : outlines_) {
                const std::vector<Vec2>& pixels = ToPixels(loop);
                if (lit) shapes_.FillPolygon(pixels, kLitShade);
                shapes_.OutlinePolygon(pixels, lit ? kLitZone : kTrigger, 2.0f);
                for (const Vec2& p : pixels) topLeft = {std::min(topLeft.x, p.x), std::min(topLeft.y, p.y)};
            }
            if (!outlines_.empty())
                text_.Draw(NameAndTag(object), SDL_FRect{topLeft.x + 3.0f, topLeft.y + 2.0f, 260.0f, 16.0f},
                           kLabelPixels, lit ? kLitZone : kTrigger, TextAlign::Left, TextVerticalAlign::Top);
        }
    }

    // Hinges from each anchor to where it holds on; line renderers (ropes) along their points.
    void DrawLinks(const SceneObject& object) {
        if (const HingeJoint* hinge = object.GetComponent<HingeJoint>(); hinge != nullptr && hinge->Enabled()) {
            const Transform& own = object.GetTransform();
            const Vec2 anchor = Flat(own.TransformPoint(Vec3(hinge->Anchor(), 0.0f)));
            // Without a connected body both ends stay at the anchor, where the disc still marks
            // the joint. With one, the line ends at that body's position.
            Vec2 other = anchor;
            if (const RigidBody* connected = hinge->ConnectedBody().Get())
                other = Flat(connected->GetTransform().Position());
            const Vec2 line[2] = {Pixel(anchor), Pixel(other)};
            const float width = 2.0f;
            shapes_.Polyline(line, std::span<const float>(&width, 1), kJoint);
            shapes_.FillDisc(line[0], 3.0f, kJoint);
        }
        if (const LineRenderer* line = object.GetComponent<LineRenderer>(); line != nullptr && line->Enabled()) {
            pixels_.clear();
            for (const Vec3& p : line->Positions())
                pixels_.push_back(Pixel(Flat(line->useWorldSpace ? p : object.GetTransform().TransformPoint(p))));
            const float width = 2.0f;
            if (pixels_.size() >= 2) shapes_.Polyline(pixels_, std::span<const float>(&width, 1), kJoint);
        }
    }

    void CollectMarkers() {
        markers_.clear();
        // Drops empty and destroyed references. The label carries the position in the list, so
        // with the second of three waypoints gone the others still read wp 0 and wp 2.
        auto add = [&](Marker::Shape shape, const Ref<SceneObject>& ref, const Color& colour, std::string label) {
            if (const SceneObject* at = ref.Get(); at != nullptr && !at->IsDestroyed())
                markers_.push_back({shape, Flat(at->GetTransform().Position()), colour, std::move(label)});
        };
        for (const auto& object : game_.Objects()) {
            if (!Drawn(*object)) continue;
            if (object->GetComponent<NextCheckpointBehaviour>() != nullptr)
                add(Marker::Shape::Disc, object->SelfRef(), kCheckpoint, TrailingNumber(object->Name()));
            if (const auto* light = object->GetComponent<LumivarLightFollowPlayer>())
                for (size_t i = 0; i < light->lumivarLightPoints.size(); ++i)
                    add(Marker::Shape::Diamond, light->lumivarLightPoints[i], kWaypoint, "wp " + std::to_string(i));
            if (const auto* loader = object->GetComponent<Level2CheckpointBehaviour>())
                for (size_t i = 0; i < loader->checkpoints.size(); ++i)
                    add(Marker::Shape::Triangle, loader->checkpoints[i], kRespawn, "key " + std::to_string(i + 1));
        }
        // Added last, so the character's disc is painted over markers at the same spot.
        if (const SceneObject* character = game_.FindWithTag("Player"))
            add(Marker::Shape::Disc, character->SelfRef(), kCharacter, "character");
    }

    void DrawMarker(const Marker& marker) {
        const Vec2 p = Pixel(marker.world);
        constexpr float r = 7.0f;
        switch (marker.shape) {
            case Marker::Shape::Disc:
                shapes_.FillDisc(p, r + 1.5f, kBackground);
                shapes_.FillDisc(p, r, marker.colour);
                break;
            case Marker::Shape::Diamond: {
                const Vec2 diamond[4] = {p + Vec2(0, -r - 2), p + Vec2(r + 2, 0), p + Vec2(0, r + 2), p + Vec2(-r - 2, 0)};
                shapes_.FillPolygon(diamond, marker.colour);
                break;
            }
            case Marker::Shape::Triangle: {
                const Vec2 triangle[3] = {p + Vec2(0, -r - 3), p + Vec2(r + 2, r), p + Vec2(-r - 2, r)};
                shapes_.FillPolygon(triangle, marker.colour);
                break;
            }
        }
        // On a dark plate: marker labels sit over outlines and fills.
        const float plateWidth = 9.0f * static_cast<float>(marker.label.size()) + 8.0f;
        // The plate's width is estimated at 9 pixels a character rather than measured: "key 3" has
        // five characters and gets 53 pixels.
        shapes_.FillRect(SDL_FRect{p.x + r + 2.0f, p.y - 9.0f, plateWidth, 18.0f}, Color(0.0f, 0.0f, 0.0f, 0.65f));
        text_.Draw(marker.label, SDL_FRect{p.x + r + 5.0f, p.y - 9.0f, plateWidth - 4.0f, 18.0f}, kLabelPixels + 1,
                   marker.colour, TextAlign::Left);
    }

    void DrawLegend() {
        struct Row {
            const Color* colour;
            const char* what;
            bool outline;
        };
        static const Row rows[] = {
            {&kStatic, "static collider", false},      {&kKinematic, "kinematic collider", false},
            {&kDynamic, "dynamic collider", false},    {&kTrigger, "trigger: name [tag]", true},
            {&kLitZone, "lit zone (Light, LightButterfly)", true}, {&kCheckpoint, "checkpoint object, its number", false},
            {&kWaypoint, "the light's waypoint", false}, {&kRespawn, "respawn point, its level key", false},
            {&kCharacter, "the character", false},     {&kJoint, "joint, rope", false},
        };
        // kLegendBand reserves its room from kLegendRows, so a row added without raising that
        // count stops the build instead of letting the box grow towards the scene.
        static_assert(std::size(rows) == kLegendRows);
        constexpr float rowHeight = kLegendRow;
        const float boxHeight = 16.0f + rowHeight * static_cast<float>(std::size(rows)) + 22.0f;
        const SDL_FRect box{12.0f, 12.0f, 290.0f, boxHeight};
        shapes_.FillRect(box, Color(0.0f, 0.0f, 0.0f, 0.72f));
        shapes_.OutlineRect(box, kGridMajor, 1.0f);
        float y = box.y + 8.0f;
        for (const Row& row : rows) {
            const SDL_FRect swatch{box.x + 10.0f, y + 3.0f, 22.0f, 12.0f};
            if (row.outline)
                shapes_.OutlineRect(swatch, *row.colour, 2.0f);
            else
                shapes_.FillRect(swatch, *row.colour);
            text_.Draw(row.what, SDL_FRect{box.x + 42.0f, y, box.w - 50.0f, rowHeight - 2.0f}, kLabelPixels, kText,
                       TextAlign::Left);
            y += rowHeight;
        }
        // The same call as in DrawGrid, so the text states the spacing that was drawn.
        const float step = GridStep(scale_, kMinGridPixels);
        const std::string scale = "grid every " + GridLabel(step) + ", labels every " + GridLabel(step * 5.0f) +
                                  " world units";
        text_.Draw(scale, SDL_FRect{box.x + 10.0f, y + 2.0f, box.w - 16.0f, 18.0f}, kLabelPixels - 1, kGridLabel,
                   TextAlign::Left);
    }

    // The result is a reference to pixels_, whose contents last until the next call or until
    // DrawLinks refills that vector; copy it to keep it longer.
    const std::vector<Vec2>& ToPixels(const std::vector<Vec2>& loop) {
        pixels_.clear();
        for (const Vec2& p : loop) pixels_.push_back(Pixel(p));
        return pixels_;
    }

    ShapePainter shapes_;
    TextPainter text_;
    const Game& game_;
    const MapFrame& frame_;
    const MapOverlay* overlay_;
    Vec2 worldMin_;
    float scale_;
    float width_, height_;
    std::vector<Collider*> colliders_;
    std::vector<std::vector<Vec2>> outlines_;
    std::vector<Vec2> pixels_;
    std::vector<Marker> markers_;
};

// The world box of everything drawn: colliders, lines and marked objects.
bool SceneBounds(const Game& game, Vec2& low, Vec2& high) {
    // Stays false when nothing was found, and low and high then keep the values the caller put in.
    bool any = false;
    auto take = [&](const Vec2& p) {
        // A NaN or infinite coordinate would spoil the scale for the whole picture, so such points
        // are left out.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        // The first point replaces the caller's box rather than joining it, so a small scene is
        // not padded out to the default size.
        low = any ? glm::min(low, p) : p;
        high = any ? glm::max(high, p) : p;
        any = true;
    };
    std::vector<Collider*> colliders;
    std::vector<std::vector<Vec2>> outlines;
    for (const auto& object : game.Objects()) {
        if (!Drawn(*object)) continue;
        colliders.clear();
        object->GetComponents(colliders);
        for (const Collider* collider : colliders) {
            if (!collider->Enabled()) continue;
            collider->WorldOutlines(outlines);
            for (const auto& loop : outlines)
                for (const Vec2& p : loop) take(p);
        }
        if (const LineRenderer* line = object->GetComponent<LineRenderer>())
            for (const Vec3& p : line->Positions())
                take(Flat(line->useWorldSpace ? p : object->GetTransform().TransformPoint(p)));
        if (object->CompareTag("Player") || object->GetComponent<NextCheckpointBehaviour>() != nullptr)
            take(Flat(object->GetTransform().Position()));
    }
    return any;
}

}  // namespace

std::unique_ptr<MapPicture> MapPicture::Draw(const Game& game, int width, DebugLog& log, std::string& error,
                                             const MapOverlay* overlay) {
    if (width < 1 || width > kMapMaxSide) {
        error = "map: a width of " + std::to_string(width) + " px is not between 1 and " + std::to_string(kMapMaxSide);
        return nullptr;
    }
    Vec2 low(-10.0f, -5.0f), high(10.0f, 5.0f);
    SceneBounds(game, low, high);
    if (overlay != nullptr) {
        // Where a player went or broke a rule belongs in the picture, even outside the level.
        for (const Vec2& cell : overlay->visitedCells) {
            low = glm::min(low, cell);
            high = glm::max(high, cell + Vec2(overlay->cellSize));
        }
        for (const MapOverlay::Mark& mark : overlay->violations) {
            low = glm::min(low, mark.at);
            high = glm::max(high, mark.at);
        }
    }
    const Vec2 extent = glm::max(high - low, Vec2(1.0f));

    // Fitted to the width, with the legend above the scene so that it hides
    // nothing; a scene taller than the largest picture is fitted to that
    // height instead, centred across.
    const float frameHeight = kMargin + kLegendBand;
    float scale = (static_cast<float>(width) - 2.0f * kMargin) / extent.x;
    if (extent.y * scale + frameHeight > kMapMaxSide) scale = (kMapMaxSide - frameHeight) / extent.y;
    const int pixelsHigh = static_cast<int>(std::ceil(std::max(extent.y * scale + frameHeight, kMinHeight)));
    const Vec2 worldMin(0.5f * (low.x + high.x) - 0.5f * static_cast<float>(width) / scale, low.y - kMargin / scale);
    const MapFrame frame{worldMin, scale, pixelsHigh};

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, pixelsHigh, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("map: cannot make a picture of ") + std::to_string(width) + " x " +
                std::to_string(pixelsHigh) + ": " + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("map: cannot draw on a picture: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        MapDrawing drawing(renderer, surface, log, game, frame, overlay);
        drawing.DrawAll();
        SDL_RenderFlush(renderer);
    }  // the text's textures go before their renderer
    SDL_DestroyRenderer(renderer);
    return std::unique_ptr<MapPicture>(new MapPicture(surface, frame));
}

MapPicture::~MapPicture() { SDL_FreeSurface(surface_); }

bool MapPicture::WritePng(const std::string& path, std::string& error) const {
    // The qualifier selects the free function; the bare name would find this member, whose
    // parameters do not fit.
    return lumivar::WritePng(*surface_, path, error);
}

Vec2 MapPicture::PixelOf(const Vec2& world) const { return frame_.PixelOf(world); }

SDL_Color MapPicture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return SDL_Color{0, 0, 0, 0};
    // pitch is the length of a row in bytes and may exceed four times the width, so rows are
    // stepped by it.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<size_t>(y) * surface_->pitch;
    const Uint8* pixel = row + static_cast<size_t>(x) * 4;
    return SDL_Color{pixel[0], pixel[1], pixel[2], pixel[3]};
}

}  // namespace lumivar
