/*
 * Simulates no single particle: counts and states are computed on demand from the time since Play
 * and the emission settings. Play, Stop and Clear merely record moments, which EmissionEnd and
 * ParticleCount turn into a time window, and EmittedBetween counts the emissions inside it.
 * Changing a setting during play therefore also changes the count for emissions already past.
 */
#include "platform/render/renderers/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/time/Time.h"
#include "platform/render/renderers/RendererRegistry.h"

namespace eng {

ParticleSystem::ParticleSystem() {
    if (RendererRegistry* registry = RendererRegistry::Current()) registry->NoteAdded();
}

// The minimum keeps the step between emissions in EmittedBetween above zero.
void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(0.05f, seconds); }
void ParticleSystem::SetStartDelay(float seconds) { startDelay_ = std::max(0.0f, seconds); }
void ParticleSystem::SetStartLifetime(float seconds) { startLifetime_ = std::max(0.0f, seconds); }
void ParticleSystem::SetEmissionCount(int count) { emissionCount_ = std::max(0, count); }

double ParticleSystem::Elapsed() const { return started_ ? Time::GetTime() - playTime_ : 0.0; }

float ParticleSystem::GetTime() const { return static_cast<float>(Elapsed()); }

double ParticleSystem::EmissionEnd() const {
    double end = loop_ ? std::numeric_limits<double>::infinity() : startDelay_ + static_cast<double>(duration_);
    // A stop can only bring the end forward; for a looping system it is the only finite end.
    if (!playing_) end = std::min(end, stoppedAt_);
    return end;
}

long long ParticleSystem::EmittedBetween(double from, double to) const {
    // Also guards the division by emissionCount_ below.
    if (emissionCount_ == 0 || to <= from) return 0;
    const double step = static_cast<double>(duration_) / emissionCount_;
    const double first = startDelay_;
    // Particle j is emitted at first + j * step, for j in [0, limit).
    const double limit = loop_ ? std::numeric_limits<double>::infinity() : static_cast<double>(emissionCount_);
    // The + 1.0 excludes a particle emitted exactly at from. With duration 5, count 10 and no
    // delay the step is 0.5: the window (-1, 1.2] gives lo 0 and hi 2, so 3 particles, while (1,
    // 1.2] gives lo 3 and hi 2, so none.
    const double lo = std::max(0.0, std::floor((from - first) / step) + 1.0);
    const double hi = std::min(limit - 1.0, std::floor((to - first) / step));
    return hi < lo ? 0 : static_cast<long long>(hi - lo + 1.0);
}

int ParticleSystem::ParticleCount() const {
    if (!started_) return 0;
    const double now = Elapsed();
    const double end = EmissionEnd();
    // Live: emitted after both the clear and (now - lifetime), and no later than now; emission
    // stops at end (Stop keeps particles emitted up to that moment).
    const double from = std::max(clearedAt_, now - startLifetime_);
    double to = now;
    // The cycle end is exclusive, so the window closes at the double just below it; after Stop the
    // end is included, and a particle emitted at that very moment counts.
    if (end <= now) to = playing_ ? std::nextafter(end, -std::numeric_limits<double>::infinity()) : end;
    return static_cast<int>(std::min<long long>(EmittedBetween(from, to), std::numeric_limits<int>::max()));
}

bool ParticleSystem::IsEmitting() const {
    if (!started_ || !playing_) return false;
    const double now = Elapsed();
    return now >= startDelay_ && now < EmissionEnd();
}

bool ParticleSystem::IsPlaying() const {
    if (!started_ || !playing_) return false;
    // The first test also holds during the start delay, when nothing is emitted yet.
    return Elapsed() < EmissionEnd() || ParticleCount() > 0;
}

bool ParticleSystem::IsAlive() const { return IsPlaying() || ParticleCount() > 0; }

void ParticleSystem::Play() {
    // After Stop this is false even with particles still alive, so Play then restarts the clock
    // and those particles no longer count.
    if (IsPlaying()) return;
    started_ = true;
    playing_ = true;
    playTime_ = Time::GetTime();
    stoppedAt_ = 0;
    // Must lie below 0: the window excludes its lower end, so 0 would lose the particle emitted at
    // the start.
    clearedAt_ = -1;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    if (!started_) return;
    const double now = Elapsed();
    // A repeated Stop keeps the first stop time but can still clear.
    if (playing_) {
        playing_ = false;
        stoppedAt_ = now;
    }
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) clearedAt_ = now;
}

void ParticleSystem::Clear() {
    if (started_) clearedAt_ = Elapsed();
}

void ParticleSystem::OnEnable() {
    if (playOnCreate_) Play();
}

void ParticleSystem::OnDisable() { Stop(ParticleSystemStopBehavior::StopEmittingAndClear); }

}  // namespace eng
