// Names of the pictures and sounds that the view levels share.
#pragma once

#include <array>

namespace view::asset {

// Pictures.
inline constexpr const char* kHitNode = "Dummy.png";
inline constexpr const char* kBrush = "Sv_Brush.png";
inline constexpr const char* kDustbin = "NewDustbin_1.png";
inline constexpr const char* kDustbinFront = "NewDustbin_2.png";
inline constexpr const char* kTowel = "NewTool_Towel.png";
inline constexpr const char* kBlackStrip = "DDBlack_Part.png";

// Sounds.
inline constexpr const char* kPanelEntry = "Panel Entry.mp3";
inline constexpr const char* kPanelExit = "Panel Exit.mp3";
inline constexpr const char* kBurstSound = "PARTICLE1.mp3";
inline constexpr const char* kTowelRub = "towel rub.mp3";

// Particle descriptions.
inline constexpr const char* kDustPuff = "DustParticle.plist";

// The praise voice-over, drawn evenly.
inline constexpr std::array<const char*, 5> kPraise{"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3",
                                                    "perfect.mp3", "Well_Done.mp3"};

}  // namespace view::asset
