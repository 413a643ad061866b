// Cost of a flight in the 3D physics: one flying body over the longest shipped world (and over a
// denser level built here) with its per-frame rays, and the debris of a crash tumbling onto the
// course floor. Each iteration is one second of flight (50 fixed steps).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bench/flight/DenseLevel.h"
#include "content/Content.h"
#include "content/FlightLayers.h"
#include "platform/engine/core/Engine.h"
#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/SceneObject.h"
#include "platform/physics/spatial/BoxCollider.h"
#include "platform/physics/layers/LayerMask.h"
#include "platform/physics/spatial/Physics.h"
#include "platform/physics/spatial/RigidBody.h"
#include "platform/physics/spatial/SphereCollider.h"

namespace {

using eng::SceneObject;
using eng::Vector3;

constexpr int kGround = content::kGroundLayer;
constexpr int kObstacle = content::kCharcterCollisionLayer;
constexpr int kBody = content::kFlightBodyLayer;
constexpr int kDebris = content::kFlightDebrisLayer;
constexpr int kBoost = content::kFlightBoostLayer;
constexpr int kStepsPerSecond = 50;
constexpr float kStep = 0.02f;

// The game's flight layers and their collision matrix.
void DefineLayers() { content::DefineFlightLayers(); }

SceneObject* Box(const std::string& name, SceneObject* parent, const Vector3& at, const Vector3& size, int layer) {
    SceneObject* go = SceneObject::Create(name, parent->GetTransform());
    go->SetLayer(layer);
    go->GetTransform()->SetLocalPosition(at);
    go->GetTransform()->SetLocalScale(size);
    go->AddComponent<eng::BoxCollider>();
    return go;
}

// A level laid out like a flight world (bench::DenseLevelBoxes), each box under its group.
void BuildDenseLevel() {
    SceneObject* root = SceneObject::Create("Level");
    std::vector<std::pair<std::string, SceneObject*>> groups;
    for (const bench::LevelBox& b : bench::DenseLevelBoxes()) {
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == b.group; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {b.group, SceneObject::Create(b.group, root->GetTransform())});
        const int layer = b.layer == bench::LevelLayer::Ground  ? kGround
                          : b.layer == bench::LevelLayer::Boost ? kBoost
                                                                : kObstacle;
        SceneObject* go = Box(b.name, group->second, b.at, b.size, layer);
        if (b.pitch != 0) go->GetTransform()->SetLocalRotation(eng::Quaternion::Euler(b.pitch, 0, 0));
        if (b.layer == bench::LevelLayer::Boost) go->GetComponent<eng::BoxCollider>()->SetIsTrigger(true);
    }
}

// The flying body: a 1 kg sphere with continuous detection that never turns, and a model
// below it.
eng::RigidBody* MakeFlyer() {
    SceneObject* pivot = SceneObject::Create("PlayerPivot");
    pivot->SetLayer(kBody);
    auto* rb = pivot->AddComponent<eng::RigidBody>();
    rb->SetConstraints(eng::BodyConstraints::FreezeRotation);
    rb->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
    pivot->AddComponent<eng::SphereCollider>()->SetRadius(0.5f);
    SceneObject* model = SceneObject::Create("Assemble", pivot->GetTransform());
    for (const char* part : {"Creature", "Vehicle", "Wings", "CamAim", "CamFollow"})
        SceneObject::Create(part, model->GetTransform());
    return rb;
}

// What the body asks every frame: grounded (0.2 units down), the height below it (all hits
// 5,000 units down) and the lowest surface ahead (all hits 3,000 units down from 1,000 up).
struct FlightRays {
    int groundMask = eng::LayerMask::GetMask("CharcterCollision", "Ground");
    std::vector<eng::RaycastHit> buffer = std::vector<eng::RaycastHit>(32);

    float Run(const eng::RigidBody& rb, float ahead) {
        Vector3 p = rb.Position();
        float sum = eng::Physics::Raycast(p, Vector3::Down(), 0.2f, groundMask) ? 1.0f : 0.0f;
        int n = eng::Physics::RaycastNonAlloc(eng::Ray(p, Vector3::Down()), buffer, 5000, groundMask);
        for (int i = 0; i < n; ++i) sum += buffer[static_cast<size_t>(i)].distance;
        for (const eng::RaycastHit& h :
             eng::Physics::RaycastAll(eng::Ray(Vector3(0, 1000, ahead), Vector3::Down()), 3000, groundMask))
            sum += h.distance;
        return sum;
    }
};

// One flight-second at the given speed, holding the height against gravity.
void FlySecond(eng::Engine& engine, eng::RigidBody& rb, FlightRays& rays, float speed, float startZ) {
    rb.SetPosition({0, 25, startZ});
    rb.SetVelocity({0, 0, speed});
    float sum = 0;
    for (int i = 0; i < kStepsPerSecond; ++i) {
        rb.AddForce(-eng::Physics::Gravity() * rb.Mass());
        engine.StepFrames(1, kStep);
        sum += rays.Run(rb, startZ + 300);
    }
    benchmark::DoNotOptimize(sum);
}

void BM_FlightStepFullLevel(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    content::RegisterAll();
    content::DefineFlightLayers();
    if (!eng::Instantiate("Worlds/World05")) {
        state.SkipWithError("the world template \"Worlds/World05\" did not load");
        return;
    }
    eng::RigidBody* rb = MakeFlyer();
    rb->Owner()->SetLayer(content::kFlightBodyLayer);
    FlightRays rays;
    const float speed = static_cast<float>(state.range(0));
    float startZ = 20;
    for (auto _ : state) {
        FlySecond(engine, *rb, rays, speed, startZ);
        startZ = startZ > 600 ? 20 : startZ + speed;
    }
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_FlightStepFullLevel)->ArgName("speed")->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FlightStepDenseLevel(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    DefineLayers();
    BuildDenseLevel();
    eng::RigidBody* rb = MakeFlyer();
    FlightRays rays;
    const float speed = static_cast<float>(state.range(0));
    float startZ = 20;
    for (auto _ : state) {
        FlySecond(engine, *rb, rays, speed, startZ);
        startZ = startZ > 1500 ? 20 : startZ + speed;
    }
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_FlightStepDenseLevel)->ArgName("speed")->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

// The box pieces and the creature body a crash throws off (bench::DebrisPiece), on the debris
// layer (debris touches the level, not other debris).
class Crash {
public:
    explicit Crash(int pieces) {
        for (int i = 0; i < pieces; ++i) {
            SceneObject* go = SceneObject::Create("ParentPivot");
            go->SetLayer(kDebris);
            go->GetTransform()->SetLocalScale(bench::DebrisPiece(i).size);
            go->AddComponent<eng::BoxCollider>();
            bodies_.push_back(go->AddComponent<eng::RigidBody>());
        }
        SceneObject* creature = SceneObject::Create("Creature");
        creature->SetLayer(kDebris);
        creature->AddComponent<eng::SphereCollider>()->SetRadius(bench::kCreatureRadius);
        auto* body = creature->AddComponent<eng::RigidBody>();
        body->SetDrag(bench::kCreatureDrag);
        body->SetMaxAngularVelocity(10);
        body->SetCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
        bodies_.push_back(body);
    }
    /// Puts every body back at the crash, thrown outwards.
    void Throw() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            eng::RigidBody* rb = bodies_[i];
            const bench::DebrisStart start = bench::DebrisPiece(static_cast<int>(i));
            rb->SetPosition(start.position);
            rb->SetRotation(eng::Quaternion::Euler(start.euler.x, start.euler.y, start.euler.z));
            rb->SetVelocity(start.velocity);
            rb->SetAngularVelocity(Vector3::Zero());
            rb->AddExplosionForce(bench::kExplosionForce, bench::kCrashPoint, bench::kExplosionRadius);
        }
    }
    int Resting() const {
        int resting = 0;
        for (const eng::RigidBody* rb : bodies_) resting += rb->IsResting() ? 1 : 0;
        return resting;
    }
    const std::vector<eng::RigidBody*>& Bodies() const { return bodies_; }

private:
    std::vector<eng::RigidBody*> bodies_;
};

// 40 box pieces and the creature body thrown off a crash on the floor, as the crash makes
// them; each iteration is the given number of seconds after the crash. Pieces that have slid
// to a stop come to rest (nearly all within 6 s of the crash).
void BM_FlightCrashDebris(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    DefineLayers();
    BuildDenseLevel();
    Crash crash(40);
    const int steps = kStepsPerSecond * static_cast<int>(state.range(0));
    for (auto _ : state) {
        crash.Throw();
        engine.StepFrames(steps, kStep);
        benchmark::DoNotOptimize(crash.Bodies()[0]->Position());
    }
    state.counters["resting"] = crash.Resting();  // pieces at rest at the end
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_FlightCrashDebris)->ArgName("seconds")->Arg(1)->Arg(3)->Arg(6)->Unit(benchmark::kMicrosecond);

// The cost of a step against the number of bodies: N pieces and the creature thrown off a crash
// on the dense level, the first second after it (50 steps of 0.02 s; 8 solver iterations).
// `step_us` is the mean time of one step; BM_PhysicsBodiesBullet steps the same scene in Bullet
// when it is installed.
void BM_PhysicsBodies(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    eng::Engine engine;
    DefineLayers();
    BuildDenseLevel();
    Crash crash(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        crash.Throw();
        engine.StepFrames(kStepsPerSecond, kStep);
        benchmark::DoNotOptimize(crash.Bodies()[0]->Position());
    }
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerSecond / 1e6,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["resting"] = crash.Resting();
    eng::Physics::ResetForTests();
}
BENCHMARK(BM_PhysicsBodies)->ArgName("bodies")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// ---- balance simulation ----
#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "games/flight/scene/CanonGameManager.h"
#include "games/flight/tools/GameSimulations.h"
#include "platform/engine/core/Application.h"
#include "platform/engine/prefs/Preferences.h"
#include "platform/engine/scene/SceneManager.h"
#include "progress/content/MergeData.h"
#include "shell/navigation/FlowManager.h"

// The flight scene with the shipped content over a disabled flow manager (the scene would
// otherwise launch the application); the 64 simulated flights of the developer tools fly in the
// test world at 60 Hz and time scale 10, headless, once per iteration.

namespace {

using eng::SceneObject;

class SimulationScene {
public:
    SimulationScene() {
        eng::Log::SetLevel(eng::LogLevel::Error);
        std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-sim-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
        eng::Application::SetDataFolder(dir_);
        eng::Preferences::Open(dir_);
        content::RegisterAll();
        content::DefineFlightLayers();
        engine_ = std::make_unique<eng::Engine>();
        SceneObject::Create("Flow")->AddComponent<FlowManager>()->SetEnabled(false);
        auto* data = SceneObject::Create("MergeData")->AddComponent<MergeData>();
        data->Init();
        data->LateInit();
        eng::SceneManager::LoadSceneAsync(CanonGameManager::kSceneName);
        engine_->StepFrames(2, kFrame);
        CanonGameManager::S().IsSimulationMode = true;
        CanonGameManager::S().IsTestWorld = true;
        game_ = CanonGameManager::Instance();
    }
    ~SimulationScene() {
        engine_.reset();
        CanonGameManager::ResetStatics();
        eng::Preferences::ResetForTests();
        eng::Physics::ResetForTests();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    /// Flies the 64 flights; false when they did not end within ten minutes of frames.
    bool Fly() {
        GameSimulations* sim = game_ ? CanonGameManager::SimulationsInstance() : nullptr;
        if (!sim) return false;
        if (!game_->Owner()->ActiveSelf()) {
            game_->ShowScreen({});
        } else {
            sim->StartSimulations();
        }
        return engine_->StepUntil([sim] { return !sim->IsRunning(); }, 36000, kFrame);
    }

private:
    static constexpr float kFrame = 1.0f / 60.0f;
    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
    CanonGameManager* game_ = nullptr;
};

void BM_FlightSim64(benchmark::State& state) {
    SimulationScene scene;
    for (auto _ : state) {
        if (!scene.Fly()) {
            state.SkipWithError("the simulated flights did not finish");
            return;
        }
    }
}
BENCHMARK(BM_FlightSim64)->Unit(benchmark::kMillisecond);

void BM_StatsSimulation(benchmark::State& state) {
    eng::Log::SetLevel(eng::LogLevel::Error);
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvin-bench-stats-XXXXXX").string();
    const std::string dir = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
    eng::Application::SetDataFolder(dir);
    for (auto _ : state) {
        GameSimulations::StatsSimulation();
        benchmark::DoNotOptimize(GameSimulations::str().size());
    }
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_StatsSimulation)->Unit(benchmark::kMicrosecond);

}  // namespace
