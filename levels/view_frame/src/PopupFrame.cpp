/*
 * Opens a popup through the shared close-up kit by translating the short popup spec into the kit's
 * larger one. openFrame is the way in and hands the translated spec to open; the popup appears in
 * place, without a close button and without raising the kit's flag.
 */
#include "view_frame/PopupFrame.hpp"

namespace view {

namespace {

common::CloseUpSpec kitSpec(const PopupFrameSpec& s) {
    // Each choice has two outcomes: an ease other than BackOut becomes Elastic, and a shrink other
    // than Layer becomes Children.
    const bool backOut = s.popIn.ease == PopIn::Ease::BackOut;
    const bool layer = s.closing.shrink == Closing::Shrink::Layer;
    return {
        .arrival = {.kind = common::Arrival::Kind::InPlace, .z = s.z},
        .dimmer = {.picture = common::asset::kDimmer,
                   .opacity = 0,
                   .fadeSeconds = s.popIn.dimmerSeconds},
        .popIn = {.kind = backOut ? common::PopIn::Kind::BackOut : common::PopIn::Kind::Elastic,
                  .sound = s.popIn.sound},
        .closing = {.kind = common::Closing::Kind::Shrink,
                    .shrink = {.part = layer ? common::ShrinkSpec::Part::Layer
                                             : common::ShrinkSpec::Part::Children,
                               .delay = s.closing.delay,
                               .seconds = s.closing.shrinkSeconds,
                               .sound = s.closing.sound,
                               .dimmerAtOnce = s.closing.dimmerAtOnce,
                               .fadeSeconds = s.closing.fadeSeconds}},
        .closeButton = common::kNoCloseButton,
        .raisesFlag = false,
    };
}

}  // namespace

vel::Layer* PopupFrame::openFrame(vel::Node* level, const PopupFrameSpec& spec) {
    return open(level, kitSpec(spec));
}

}  // namespace view
