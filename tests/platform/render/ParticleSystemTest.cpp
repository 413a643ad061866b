/*
 * Steps a particle system by quarter seconds after Play and checks when it plays, emits and counts
 * as alive, and how many particles live. Being alive outlasts emitting: a system whose cycle is
 * over stays alive until its last particle dies. The tests also cover stopping, clearing, and
 * switching the object off and on.
 */
#include <gtest/gtest.h>

#include "platform/engine/scene/SceneObject.h"
#include "platform/render/renderers/ParticleSystem.h"
#include "support/EngineFixture.h"

using namespace eng;

namespace {

class ParticleSystemTest : public testing_support::EngineFixture {
protected:
    ParticleSystem* Make(bool loop, float duration, float lifetime, int count, float delay = 0) {
        SceneObject* object = SceneObject::Create("Vfx");
        auto* ps = object->AddComponent<ParticleSystem>();  // plays on awake with the defaults
        // Adding the component has already started it, so it is stopped and emptied before the
        // settings change. The system is returned stopped, and the caller decides when to Play.
        ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->SetLoop(loop);
        ps->SetDuration(duration);
        ps->SetStartLifetime(lifetime);
        ps->SetEmissionCount(count);
        ps->SetStartDelay(delay);
        return ps;
    }
    // A quarter is exact in binary, so summed times and step counts carry no rounding error: 1.25
    // / 0.25 is exactly 5 steps.
    static constexpr float kDt = 0.25f;
};

struct AliveCase {
    const char* name;
    bool loop;
    float duration, lifetime, delay;
    int count;
    float at;  // seconds after Play
    bool playing, emitting, alive;
    int particles;
};

TEST_F(ParticleSystemTest, LifeCycleOverItsDuration) {
    // A particle is gone once its age reaches its lifetime. At 0.5 s the one from 0 has just died
    // and those from 0.25 and 0.5 live, which makes 2. With a delay of 0.5 the births move to 0.5
    // up to 1.25, so at 1.25 those from 1.0 and 1.25 live.
    const AliveCase cases[] = {
        {"no particles: alive through the duration", false, 1, 0, 0, 5, 0.75f, true, true, true, 0},
        {"no particles: done at the end", false, 1, 0, 0, 5, 1.0f, false, false, false, 0},
        // Four particles at 0, 0.25, 0.5 and 0.75 s, each living 0.5 s.
        {"particles while emitting", false, 1, 0.5f, 0, 4, 0.5f, true, true, true, 2},
        {"last particle outlives the cycle", false, 1, 0.5f, 0, 4, 1.0f, true, false, true, 1},
        {"after the last particle", false, 1, 0.5f, 0, 4, 1.25f, false, false, false, 0},
        {"start delay plays without emitting", false, 1, 0.5f, 0.5f, 4, 0.25f, true, false, true, 0},
        {"start delay shifts emission", false, 1, 0.5f, 0.5f, 4, 1.25f, true, true, true, 2},
        {"looping goes on", true, 1, 0.5f, 0, 4, 10.0f, true, true, true, 2},
    };
    for (const AliveCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make(c.loop, c.duration, c.lifetime, c.count, c.delay);
        ps->Play();
        Step(static_cast<int>(c.at / kDt), kDt);
        // The time runs on from Play: it includes the delay and does not wrap when the system
        // loops.
        EXPECT_FLOAT_EQ(ps->GetTime(), c.at);
        EXPECT_EQ(ps->IsPlaying(), c.playing);
        EXPECT_EQ(ps->IsEmitting(), c.emitting);
        EXPECT_EQ(ps->IsAlive(), c.alive);
        EXPECT_EQ(ps->ParticleCount(), c.particles);
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesDieAndClearRemovesThem) {
    ParticleSystem* ps = Make(true, 1, 0.5f, 4);
    ps->Play();
    Step(2, kDt);  // particles from 0.25 and 0.5 live
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    EXPECT_EQ(ps->ParticleCount(), 2);
    // At 0.75 s the particle from 0.25 is gone, and at 1.0 s the one from 0.5 follows, which ends
    // the system.
    Step(1, kDt);
    EXPECT_EQ(ps->ParticleCount(), 1);
    Step(1, kDt);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    Step(1, kDt);
    // Clearing removes the living particles but does not stop the emission, so the next step
    // brings exactly one new particle.
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsEmitting());
    Step(1, kDt);
    EXPECT_EQ(ps->ParticleCount(), 1);
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, PlaysOnEnableAndStopsWhenDeactivated) {
    SceneObject* object = SceneObject::Create("Vfx");
    auto* ps = object->AddComponent<ParticleSystem>();
    EXPECT_TRUE(ps->IsPlaying());
    Step(4, kDt);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Deactivating also removes the particles, unlike a plain Stop, and activating again starts
    // from time 0.
    object->SetActive(false);
    EXPECT_FALSE(ps->IsAlive());
    object->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FLOAT_EQ(ps->GetTime(), 0);

    // The flag is read when the object becomes active, so it is switched off and on once more to
    // show the effect.
    ps->SetPlayOnCreate(false);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleSystemTest, PlayWhilePlayingKeepsGoing) {
    ParticleSystem* ps = Make(true, 1, 1, 4);
    ps->Play();
    Step(2, kDt);
    // A second Play must not restart the system, which would set the time back to 0.
    ps->Play();
    EXPECT_FLOAT_EQ(ps->GetTime(), 0.5f);
}

}  // namespace
