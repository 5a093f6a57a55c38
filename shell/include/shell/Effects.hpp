// Small effects that every screen and level uses: a sound effect played once, the same as a step
// of an action sequence, and the bounce of a pressed button or a picked thing.
#pragma once

#include "shell/Layout.hpp"
#include "vel/Action.hpp"

namespace fx {

// Plays `file` once (not looped, pitch 1, pan 0, gain 1) and returns the effect's id.
unsigned play(const char* file);
// A step that plays `file` once when the sequence reaches it.
vel::ActionPtr playStep(const char* file);

// The bounce: a scale to `factor` x `rest` in `seconds`, then back to `rest` in `seconds`.
vel::ActionPtr bounce(layout::Scale2 rest, float factor, float seconds);
vel::ActionPtr bounce(float rest, float factor, float seconds);

}  // namespace fx
