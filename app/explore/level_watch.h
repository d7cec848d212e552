#pragma once

#include <string>
#include <vector>

#include "platform/core/game.h"
#include "platform/physics/rigid_body.h"

namespace lumivar {

class Collider;

// An axis-aligned box in world units; empty until it takes a point.
struct WorldBox {
    Vec2 low{0.0f};
    Vec2 high{0.0f};
    bool valid = false;

    void Take(const Vec2& point);
    void Take(const WorldBox& box);
    bool Overlaps(const WorldBox& other) const;
    bool Contains(const Vec2& point) const;
    WorldBox Grown(float margin) const;
    Vec2 Centre() const { return 0.5f * (low + high); }
};

// The box of a collider's shape as it stands; `scratch` is reused.
WorldBox ColliderBox(const Collider& collider, std::vector<std::vector<Vec2>>& scratch);

// The way the story crosses a required trigger (ExplorationGuide's lists).
enum class Crossing { Right, Up, Left };

struct RequiredTrigger {
    Ref<SceneObject> object;
    std::string name;
    Crossing crossing = Crossing::Right;
};

// What a level is, read once its scene has loaded.
struct LevelFacts {
    int scene = -1;
    WorldBox world;  // every solid collider, grown by kWorldMargin
    std::vector<RequiredTrigger> required;  // the guide's triggers, in its order
    std::vector<std::string> untriggered;   // required ones with no trigger collider to enter
    float longestSetPiece = 30.0f;  // the guide's, or these defaults for a scene without one
    float stretchSeconds = 180.0f;
    bool guided = false;
};

// How far past the level's solid colliders the world still reaches.
inline constexpr float kWorldMargin = 5.0f;

LevelFacts ReadLevelFacts(Game& game);

// Whoever the player controls, as one frame shows it.
struct ControlledView {
    bool controlsShown = false;  // an on-screen walking control is shown
    bool steerable = false;      // and the behaviour it walks is enabled (no set piece holds him)
    bool hasBody = false;
    Vec2 position{0.0f};
    WorldBox box;                // the body's solid colliders
    std::string name;            // its object's
    bool finite = true;          // position is a number
};

// Follows whoever is controlled: the character, a wagon, the fox, the girl.
// The body is the one the shown walking control moves; while no control is
// shown (a set piece) it stays the last one seen, and after a scene load
// it starts as the object tagged "Player".
class ControlledBodyWatch {
public:
    ControlledView Observe(Game& game);
    void SceneLoaded() { body_.Reset(); }
    // The body's object, when there is one.
    SceneObject* BodyObject() const;

private:
    Ref<RigidBody> body_;
    std::vector<Collider*> colliders_;
    std::vector<std::vector<Vec2>> outlines_;
};

// The name of the first rigid body whose position is not a number, or "".
std::string FirstNonFiniteBody(const Game& game);

}  // namespace lumivar
