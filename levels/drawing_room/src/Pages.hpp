// The colouring pages: picture i's white picture (the regions the bucket fills) and its outline
// overlay (the black lines drawn over everything). Without the game's pictures a page is drawn in
// their place at the placeholder size of the white picture: a white board inside a black frame,
// cut into a grid of regions with a ring in one of them by black lines four points wide (so no
// fill leaks through a corner), clear around the board; its outline overlay is the same lines on
// a clear ground. Each page has its own cut, so choosing another picture shows another page.
#pragma once

#include <string>

#include "vel/Fwd.hpp"
#include "vel/Ref.hpp"

namespace drawing_room {

std::string whitePictureName(int page);
std::string outlineName(int page);

// Reads page `page`'s white picture into `image` (the game's picture, or the drawn page when it
// is missing). False, with a log line, when neither can be had.
bool readPage(int page, vel::Image& image);
// Shows page `page` on the white picture's sprite and on the outline's sprite: the game's
// pictures by name, or textures of the drawn page (the white picture from `page image`, already
// read by readPage).
void showPage(int page, const vel::Image& pageImage, vel::Sprite* white, vel::Sprite* outline);

}  // namespace drawing_room
