// The dripping tap's random delays, drawn as the game draws them: low + (high - low) x
// r / 4294967295, in double precision, r being a uniform unsigned 32-bit number from the engine's
// random source.
#pragma once

#include <cstdint>

namespace bathroom_clean {

// A uniform unsigned 32-bit number (two draws of the engine's 31-bit source).
std::uint32_t random32();
// A number in [low, high].
double randomBetween(double low, double high);

}  // namespace bathroom_clean
