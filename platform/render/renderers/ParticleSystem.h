#pragma once
// A particle emitter as data with a simulated life cycle in scaled game time. Each cycle of
// `duration` seconds emits `emissionCount` particles evenly spread over the cycle (the first at
// the cycle's start); each lives `startLifetime` seconds. A looping system repeats cycles until
// stopped; a non-looping one stops emitting after one cycle and stops playing once its last
// particle has died. Emission begins `startDelay` seconds after Play.
// With playOnCreate it plays each time it becomes enabled and active; it stops and clears when it
// stops being active or enabled. Playing again restarts from a clean system.
#include "platform/engine/scene/Component.h"
#include "platform/math/Color.h"

namespace eng {

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Behaviour {
public:
    /// Tells the engine's renderer registry.
    ParticleSystem();

    float Duration() const { return duration_; }
    /// Cycle length in seconds (at least 0.05).
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool l) { loop_ = l; }
    bool PlayOnCreate() const { return playOnCreate_; }
    void SetPlayOnCreate(bool p) { playOnCreate_ = p; }
    float StartDelay() const { return startDelay_; }
    /// Seconds between Play and the first emission (negative is 0).
    void SetStartDelay(float seconds);
    float StartLifetime() const { return startLifetime_; }
    /// Seconds each particle lives (negative is 0).
    void SetStartLifetime(float seconds);
    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& c) { startColor_ = c; }
    int EmissionCount() const { return emissionCount_; }
    /// Particles per cycle (negative is 0).
    void SetEmissionCount(int count);

    /// Starts playing (nothing when already playing).
    void Play();
    /// Stops emitting; live particles die out unless cleared too.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    /// Removes the live particles; emission goes on.
    void Clear();

    /// True from Play until Stop, or until a finished non-looping system has no live particles.
    bool IsPlaying() const;
    /// True while playing, past the start delay and within the emission period.
    bool IsEmitting() const;
    /// True while it plays or still has live particles.
    bool IsAlive() const;
    /// The number of live particles.
    int ParticleCount() const;
    /// Scaled seconds since Play (0 when it never played).
    float GetTime() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    double Elapsed() const;
    /// Emission times in (from, to] of seconds since Play.
    long long EmittedBetween(double from, double to) const;
    /// The end of emission in seconds since Play (exclusive for the cycle end).
    double EmissionEnd() const;

    float duration_ = 5.0f;
    bool loop_ = true;
    bool playOnCreate_ = true;
    float startDelay_ = 0.0f;
    float startLifetime_ = 5.0f;
    Color startColor_ = Color::White();
    int emissionCount_ = 10;

    bool started_ = false;    // Play was called since the last clean stop
    bool playing_ = false;    // not stopped by Stop
    double playTime_ = 0;     // Time::time() at Play
    double stoppedAt_ = 0;    // seconds since Play when Stop was called
    double clearedAt_ = -1;   // particles emitted at or before this are gone
};

}  // namespace eng
