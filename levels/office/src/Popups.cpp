// The office's close-ups on the frame's step popup: its values (over the rings, the arrow and the
// burst, its tools pulsing a second each way and going home in 0.3 s under a 0.5 s lock), and the
// seven types, each defined by its own file.
#include "GraphicsCardPopup.hpp"
#include "HardDiskPopup.hpp"
#include "KeyboardPopup.hpp"
#include "MotherboardPopup.hpp"
#include "MousePopup.hpp"
#include "PcScreenPopup.hpp"
#include "SmpsPopup.hpp"
#include "office/OfficeView.hpp"

void OfficeView::setUpPopups() {
    popup.setup({.frame = &frame,
                 .z = 100,
                 .panel = {.pulseSeconds = 1.0f, .homeSeconds = 0.3f, .hintHand = hint.sprite()},
                 .releaseLock = 0.5f,
                 .dustSeconds = 1.5f});
    mousePopup->define();
    keyboardPopup->define();
    graphicsCardPopup->define();
    hardDiskPopup->define();
    smpsPopup->define();
    motherboardPopup->define();
    pcPopup->define();
}
