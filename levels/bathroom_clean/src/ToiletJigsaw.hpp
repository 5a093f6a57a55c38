// The toilet jigsaw: the broken toilet close up, four pieces that slide in on a side panel and are
// dragged onto their slots; once whole, the panel slides away and a tap on the toilet (the
// jigsaw's finish) opens the toilet cleaning popup.
#pragma once

#include "PanelJigsaw.hpp"
#include "common/TapTarget.hpp"

namespace bathroom_clean {

class ToiletJigsaw : public PanelJigsaw {
public:
    explicit ToiletJigsaw(Phase_3& level) : PanelJigsaw(level) {}

    // Builds and opens the popup (`create_toilet_puzzle`).
    void build();

protected:
    void completed() override;
    void closeTapped() override;
    void abandoned() override;
    void forget() override;

private:
    void tapToilet();

    vel::Sprite* frontPart = nullptr;
    common::TapTarget toiletTap;  // while the toilet is ready
};

}  // namespace bathroom_clean
