// The bathtub jigsaw and tap: the cracked tub close up, water dripping from the crack; seven pieces
// slide in on a side panel and are dragged onto their slots (pieces 2 and 5 stop the drips). Once
// mended, the next touch turns the tap on, the tub fills, and the popup's finish closes it and
// leaves the room's bathtub clean; a close tapped before that abandons it.
#pragma once

#include "PanelJigsaw.hpp"
#include "common/TapTarget.hpp"

namespace vel {
class ParticleSystem;
}

namespace bathroom_clean {

// The bathtub popup's nodes, pieces and flag (besides its jigsaw): its own, read by the tests
// through parts().
struct BathTubParts {
    vel::Sprite* crack = nullptr;
    vel::Sprite* crackLines = nullptr;
    vel::Sprite* tap = nullptr;
    vel::ParticleSystem* drip1 = nullptr;  // stopped by piece 2
    vel::ParticleSystem* drip2 = nullptr;  // stopped by piece 5
    vel::Sprite* waterFall = nullptr;
    vel::ParticleSystem* pour = nullptr;
    vel::Sprite* bathWater = nullptr;
    bool tapArmed = false;          // the tub is mended and its water has not run yet
    common::TapTarget tapAnywhere;  // once mended, any touch turns the tap on
};

class BathTub : public PanelJigsaw, private BathTubParts {
public:
    explicit BathTub(Phase_3& level) : PanelJigsaw(level) {}

    // Builds and opens the popup (`Create_BathTub_Jigsaw`).
    void build();

    const BathTubParts& parts() const { return *this; }

protected:
    void completed() override;
    void abandoned() override;
    void forget() override;

private:
    void snapped(int k);
    void tapOn();
    void filled();
};

}  // namespace bathroom_clean
