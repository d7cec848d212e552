#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "platform/physics/collider.h"
#include "props/rope_controller.h"

namespace lumivar {
namespace {

// Every rope of the shipped scenes, left to hang for a while with no one
// near it, reaches both its ends with links at their rest length, and no
// point of it lies inside a solid collider (a rope drawn through the ground).
TEST(ShippedRopes, EveryRopeReachesItsTwoEndsAtRestAboveTheGround) {
    constexpr float kReach = 0.05f;      // world units between the last point and its end
    constexpr float kStretch = 1.05f;    // longest link, in rest lengths
    constexpr double kSettle = 8.0;      // seconds of hanging
    int ropes = 0;
    for (int scene = 0; scene <= 3; ++scene) {
        SCOPED_TRACE("scene " + std::to_string(scene));
        std::unique_ptr<Game> game = CreateGame(GameSetup{});
        std::string error;
        ASSERT_TRUE(game->LoadSceneNow(scene, error)) << error;
        for (int frame = 0; frame < static_cast<int>(kSettle * 60.0); ++frame) game->RunFrame(1.0 / 60.0);

        std::vector<const Collider*> solids;
        for (const auto& object : game->Objects()) {
            if (!object->ActiveInHierarchy()) continue;
            std::vector<Collider*> colliders;
            object->GetComponents<Collider>(colliders);
            for (const Collider* collider : colliders)
                if (collider->Enabled() && !collider->IsTrigger()) solids.push_back(collider);
        }
        for (const auto& object : game->Objects()) {
            const RopeController* rope = object->GetComponent<RopeController>();
            if (rope == nullptr || !object->ActiveInHierarchy()) continue;
            ++ropes;
            SCOPED_TRACE(object->Name());
            const RopePoints& points = rope->points;
            ASSERT_GE(points.Size(), 2u);
            const Vec3 start = rope->StartPoint->GetTransform().Position();
            const Vec3 end = rope->EndPoint->GetTransform().Position();
            EXPECT_LT(glm::length(points.Now(0) - Vec2(start.x, start.y)), kReach);
            EXPECT_LT(glm::length(points.Now(points.Size() - 1) - Vec2(end.x, end.y)), kReach) << "short of its end";
            float longest = 0.0f;
            for (size_t i = 1; i < points.Size(); ++i)
                longest = std::max(longest, glm::length(points.Now(i) - points.Now(i - 1)));
            EXPECT_LT(longest, RopeController::kSegmentRestLength * kStretch) << "drawn taut";
            for (size_t i = 0; i < points.Size(); ++i)
                for (const Collider* solid : solids)
                    EXPECT_FALSE(solid->OverlapPoint(points.Now(i)))
                        << "a point at (" << points.Now(i).x << ", " << points.Now(i).y << ") inside "
                        << solid->Object().Name();
        }
    }
    EXPECT_GT(ropes, 0);
}

}  // namespace
}  // namespace lumivar
