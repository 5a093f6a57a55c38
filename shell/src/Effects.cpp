/*
 * Plays one-shot sounds, directly or as a step in an action sequence, and builds a scale bounce
 * that ends at the rest scale.
 */
#include "shell/Effects.hpp"

#include "vel/Actions.hpp"
#include "vel/Audio.hpp"

namespace fx {

unsigned play(const char* file) {
    return vel::Audio::instance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

// The step keeps the pointer, not the text, so `file` must outlive the action; a string literal
// does.
vel::ActionPtr playStep(const char* file) {
    return vel::act::call([file] { play(file); });
}

// `seconds` is the time of each half: rest 0.5, factor 1.2 and 0.3 s go to 0.6 and back in 0.6 s.
vel::ActionPtr bounce(layout::Scale2 rest, float factor, float seconds) {
    return vel::act::sequence(vel::act::scaleTo(seconds, factor * rest.x, factor * rest.y),
                              vel::act::scaleTo(seconds, rest.x, rest.y));
}

vel::ActionPtr bounce(float rest, float factor, float seconds) {
    return bounce({rest, rest}, factor, seconds);
}

}  // namespace fx
