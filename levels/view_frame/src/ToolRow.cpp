#include "view_frame/ToolRow.hpp"

#include <utility>

namespace view {

namespace {

// What the pick of every view tool is, dragged itself or by its copy.
common::RubToolSpec pickedInView(common::RubToolSpec spec) {
    spec.needs = common::pick::kInBox;
    spec.look = common::kNoLook;
    spec.hidesPanel = false;
    spec.homeSeconds = 0.0f;
    return spec;
}

}  // namespace

common::RubToolSpec toolSpec(common::RubToolSpec spec) {
    spec = pickedInView(std::move(spec));
    spec.stopsPulse = true;
    spec.restScale = layout::fixedScale(1.0f);
    return spec;
}

common::RubToolSpec copySpec(common::RubToolSpec spec) {
    spec = pickedInView(std::move(spec));
    if (!spec.pickOffset) spec.pickOffset = vel::Vec2{0.0f, 30.0f};
    return spec;
}

}  // namespace view
