// The wash-basin popup: the basin close up with five green patches and two stains. Two spray
// tools slide in one after the other and rub them clean; then the basin's tap is armed, and a tap
// on it runs the water for 2 s and is the popup's finish: it closes and leaves the room's basin
// clean.
#pragma once

#include <array>

#include "common/CloseUp.hpp"
#include "common/RubTools.hpp"
#include "common/TapTarget.hpp"

class Phase_3;

namespace vel {
class ParticleSystem;
class Sprite;
}  // namespace vel

namespace bathroom_clean {

// The wash-basin popup's nodes, pieces and flags: its own, read by the tests through parts().
struct WashBasinParts {
    bool barIn = false;     // the progress bar has come in with the first pick of tool 1
    bool tapArmed = false;  // both tools are done: a tap on the basin's tap runs the water
    std::array<vel::Sprite*, 2> tools{};
    std::array<vel::Sprite*, 2> stains{};
    std::array<vel::Sprite*, 5> greenDirts{};
    vel::ParticleSystem* jugWater = nullptr;
    vel::ParticleSystem* spray = nullptr;
    common::RubTools toolSet;   // tool 1 on the green patches, tool 2 on the stains
    common::TapTarget tapTest;  // the basin's tap
};

class WashBasin : public common::CloseUp, private WashBasinParts {
public:
    explicit WashBasin(Phase_3& level) : level_(level) {}

    // Builds and opens the popup (`Create_WashBesin_Popup`).
    void build();

    const WashBasinParts& parts() const { return *this; }

protected:
    void closeTapped() override;
    void abandoned() override;
    void forget() override;

private:
    void setUpTools();
    void toolDone(int t);
    void tapOn();

    Phase_3& level_;
};

}  // namespace bathroom_clean
