// The particle simulation behind ParticleSystem: emitter settings read from a description, and
// the particles they produce, stepped by the frame clock.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Plist.hpp"
#include "vel/Math.hpp"
#include "vel/Sprite.hpp"

namespace vel::particles {

enum class Mode { Gravity, Radius };

struct Emitter {
    Mode mode = Mode::Gravity;
    int maxParticles = 20;
    float duration = 0.5f;  // -1: endless
    float emissionRate = 40.0f;
    float life = 0.6f, lifeVar = 0.2f;
    float angle = 90.0f, angleVar = 180.0f;
    Vec2 sourcePosition, positionVar;
    float startSize = 12.0f, startSizeVar = 4.0f;
    float endSize = 4.0f, endSizeVar = 0.0f;  // endSize -1: same as the start size
    float startSpin = 0.0f, startSpinVar = 0.0f, endSpin = 0.0f, endSpinVar = 0.0f;
    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    // Gravity mode.
    Vec2 gravity;
    float speed = 40.0f, speedVar = 20.0f;
    float radialAccel = 0.0f, radialAccelVar = 0.0f;
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;
    bool rotationIsDir = false;
    // Radius mode.
    float startRadius = 0.0f, startRadiusVar = 0.0f, endRadius = 0.0f, endRadiusVar = 0.0f;
    float rotatePerSecond = 0.0f, rotatePerSecondVar = 0.0f;
    BlendFunc blend = BlendFunc::additive();
    int positionType = 0;  // 0 free, 1 relative, 2 grouped
    std::string textureFile;
    std::string textureData;  // base64 of a gzip'ed (or plain) PNG
};

// Reads the emitter keys of a description; false with a message when a required key is missing or
// a value is unusable.
bool readEmitter(const plist::Value& dict, Emitter& out, std::string& error);

// base64 text -> bytes, gzip/zlib data -> inflated bytes. Empty on damaged input.
std::vector<std::uint8_t> decodeBase64(const std::string& text);
std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& data);

struct Particle {
    Vec2 pos, startPos;
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;
    float life = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode.
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
};

class Simulation {
public:
    Emitter emitter;
    std::vector<Particle> particles;
    float elapsed = 0.0f;
    float emitCounter = 0.0f;
    bool active = true;
    std::mt19937 random;

    float rand11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random); }
    void reset();
    // Advances by dt seconds; `origin` is where new particles start (see ParticleSystem).
    void step(float dt, Vec2 origin);

private:
    void emit(Vec2 origin);
};

}  // namespace vel::particles
