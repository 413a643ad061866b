// BM_PhysicsBodies in Bullet, for comparison: the same dense level (static boxes, boosts as
// objects without contact response), the same crash pieces and creature with the same layers
// (debris meets the level only), 0.02 s steps with 8 solver iterations. Built into bench_flight
// when Bullet is installed.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/flight/DenseLevel.h"

namespace {

// Must stay the inverse of kStep: 50 steps of 0.02 s make the one simulated second that follows
// each throw.
constexpr int kStepsPerSecond = 50;
constexpr float kStep = 0.02f;
constexpr float kDegrees = 3.14159265f / 180;
constexpr float kFriction = 0.6f;
// Collision groups standing for the layers.
constexpr int kLevelGroup = 1, kBoostGroup = 2, kDebrisGroup = 4;

btVector3 ToBullet(const eng::Vector3& v) { return {v.x, v.y, v.z}; }

// Euler angles applied z, then x, then y, as the engine's Quaternion::Euler.
btQuaternion FromEuler(const eng::Vector3& e) {
    btQuaternion x(btVector3(1, 0, 0), e.x * kDegrees), y(btVector3(0, 1, 0), e.y * kDegrees),
        z(btVector3(0, 0, 1), e.z * kDegrees);
    return y * x * z;
}

// Owns the shapes, static objects and bodies, while the Bullet world keeps plain pointers to them.
// The scene is built once and thrown again for each iteration, so construction stays out of the
// timing.
class BulletScene {
public:
    explicit BulletScene(int pieces)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
        world_.setGravity(btVector3(0, -9.81f, 0));
        world_.getSolverInfo().m_numIterations = 8;
        for (const bench::LevelBox& b : bench::DenseLevelBoxes()) {
            auto object = std::make_unique<btCollisionObject>();
            // Bullet boxes take half extents: a floor tile of 120 x 1 x 20 becomes 60 x 0.5 x 10.
            object->setCollisionShape(Shape(std::make_unique<btBoxShape>(ToBullet(b.size * 0.5f))));
            object->setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), b.pitch * kDegrees), ToBullet(b.at)));
            object->setFriction(kFriction);
            const bool boost = b.layer == bench::LevelLayer::Boost;
            if (boost) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            // Bullet keeps a pair only if each side's mask contains the other's group. Level and
            // debris name each other and so collide; debris does not name itself, so pieces pass
            // through one another. A boost has mask 0 and forms no pairs.
            world_.addCollisionObject(object.get(), boost ? kBoostGroup : kLevelGroup, boost ? 0 : kDebrisGroup);
            statics_.push_back(std::move(object));
        }
        // Runs one past the piece count: the last body is the creature, a sphere.
        for (int i = 0; i <= pieces; ++i) {
            const bool creature = i == pieces;
            btCollisionShape* shape =
                creature ? Shape(std::make_unique<btSphereShape>(bench::kCreatureRadius))
                         : Shape(std::make_unique<btBoxShape>(ToBullet(bench::DebrisPiece(i).size * 0.5f)));
            btVector3 inertia;
            shape->calculateLocalInertia(1, inertia);
            // Every body has mass 1. The creature's damping converts drag per step into loss per
            // second: 1 - 0.7 * 0.02 = 0.986 is kept each step, 0.986^50 is about 0.494 after a
            // second, so the damping is about 0.506.
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
            info.m_friction = kFriction;
            // The engine's drag takes drag * dt of the speed each step; Bullet's damping, the part lost per second.
            if (creature) info.m_linearDamping = 1 - std::pow(1 - bench::kCreatureDrag * kStep, 1 / kStep);
            auto body = std::make_unique<btRigidBody>(info);
            if (creature) {
                // Sweeping starts once a step moves the creature further than its radius, so that
                // it can't tunnel through thin boxes. At 30 units per second it covers 0.6 a step,
                // just at this threshold.
                body->setCcdMotionThreshold(bench::kCreatureRadius);
                body->setCcdSweptSphereRadius(bench::kCreatureRadius * 0.5f);
            }
            world_.addRigidBody(body.get(), kDebrisGroup, kLevelGroup);
            bodies_.push_back(std::move(body));
        }
    }
    ~BulletScene() {
        // Members are destroyed in reverse order, so the bodies and statics go before the world.
        // Without these removals the world's destructor would reach freed objects.
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
        for (auto& o : statics_) world_.removeCollisionObject(o.get());
    }

    /// Puts every body back at the crash, thrown outwards.
    void Throw() {
        for (size_t i = 0; i < bodies_.size(); ++i) {
            btRigidBody& body = *bodies_[i];
            const bench::DebrisStart start = bench::DebrisPiece(static_cast<int>(i));
            body.setWorldTransform(btTransform(FromEuler(start.euler), ToBullet(start.position)));
            body.setLinearVelocity(ToBullet(start.velocity));
            body.setAngularVelocity(btVector3(0, 0, 0));
            // Position, both velocities and forces are all reset, so nothing of the previous throw
            // carries over.
            body.clearForces();
            const eng::Vector3 away = start.position - bench::kCrashPoint;
            const float distance = away.Magnitude();
            // The push fades linearly to zero at the radius. Piece 0 starts 1 unit away and gets
            // 100 * (1 - 1/10) = 90, which over one 0.02 s step at mass 1 adds 1.8 to its speed. A
            // body exactly at the centre is pushed up, avoiding a division by zero.
            if (distance <= bench::kExplosionRadius) {
                const eng::Vector3 dir = distance > 0 ? away / distance : eng::Vector3::Up();
                body.applyCentralForce(ToBullet(dir * (bench::kExplosionForce * (1 - distance / bench::kExplosionRadius))));
            }
            // Bodies that fell asleep in the last run would otherwise stay put.
            body.activate(true);
        }
    }
    // Time step and fixed step are equal, so each call advances exactly one step without
    // interpolation.
    void Step() { world_.stepSimulation(kStep, 1, kStep); }
    int Resting() const {
        int resting = 0;
        for (const auto& b : bodies_) resting += b->isActive() ? 0 : 1;
        return resting;
    }
    const btRigidBody& First() const { return *bodies_.front(); }

private:
    btCollisionShape* Shape(std::unique_ptr<btCollisionShape> shape) {
        shapes_.push_back(std::move(shape));
        return shapes_.back().get();
    }

    // The world is given pointers to the four members above it, so they must be declared first and
    // outlive it.
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> statics_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void BM_PhysicsBodiesBullet(benchmark::State& state) {
    BulletScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        scene.Throw();
        for (int i = 0; i < kStepsPerSecond; ++i) scene.Step();
        benchmark::DoNotOptimize(scene.First().getWorldTransform().getOrigin().x());
    }
    // The inverted rate yields microseconds per step: 10 iterations in 0.5 s are 500 steps, hence
    // 1000. The throw's cost is included.
    state.counters["step_us"] = benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerSecond / 1e6,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Counts the sleeping bodies after the last iteration only.
    state.counters["resting"] = scene.Resting();
}
BENCHMARK(BM_PhysicsBodiesBullet)->ArgName("bodies")->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
