// The scoop, the tray's first tool, on the frame's scoop trip: its hit node takes one heap at a
// time (the scoop then shows it and the arrow over the trolley shows), and carried onto the arrow
// the load goes into the trolley: the scoop waits beside it, busy, while the trolley's own heap
// jumps in; it comes back to its place when the heap lands, and after the sixth it leaves with
// the trolley, and the mower comes a second later.
#include "Detail.hpp"
#include "garden/GardenView.hpp"

namespace {

// The arrow over the trolley while the scoop is loaded, and where the scoop waits while its load
// jumps in (design points).
constexpr vel::Vec2 kDropMark{218, 277};
constexpr vel::Vec2 kScoopWaits{272, 381};

}  // namespace

void GardenView::setUpScoop() {
    scoop.setup(frame, tray, kScoop,
                {.targets = {poops.begin(), poops.end()},
                 .copies = {trolleyPoops.begin(), trolleyPoops.end()},
                 .copyEffects = {trolleySmells.begin(), trolleySmells.end()},
                 .cart = trolley,
                 .cartRest = garden::kTrolleyRest,
                 .cartEntry = {.ease = view::Entry::Ease::None, .seconds = 0.5f},
                 .load = scoopLoad,
                 .arrowAt = kDropMark,
                 .dropAt = kScoopWaits});
    scoop.onAllIn = [this] { frame.stages.nextTool(1.0f); };
}
