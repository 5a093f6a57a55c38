/*
 * Tracks which music and effects count as playing and turns each request into an AudioCall for an
 * observer and, while recording, a list. Nothing here decodes sound or learns when it ends:
 * whether an effect still plays is worked out from its start and the Director's time.
 */
#include "vel/Audio.hpp"

#include <algorithm>
#include <cmath>

#include "vel/Director.hpp"
#include "vel/Log.hpp"

namespace vel {
namespace {

// How long a non-looped effect counts as playing.
constexpr Ticks kNominalEffectLength = kTicksPerSecond;

// Finite values are clamped to [0, 1], while NaN and infinity become 1: 1.5 gives 1, -0.2 gives 0.
float volume(float v, const char* what) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return v;
    const float safe = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    logf(LogLevel::Warn, kEngineTag, "%s: volume %g out of range; using %g", what,
         static_cast<double>(v), static_cast<double>(safe));
    return safe;
}

Ticks now() {
    return Director::instance().getTime();
}

}  // namespace

Audio& Audio::instance() {
    // Never deleted, so calls made during exit still find it.
    static auto* audio = new Audio();
    return *audio;
}

void Audio::record(AudioCall call) {
    // The observer comes first because the push moves the call's contents away.
    if (observer_) observer_(call);
    if (recording_) calls_.push_back(std::move(call));
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    record({"playMusic", file, 0, 0, loop});
}

void Audio::stopBackgroundMusic() {
    music_.clear();
    record({"stopMusic", {}, 0, 0, false});
}

void Audio::setBackgroundMusicVolume(float v) {
    musicVolume_ = volume(v, "setBackgroundMusicVolume");
    record({"musicVolume", {}, v, 0, false});
}

unsigned Audio::playEffect(const std::string& file, bool loop, float, float, float) {
    unsigned id = nextId_++;
    if (id == 0) id = nextId_++;  // ids wrap around past 0
    const Ticks t = now();
    // No timer removes ended one-shots; they stay in the list until the next playEffect or a
    // clear, so the queries below repeat the time test. At exactly kNominalEffectLength after its
    // start an effect has ended.
    std::erase_if(playing_, [&](const Playing& p) {
        return !p.loop && t - p.startTicks >= kNominalEffectLength;
    });
    playing_.push_back({id, file, loop, t});
    record({"playEffect", file, 0, id, loop});
    return id;
}

void Audio::stopEffect(unsigned id) {
    const Ticks t = now();
    std::erase_if(playing_, [&](const Playing& p) {
        return p.id == id && (p.loop || t - p.startTicks < kNominalEffectLength);
    });
    // Recorded even when the id matched nothing, so the list shows requests, not their outcome.
    record({"stopEffect", {}, 0, id, false});
}

void Audio::stopAllEffects() {
    playing_.clear();
    record({"stopAllEffects", {}, 0, 0, false});
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = volume(v, "setEffectsVolume");
    record({"effectsVolume", {}, v, 0, false});
}

void Audio::pauseAll() {
    record({"pauseAll", {}, 0, 0, false});
}
void Audio::resumeAll() {
    record({"resumeAll", {}, 0, 0, false});
}

bool Audio::isEffectPlaying(unsigned id) const {
    const Ticks t = now();
    return std::any_of(playing_.begin(), playing_.end(), [&](const Playing& p) {
        return p.id == id && (p.loop || t - p.startTicks < kNominalEffectLength);
    });
}

std::vector<std::string> Audio::playingEffects() const {
    const Ticks t = now();
    std::vector<std::string> out;
    for (const Playing& p : playing_) {
        if (p.loop || t - p.startTicks < kNominalEffectLength) out.push_back(p.file);
    }
    return out;
}

void Audio::reset() {
    music_.clear();
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
    // Ids start over, so one kept from before the reset can match a new effect.
    nextId_ = 1;
    playing_.clear();
    calls_.clear();
    recording_ = true;
    observer_ = nullptr;
}

}  // namespace vel
