// The engine's random source. Game code draws rand()-style integers and uniform reals from it;
// seeding it makes a whole run repeat exactly.
#pragma once

#include <cstdint>
#include <random>

namespace vel {

class Random {
public:
    static Random& instance();

    void seed(std::uint32_t s);
    // Like rand(): an integer in [0, kRandMax].
    int nextInt();
    // Uniform real in [0, 1).
    float uniform();
    // Uniform real in [lo, hi).
    float uniform(float lo, float hi);
    // Uniform real in [-1, 1), the particle systems' variance draw.
    float minusOneToOne();
    // Uniform integer in [lo, hi] (both included; the bounds may come in either order).
    int uniformInt(int lo, int hi);

    static constexpr int kRandMax = 0x7fffffff;

private:
    std::mt19937 gen_{5489u};
};

// Shorthands for the game code.
inline int rand() {
    return Random::instance().nextInt();
}
inline float rand01() {
    return Random::instance().uniform();
}

}  // namespace vel
