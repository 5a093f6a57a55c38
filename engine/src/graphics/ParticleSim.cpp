/*
 * Turns a parsed particle description into emitter settings and runs the particles born from them.
 * readEmitter() fills an Emitter, which the owner places in a Simulation before calling reset()
 * and then step() once per frame. Each step first emits new particles, while the simulation is
 * active, and then ages and moves all that are alive. Emission and movement share the particle
 * list and the emitter, and the random spread comes from the simulation's own generator.
 * decodeBase64() and inflate() stand apart from this and unpack a texture embedded in the
 * description.
 */
#include "ParticleSim.hpp"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "vel/Log.hpp"

namespace vel::particles {

namespace {

constexpr float kDegToRad = static_cast<float>(std::numbers::pi / 180.0);

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The whole part of a number read from a description when it lies within [low, high], else
// nothing. Checked as a double, before the conversion: converting NaN or a number beyond the
// target type (1e300, or -1 to an unsigned enum) is undefined.
std::optional<int> wholeIn(double v, int low, int high) {
    // Truncating before the range test lets fractions near the ends through: with the range 0 to
    // 1, 1.9 gives 1 and -0.5 gives 0.
    const double whole = std::trunc(v);
    if (!(whole >= low && whole <= high)) return std::nullopt;
    return static_cast<int>(whole);
}

// Says which setting of a description the loader did not take, and what it uses instead.
void refused(const char* key, double v, const char* wanted, int used) {
    logf(LogLevel::Warn, kEngineTag, "particle description: %s %g is not %s: %d used", key, v,
         wanted, used);
}

// The range test in blendFactor() is not enough, since the accepted constants do not fill the
// range between the lowest and the highest; 2, for example, lies inside it and is no factor.
bool isBlendFactor(int f) {
    switch (f) {
        case gl::GL_ZERO:
        case gl::GL_ONE:
        case gl::GL_SRC_COLOR:
        case gl::GL_ONE_MINUS_SRC_COLOR:
        case gl::GL_SRC_ALPHA:
        case gl::GL_ONE_MINUS_SRC_ALPHA:
        case gl::GL_DST_ALPHA:
        case gl::GL_ONE_MINUS_DST_ALPHA:
        case gl::GL_DST_COLOR:
        case gl::GL_ONE_MINUS_DST_COLOR:
            return true;
        default:
            return false;
    }
}

gl::GLenum blendFactor(const plist::Value& d, const char* key, gl::GLenum fallback) {
    const double v = d.num(key, fallback);
    const std::optional<int> f = wholeIn(v, gl::GL_ZERO, gl::GL_ONE_MINUS_DST_COLOR);
    if (f && isBlendFactor(*f)) return static_cast<gl::GLenum>(*f);
    refused(key, v, "a blend factor", static_cast<int>(fallback));
    return fallback;
}

// 0 (gravity) or 1 (radius); anything else is gravity.
Mode emitterMode(const plist::Value& d) {
    const double v = d.num("emitterType", 0);
    const std::optional<int> type = wholeIn(v, 0, 1);
    if (!type) refused("emitterType", v, "0 or 1", 0);
    // An empty optional compares unequal to 1, so a refused value ends up as gravity.
    return type == 1 ? Mode::Radius : Mode::Gravity;
}

// 0 (free), 1 (relative) or 2 (grouped); beyond them, the nearer end (NaN: free).
int positionType(const plist::Value& d) {
    const double v = d.num("positionType", 0);
    if (const std::optional<int> type = wholeIn(v, 0, 2)) return *type;
    // NaN fails the comparison and lands on 0. A 7 gives 2 and a -3 gives 0, while 2.5 never gets
    // here because it truncates to an accepted 2.
    const int nearer = v > 2 ? 2 : 0;
    refused("positionType", v, "0, 1 or 2", nearer);
    return nearer;
}

}  // namespace

// All failing returns come before the first write to e, so a refused description leaves the
// caller's emitter as it was. Past the maxParticles check nothing fails any more: odd values are
// replaced by a fallback or the nearest accepted one.
bool readEmitter(const plist::Value& d, Emitter& e, std::string& error) {
    if (d.type != plist::Value::Type::Dict) {
        error = "the description is not a dictionary";
        return false;
    }
    for (const char* key : {"maxParticles", "particleLifespan"}) {
        if (!d.find(key)) {
            error = std::string("missing key \"") + key + "\"";
            return false;
        }
    }
    auto f = [&](const char* key, float fallback) {
        const double v = d.num(key, fallback);
        return std::isfinite(v) ? static_cast<float>(v) : fallback;
    };
    const double maxP = d.num("maxParticles", 0);
    // Written as a negation so that NaN is refused too. The test sees the untruncated number: 0.5
    // is refused, 1.9 passes and becomes 1.
    if (!(maxP >= 1 && maxP <= 100000)) {
        error = "maxParticles out of range";
        return false;
    }
    e.maxParticles = static_cast<int>(maxP);
    e.mode = emitterMode(d);
    // A description without a duration emits endlessly, unlike a default Emitter, which stops
    // after half a second.
    e.duration = f("duration", -1.0f);
    e.life = std::max(0.0f, f("particleLifespan", 1.0f));
    e.lifeVar = f("particleLifespanVariance", 0.0f);
    const float rate = f("emissionRate", 0.0f);
    // Without a usable rate, one is chosen that keeps about maxParticles alive: 200 particles
    // living 4 seconds need 50 births a second. A life of zero can't be divided by, so the maximum
    // itself becomes the rate.
    e.emissionRate = rate > 0.0f     ? rate
                     : e.life > 0.0f ? static_cast<float>(e.maxParticles) / e.life
                                     : static_cast<float>(e.maxParticles);
    e.angle = f("angle", 0.0f);
    e.angleVar = f("angleVariance", 0.0f);
    e.sourcePosition = {f("sourcePositionx", 0.0f), f("sourcePositiony", 0.0f)};
    e.positionVar = {f("sourcePositionVariancex", 0.0f), f("sourcePositionVariancey", 0.0f)};
    e.startSize = f("startParticleSize", 0.0f);
    e.startSizeVar = f("startParticleSizeVariance", 0.0f);
    e.endSize = f("finishParticleSize", -1.0f);
    e.endSizeVar = f("finishParticleSizeVariance", 0.0f);
    e.startSpin = f("rotationStart", 0.0f);
    e.startSpinVar = f("rotationStartVariance", 0.0f);
    e.endSpin = f("rotationEnd", 0.0f);
    e.endSpinVar = f("rotationEndVariance", 0.0f);
    e.startColor = {f("startColorRed", 1), f("startColorGreen", 1), f("startColorBlue", 1),
                    f("startColorAlpha", 1)};
    e.startColorVar = {f("startColorVarianceRed", 0), f("startColorVarianceGreen", 0),
                       f("startColorVarianceBlue", 0), f("startColorVarianceAlpha", 0)};
    e.endColor = {f("finishColorRed", 1), f("finishColorGreen", 1), f("finishColorBlue", 1),
                  f("finishColorAlpha", 0)};
    e.endColorVar = {f("finishColorVarianceRed", 0), f("finishColorVarianceGreen", 0),
                     f("finishColorVarianceBlue", 0), f("finishColorVarianceAlpha", 0)};
    e.gravity = {f("gravityx", 0.0f), f("gravityy", 0.0f)};
    e.speed = f("speed", 0.0f);
    e.speedVar = f("speedVariance", 0.0f);
    e.radialAccel = f("radialAcceleration", 0.0f);
    e.radialAccelVar = f("radialAccelVariance", 0.0f);
    e.tangentialAccel = f("tangentialAcceleration", 0.0f);
    e.tangentialAccelVar = f("tangentialAccelVariance", 0.0f);
    e.rotationIsDir = d.flag("rotationIsDir", false);
    // Particles travel from the maximum radius to the minimum one, so the two keys map to start
    // and end.
    e.startRadius = f("maxRadius", 0.0f);
    e.startRadiusVar = f("maxRadiusVariance", 0.0f);
    e.endRadius = f("minRadius", 0.0f);
    e.endRadiusVar = f("minRadiusVariance", 0.0f);
    e.rotatePerSecond = f("rotatePerSecond", 0.0f);
    e.rotatePerSecondVar = f("rotatePerSecondVariance", 0.0f);
    e.blend = {blendFactor(d, "blendFuncSource", gl::GL_ONE),
               blendFactor(d, "blendFuncDestination", gl::GL_ONE_MINUS_SRC_ALPHA)};
    e.positionType = positionType(d);
    e.textureFile = d.str("textureFileName");
    e.textureData = d.str("textureImageData");
    return true;
}

// Each character adds 6 bits to acc, and a byte is taken off the top whenever 8 are ready. For
// "TWE=", T and W (19, 22) make 1238; shifted right by 4 that is 77. E (4) then completes 97, and
// the 2 bits left over are dropped at the "=".
std::vector<std::uint8_t> decodeBase64(const std::string& text) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::vector<std::uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        const int v = value(c);
        // One foreign character discards the whole result, so callers never get half-decoded data.
        if (v < 0) return {};
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // acc still holds bits of bytes already written; the mask strips them. Since bits
            // stays below 8 between characters, what falls off the top of acc has long been used.
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xff));
        }
    }
    return out;
}

// Unpacks in pieces of up to 16384 bytes and returns them only if zlib reports the end of the
// stream. After a successful inflateInit2 the loop is left by break and not by return, so that
// inflateEnd() frees zlib's state on each path.
std::vector<std::uint8_t> inflate(const std::vector<std::uint8_t>& data) {
    if (data.empty()) return {};
    z_stream zs{};
    // 15 + 32: zlib or gzip header, detected.
    if (inflateInit2(&zs, 15 + 32) != Z_OK) return {};
    std::vector<std::uint8_t> out;
    std::uint8_t buf[16384];
    // The cast is for zlib's interface, whose input pointer may be declared non-const; inflating
    // does not modify the input.
    zs.next_in = const_cast<Bytef*>(data.data());
    zs.avail_in = static_cast<uInt>(data.size());
    int rc = Z_OK;
    constexpr std::size_t kLimit = 64u << 20;  // a damaged stream must not fill memory
    while (rc == Z_OK) {
        zs.next_out = buf;
        zs.avail_out = sizeof buf;
        rc = ::inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), buf, buf + (sizeof buf - zs.avail_out));
        // Tested after each piece, so the output can pass the limit by at most one buffer before
        // it is given up.
        if (out.size() > kLimit) {
            rc = Z_DATA_ERROR;
            break;
        }
        // Input used up with room left in the buffer means the stream stopped early. A full buffer
        // proves nothing, as zlib may hold more output, so the loop then goes round again.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            rc = Z_DATA_ERROR;  // truncated
            break;
        }
    }
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) return {};
    return out;
}

// Leaves the emitter and the generator alone: a restarted effect continues the random sequence and
// does not replay its first run.
void Simulation::reset() {
    particles.clear();
    elapsed = 0.0f;
    emitCounter = 0.0f;
    active = true;
}

// Adds one particle, with its rates of change worked out for its whole life. The random draws
// happen in a fixed order, as braced lists are evaluated left to right; adding, removing or moving
// a rand11() call changes everything a given seed produces afterwards.
void Simulation::emit(Vec2 origin) {
    const Emitter& e = emitter;
    Particle p;
    p.life = std::max(0.0f, e.life + e.lifeVar * rand11());
    p.pos = {e.positionVar.x * rand11(), e.positionVar.y * rand11()};
    auto colour = [this](const Color4F& c, const Color4F& v) {
        return Color4F{clamp01(c.r + v.r * rand11()), clamp01(c.g + v.g * rand11()),
                       clamp01(c.b + v.b * rand11()), clamp01(c.a + v.a * rand11())};
    };
    const Color4F start = colour(e.startColor, e.startColorVar);
    const Color4F end = colour(e.endColor, e.endColorVar);
    p.color = start;
    // Turns a total change into a change per second: size 10 to 4 over a life of 2 gives -3. A
    // life of zero gets no change at all, which avoids the division.
    const float inv = p.life > 0.0f ? 1.0f / p.life : 0.0f;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};
    p.size = std::max(0.0f, e.startSize + e.startSizeVar * rand11());
    // Exactly -1 marks "keep the start size"; the variance of the end size is then ignored and no
    // random number is drawn for it.
    if (e.endSize == -1.0f) {
        p.deltaSize = 0.0f;
    } else {
        const float endSize = std::max(0.0f, e.endSize + e.endSizeVar * rand11());
        p.deltaSize = (endSize - p.size) * inv;
    }
    p.rotation = e.startSpin + e.startSpinVar * rand11();
    const float endSpin = e.endSpin + e.endSpinVar * rand11();
    p.deltaRotation = (endSpin - p.rotation) * inv;
    // pos is an offset from this point. They are kept apart so that drawing can decide whether the
    // particle follows a moving emitter.
    p.startPos = origin;
    const float a = (e.angle + e.angleVar * rand11()) * kDegToRad;
    if (e.mode == Mode::Gravity) {
        const float s = e.speed + e.speedVar * rand11();
        p.dir = {std::cos(a) * s, std::sin(a) * s};
        p.radialAccel = e.radialAccel + e.radialAccelVar * rand11();
        p.tangentialAccel = e.tangentialAccel + e.tangentialAccelVar * rand11();
        // atan2 counts anticlockwise while the rotation is drawn clockwise, hence the sign: a
        // particle flying straight up gets -90. This sets the angle at birth only; step() does not
        // realign it when the direction bends.
        if (e.rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegToRad;
    } else {
        const float startRadius = e.startRadius + e.startRadiusVar * rand11();
        const float endRadius = e.endRadius + e.endRadiusVar * rand11();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        // Despite the field's name the stored value is in radians per second, matching p.angle,
        // which step() advances with it.
        p.degreesPerSecond = (e.rotatePerSecond + e.rotatePerSecondVar * rand11()) * kDegToRad;
    }
    particles.push_back(p);
}

void Simulation::step(float dt, Vec2 origin) {
    // Refuses NaN as well as zero and negative times.
    if (!(dt > 0.0f)) return;
    if (active && emitter.emissionRate > 0.0f) {
        // Here rate is the time between two births, in seconds.
        const float rate = 1.0f / emitter.emissionRate;
        // Time is not saved up while the system is full; otherwise the first free places would be
        // refilled in a burst. With 10 births a second, a step of 0.25 emits two particles and
        // carries 0.05 over to the next.
        if (static_cast<int>(particles.size()) < emitter.maxParticles) emitCounter += dt;
        while (static_cast<int>(particles.size()) < emitter.maxParticles && emitCounter > rate) {
            emit(origin);
            emitCounter -= rate;
        }
        elapsed += dt;
        // Checked after emitting, so the step that passes the duration still produces particles.
        // Only exactly -1 means endless.
        if (emitter.duration != -1.0f && emitter.duration < elapsed) active = false;
    }
    const Emitter& e = emitter;
    std::size_t kept = 0;
    // Survivors are moved to the front of the same vector in their old order, which keeps the
    // drawing order stable. Particles born in this step are included and age by the full dt.
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle p = particles[i];
        p.life -= dt;
        if (p.life <= 0.0f) continue;
        if (e.mode == Mode::Gravity) {
            Vec2 radial;
            const float len = p.pos.length();
            // A particle exactly on its start point has no outward direction; radial stays zero
            // and gravity alone accelerates it.
            if (len > 0.0f) radial = p.pos / len;
            const Vec2 tangential = Vec2{-radial.y, radial.x} * p.tangentialAccel;
            const Vec2 accel = radial * p.radialAccel + tangential + e.gravity;
            // The velocity is updated before the position, so the new speed already counts in this
            // step. Swapping the lines changes every path.
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // Both axes are negated: angle 0 with radius 50 puts the particle at (-50, 0), left of
            // the centre.
            p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
        }
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.0f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        particles[kept++] = p;
    }
    particles.resize(kept);
}

}  // namespace vel::particles
