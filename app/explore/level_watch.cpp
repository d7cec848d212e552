#include "app/explore/level_watch.h"

#include <algorithm>
#include <cmath>

#include "app/key_controls.h"
#include "platform/physics/collider.h"
#include "platform/ui/button.h"
#include "shell/exploration_guide.h"

namespace lumivar {

void WorldBox::Take(const Vec2& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    low = valid ? glm::min(low, point) : point;
    high = valid ? glm::max(high, point) : point;
    valid = true;
}

void WorldBox::Take(const WorldBox& box) {
    if (!box.valid) return;
    Take(box.low);
    Take(box.high);
}

bool WorldBox::Overlaps(const WorldBox& other) const {
    return valid && other.valid && low.x <= other.high.x && other.low.x <= high.x && low.y <= other.high.y &&
           other.low.y <= high.y;
}

bool WorldBox::Contains(const Vec2& point) const {
    return valid && point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
}

WorldBox WorldBox::Grown(float margin) const {
    WorldBox grown = *this;
    if (valid) {
        grown.low -= Vec2(margin);
        grown.high += Vec2(margin);
    }
    return grown;
}

WorldBox ColliderBox(const Collider& collider, std::vector<std::vector<Vec2>>& scratch) {
    WorldBox box;
    collider.WorldOutlines(scratch);
    for (const auto& loop : scratch)
        for (const Vec2& point : loop) box.Take(point);
    return box;
}

LevelFacts ReadLevelFacts(Game& game) {
    LevelFacts facts;
    facts.scene = game.ActiveSceneIndex();
    std::vector<Collider*> colliders;
    std::vector<std::vector<Vec2>> outlines;
    WorldBox solid;
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) continue;
        colliders.clear();
        object->GetComponents(colliders);
        for (const Collider* collider : colliders) {
            if (!collider->Enabled() || collider->IsTrigger()) continue;
            // Only what stays put marks out the level: bodies that fall or
            // fly (ragdolls, thrown props) would drag the bounds with them.
            const RigidBody* body = collider->AttachedBody();
            if (body != nullptr && body->IsDynamic()) continue;
            solid.Take(ColliderBox(*collider, outlines));
        }
    }
    facts.world = solid.Grown(kWorldMargin);

    if (const ExplorationGuide* guide = game.FindComponentOfType<ExplorationGuide>()) {
        facts.guided = true;
        facts.longestSetPiece = guide->longestSetPiece;
        facts.stretchSeconds = guide->stretchSeconds;
        const std::pair<Crossing, const std::vector<Ref<SceneObject>>*> lists[] = {
            {Crossing::Right, &guide->requiredTriggers},
            {Crossing::Up, &guide->requiredTriggersUp},
            {Crossing::Left, &guide->requiredTriggersLeft}};
        for (const auto& [crossing, list] : lists)
            for (const Ref<SceneObject>& trigger : *list)
                if (const SceneObject* object = trigger.Get()) {
                    facts.required.push_back({trigger, object->Name(), crossing});
                    colliders.clear();
                    object->GetComponents(colliders);
                    if (std::none_of(colliders.begin(), colliders.end(), [](const Collider* c) { return c->IsTrigger(); }))
                        facts.untriggered.push_back(object->Name());
                }
    }
    return facts;
}

namespace {

bool IsWalkPress(const OperationBinding& binding) {
    return binding.operation == "PressedMoveRight" || binding.operation == "PressedMoveLeft";
}

// The object that the press of `button` walks right.
SceneObject* WalkTarget(const Button& button) {
    for (const OperationBinding& binding : button.onPointerDown)
        if (IsWalkPress(binding))
            if (SceneObject* target = binding.target.Get(); target != nullptr && target->ActiveInHierarchy())
                return target;
    return nullptr;
}

// Whether a behaviour that takes the press of `button` is enabled: a set
// piece that holds him disables it while the controls may still show.
bool WalksNow(const Button& button, const SceneObject& target) {
    for (const OperationBinding& binding : button.onPointerDown)
        if (IsWalkPress(binding))
            for (const auto& component : target.Components())
                if (component->Type().IsBehaviour() && component->Type().FindOperation(binding.operation) != nullptr &&
                    static_cast<const Behaviour&>(*component).Enabled())
                    return true;
    return false;
}

}  // namespace

SceneObject* ControlledBodyWatch::BodyObject() const {
    RigidBody* body = body_.Get();
    return body == nullptr ? nullptr : &body->Object();
}

ControlledView ControlledBodyWatch::Observe(Game& game) {
    ControlledView view;
    const Button* control = FindOnScreenControl(game, ControlRole::MoveRight);
    if (control == nullptr) control = FindOnScreenControl(game, ControlRole::MoveLeft);
    view.controlsShown = control != nullptr;
    if (control != nullptr)
        if (SceneObject* target = WalkTarget(*control)) {
            view.steerable = WalksNow(*control, *target);
            if (RigidBody* body = target->GetComponentInParent<RigidBody>()) body_ = body->SelfRef<RigidBody>();
        }
    if (body_.Get() == nullptr || !body_.Get()->Object().ActiveInHierarchy()) {
        body_.Reset();
        if (SceneObject* player = game.FindWithTag("Player"))
            if (RigidBody* body = player->GetComponent<RigidBody>()) body_ = body->SelfRef<RigidBody>();
    }
    RigidBody* body = body_.Get();
    if (body == nullptr) return view;

    const SceneObject& object = body->Object();
    view.hasBody = true;
    view.name = object.Name();
    const Vec3 position = object.GetTransform().Position();
    view.position = Vec2(position.x, position.y);
    view.finite = std::isfinite(position.x) && std::isfinite(position.y);
    colliders_.clear();
    object.GetComponents(colliders_);
    for (const Collider* collider : colliders_)
        if (collider->Enabled() && !collider->IsTrigger()) view.box.Take(ColliderBox(*collider, outlines_));
    if (!view.box.valid) {
        view.box.Take(view.position);
        view.box = view.box.Grown(0.25f);
    }
    return view;
}

std::string FirstNonFiniteBody(const Game& game) {
    for (const auto& object : game.Objects()) {
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || object->GetComponent<RigidBody>() == nullptr)
            continue;
        const Vec3 position = object->GetTransform().Position();
        if (!std::isfinite(position.x) || !std::isfinite(position.y)) return object->Path();
    }
    return {};
}

}  // namespace lumivar
