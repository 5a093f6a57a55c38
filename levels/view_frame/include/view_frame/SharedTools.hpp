// The tools that several view levels bring: the spray, the floor remover and the spider remover
// look, sound and end the same way in each. A level writes its own row (where the tool rests, how
// it is held, its floor, its rub step and sound, its exit) and these give it the tool's own part:
// its picture, its frames while held and, for the spray, its looped hiss. Every target under the
// hit node takes a step in the same move, and the tool's end comes after its last target's burst.
#pragma once

#include "view_frame/ToolRow.hpp"

namespace view {

// The spray ("NewTool_Spray_1.png", its two frames `frameSeconds` each, "HV_spray.mp3" looped
// while held; its release and its end silence every sound).
ToolRow spray(ToolRow row, float frameSeconds = 0.2f);
// The spray's spec alone, for a spray carried by a copy of its own (a close-up's panel tool).
common::RubToolSpec sprayHeld(common::RubToolSpec spec, float frameSeconds = 0.2f);
// The floor remover ("NewTool_FloorDirtRemover.png", its two frames 0.3 s each, which stop at
// each clean; other sounds go on).
ToolRow floorRemover(ToolRow row);
// The spider remover ("NewTool_SpiderRemover_1.png", its two frames 0.3 s each, wobbling while
// held; other sounds go on).
ToolRow spiderRemover(ToolRow row);

}  // namespace view
