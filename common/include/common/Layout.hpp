// The design layout of the shell (shell/Layout.hpp), under the names the levels use.
#pragma once

#include "shell/Layout.hpp"

namespace common {

using layout::applyLevelLayoutScale;
using layout::designPoint;
using layout::designScale;
using layout::kParkingPoint;
using layout::layoutScale;
using layout::numbered;
using layout::park;
using layout::Scale2;
using layout::setLayoutScale;
using layout::setScale;
using layout::setUniformScale;
using layout::widthTimes;
using layout::winScaleX;
using layout::winScaleY;

}  // namespace common
