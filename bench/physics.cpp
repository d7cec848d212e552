// What our physics layer costs on top of Box2D: 200 dynamic boxes resting on
// the ground with 50 trigger zones, stepped through the PhysicsWorld with
// every event delivered (a behaviour on each box counts its contact
// continues), against the same bodies in a bare b2World. Run once with
// Box2D's sleeping (resting boxes sleep: Box2D has almost nothing to do;
// the layer reports nothing for their pairs, visits no body or collider that
// nothing changed and writes back no body that slept through the step) and
// once with every body awake. The ratios are
// printed after the table, from runs that step the two worlds in turns.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "platform/core/game.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

using namespace lumivar;

constexpr int kBoxes = 200;
constexpr int kZones = 50;
constexpr float kSpacing = 2.5f;
constexpr int kSettleSteps = 300;

float BoxX(int i) { return -0.5f * kSpacing * kBoxes + kSpacing * static_cast<float>(i); }

class ContinueCounter : public Behaviour {
public:
    long long continues = 0;
    void OnContactContinue(const Collision&) override { ++continues; }
};

struct LayerWorld {
    Game game;
    PhysicsWorld* world = nullptr;
    std::vector<ContinueCounter*> counters;

    explicit LayerWorld(bool sleeping) {
        world = &game.AddModule(std::make_unique<PhysicsWorld>());
        world->SetSleepingAllowed(sleeping);
        SceneObject& ground = game.CreateObject("Ground");
        ground.GetTransform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
        ground.AddComponent<BoxCollider>().SetSize(Vec2(kSpacing * kBoxes + 20.0f, 1.0f));
        for (int i = 0; i < kBoxes; ++i) {
            SceneObject& box = game.CreateObject("Box");
            box.GetTransform().SetPosition(Vec3(BoxX(i), 0.5f, 0.0f));
            box.AddComponent<BoxCollider>();
            box.AddComponent<RigidBody>();
            counters.push_back(&box.AddComponent<ContinueCounter>());
        }
        for (int i = 0; i < kZones; ++i) {
            SceneObject& zone = game.CreateObject("Zone");
            zone.GetTransform().SetPosition(Vec3(BoxX(i * kBoxes / kZones), 1.0f, 0.0f));
            BoxCollider& trigger = zone.AddComponent<BoxCollider>();
            trigger.SetSize(Vec2(2.0f, 2.0f));
            trigger.SetTrigger(true);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() {
        world->Simulate(game, Time::kFixedDeltaTime);
        world->DeliverPhysicsEvents(game);
    }
};

struct RawWorld {
    b2World world{b2Vec2(0.0f, PhysicsWorld::kDefaultGravityY)};

    explicit RawWorld(bool sleeping) {
        world.SetAllowSleeping(sleeping);
        b2BodyDef groundDef;
        groundDef.position.Set(0.0f, -0.5f);
        b2PolygonShape groundShape;
        groundShape.SetAsBox(0.5f * (kSpacing * kBoxes + 20.0f), 0.5f);
        b2FixtureDef fixture;
        fixture.shape = &groundShape;
        fixture.friction = 0.4f;
        world.CreateBody(&groundDef)->CreateFixture(&fixture);

        b2PolygonShape boxShape;
        boxShape.SetAsBox(0.5f, 0.5f);
        fixture.shape = &boxShape;
        fixture.density = 1.0f;  // a unit box of mass 1, as the layer's
        for (int i = 0; i < kBoxes; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position.Set(BoxX(i), 0.5f);
            def.angularDamping = 0.05f;
            world.CreateBody(&def)->CreateFixture(&fixture);
        }
        b2PolygonShape zoneShape;
        zoneShape.SetAsBox(1.0f, 1.0f);
        b2FixtureDef sensor;
        sensor.shape = &zoneShape;
        sensor.isSensor = true;
        for (int i = 0; i < kZones; ++i) {
            b2BodyDef def;
            def.position.Set(BoxX(i * kBoxes / kZones), 1.0f);
            world.CreateBody(&def)->CreateFixture(&sensor);
        }
        for (int i = 0; i < kSettleSteps; ++i) Step();
    }

    void Step() { world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations); }
};

void LayerStep(benchmark::State& state) {
    LayerWorld layer(state.range(0) != 0);
    for (auto _ : state) layer.Step();
    long long continues = 0;
    for (const ContinueCounter* counter : layer.counters) continues += counter->continues;
    state.counters["pairs"] = static_cast<double>(layer.world->TouchingPairCount());
    state.counters["continues/step"] =
        static_cast<double>(continues) / static_cast<double>(state.iterations() + kSettleSteps);
}

void RawStep(benchmark::State& state) {
    RawWorld raw(state.range(0) != 0);
    for (auto _ : state) raw.Step();
    int touching = 0;
    for (b2Contact* c = raw.world.GetContactList(); c != nullptr; c = c->GetNext()) touching += c->IsTouching();
    state.counters["pairs"] = touching;
}

// Both worlds stepped in turns, ten steps each, so that both see the same
// machine load; the ratio comes from here.
void PairedSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    LayerWorld layer(state.range(0) != 0);
    RawWorld raw(state.range(0) != 0);
    Clock::duration layerTime{};
    Clock::duration rawTime{};
    long long steps = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < 10; ++i) layer.Step();
        const Clock::time_point middle = Clock::now();
        for (int i = 0; i < 10; ++i) raw.Step();
        const Clock::time_point end = Clock::now();
        layerTime += middle - start;
        rawTime += end - middle;
        steps += 10;
    }
    const double layerUs = std::chrono::duration<double, std::micro>(layerTime).count() / static_cast<double>(steps);
    const double rawUs = std::chrono::duration<double, std::micro>(rawTime).count() / static_cast<double>(steps);
    state.counters["layer_us"] = layerUs;
    state.counters["raw_us"] = rawUs;
    state.counters["ratio"] = rawUs > 0.0 ? layerUs / rawUs : 0.0;
}

// The machine is shared: with --benchmark_repetitions the least time of
// the repetitions is the one least disturbed by the neighbours.
double Least(const std::vector<double>& values) {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

BENCHMARK(LayerStep)->ArgName("sleeping")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(RawStep)->ArgName("sleeping")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);
BENCHMARK(PairedSteps)->ArgName("sleeping")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->ComputeStatistics("min", Least);

// Prints the paired ratio for each sleeping setting once the table is done
// (from the least times when run with --benchmark_repetitions).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (name.rfind("PairedSteps", 0) != 0 || run.counters.count("ratio") == 0) continue;
            const bool least = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (!least && run.run_type != Run::RT_Iteration) continue;
            const double layer = run.counters.at("layer_us").value;
            const double raw = run.counters.at("raw_us").value;
            (least ? least_ : results_)[name] = {layer, raw, raw > 0.0 ? layer / raw : 0.0};
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, result] : least_) results_[name] = result;
        for (const auto& [name, r] : results_) {
            const bool sleeping = name.find("sleeping:1") != std::string::npos;
            std::printf("%s: layer %.1f us, raw Box2D %.1f us per step, ratio %.2f (goal <= %.2f)\n", name.c_str(),
                        r.layer, r.raw, r.ratio, sleeping ? 1.5 : 1.10);
        }
    }

private:
    struct Result {
        double layer = 0.0;
        double raw = 0.0;
        double ratio = 0.0;
    };
    std::map<std::string, Result> results_;
    std::map<std::string, Result> least_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
