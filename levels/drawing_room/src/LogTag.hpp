// The tag of the drawing room's log lines: the level's, its colouring pages' and its flood fill's.
#pragma once

namespace drawing_room {

inline constexpr const char* kLogTag = "drawing_room";

}  // namespace drawing_room
