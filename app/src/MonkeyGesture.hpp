// Plays an aimed drag or rub on the game, one finger move a frame, looking at the scene as a child
// would while the finger is down: what follows the finger once it took something (the finger then
// puts that, not itself, on the target), the markers that came up with the pick (it heads there
// first), and whether the scrubbing does anything (where it does, the finger stays and rubs on;
// where nothing answers for a while, it moves on to the next target).
#pragma once

#include <functional>

namespace app {

class Game;
struct Gesture;

// Plays `gesture` from the finger's coming down to its lifting; `afterFrame` is called after
// every frame it steps. Returns the frames stepped.
long playGesture(Game& game, const Gesture& gesture, const std::function<void()>& afterFrame);

}  // namespace app
