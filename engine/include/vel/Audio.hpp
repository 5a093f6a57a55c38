// The audio engine as the game calls it: looped background music and effects with ids. There is
// no sound output; every call is recorded with its arguments (tests and the trace read them).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vel {

struct AudioCall {
    std::string op;    // "playMusic", "stopMusic", "musicVolume", "playEffect", "stopEffect",
                       // "stopAllEffects", "effectsVolume", "pauseAll", "resumeAll"
    std::string file;  // the sound file, where the call names one
    float value = 0;   // volume where the call sets one
    unsigned id = 0;   // the effect id returned or stopped
    bool loop = false;
};

class Audio {
public:
    static Audio& instance();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return !music_.empty(); }
    const std::string& currentMusic() const { return music_; }
    // Volumes are 0-1; others are clamped (with a log line) but recorded as given.
    void setBackgroundMusicVolume(float v);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Returns a new id (never 0). A non-looped effect counts as finished after a nominal second
    // of engine time.
    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    // No-op for id 0 or an unknown or finished id.
    void stopEffect(unsigned id);
    // Stops every effect, looped ones too.
    void stopAllEffects();
    void setEffectsVolume(float v);
    float getEffectsVolume() const { return effectsVolume_; }
    bool isEffectPlaying(unsigned id) const;
    // Recorded only (there is no output to pause).
    void pauseAll();
    void resumeAll();
    // Effects still playing (looped, or started less than a nominal second ago).
    std::vector<std::string> playingEffects() const;

    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // Whether calls are kept in calls() (on by default; the observer hears them either way).
    void setRecording(bool on) { recording_ = on; }
    // Called for every recorded call (the trace).
    void setObserver(std::function<void(const AudioCall&)> observer) {
        observer_ = std::move(observer);
    }
    // Back to the state at process start (volumes 1, nothing playing, no calls).
    void reset();

private:
    void record(AudioCall call);
    struct Playing {
        unsigned id;
        std::string file;
        bool loop;
        std::int64_t startTicks;
    };
    std::string music_;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::vector<Playing> playing_;
    std::vector<AudioCall> calls_;
    bool recording_ = true;
    std::function<void(const AudioCall&)> observer_;
};

}  // namespace vel
