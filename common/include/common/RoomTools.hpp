// The rubbing tools that the big room and the window share, and the end of a tool's task there.
// Each tool is held the same way in both rooms (where it stands from the finger, what of it meets
// the dirt, its sound); a room adds its rub step, its target and its bar step. A release there
// also ends every sound throttle (they run on the level layer) and hides every arrow.
#pragma once

namespace vel {
class Node;
class ParticleSystem;
}  // namespace vel

namespace common {

class ArrowPool;
class ProgressBar;
class RubTools;
class Throttle;
struct RubToolSpec;

// At the finger + (0, 120), the hit node at the bottle + (-75, 90), the spray at + (-21, 89) and
// "spray.mp3" looping while it is held.
RubToolSpec sprayBottleTool();
// At the finger + (-10, 50), rubbing with its own box, "tool4_tissue_rub.mp3" through `sound`.
RubToolSpec towelTool(Throttle* sound);
// At the finger + (-40, 60), the hit node at the duster + (-40, 60), "Web_Clean.mp3" through
// `sound`.
RubToolSpec dusterTool(Throttle* sound);

// What a release does beyond the rub tools' own steps: every action of the level layer stops
// (the sound throttles' delays) and every arrow hides.
void releaseInRoom(vel::Node* level, const ArrowPool& arrows);

// The end of a tool's whole task: the tool is let go (it flies home), the tool-done star plays
// where it stands, touches wait `lock` seconds, and the bar slides by `barOut` 0.5 s later, in
// 0.3 s.
struct TaskEnd {
    RubTools* tools = nullptr;
    vel::ParticleSystem* star = nullptr;
    ProgressBar* bar = nullptr;
    vel::Node* guard = nullptr;  // the input lock's guard
};
void endTask(const TaskEnd& end, float lock, float barOut);

}  // namespace common
