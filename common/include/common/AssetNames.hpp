// Names of the pictures, sounds and particle descriptions that several levels share: the one
// registry of them (a name only one level loads stays in that level).
#pragma once

#include <array>

namespace common::asset {

// Pictures.
inline constexpr const char* kArrow = "common_ArrowIndication.png";
inline constexpr const char* kHitNode = "SettingItem2.png";
inline constexpr const char* kDimmer = "transparentblack.png";
inline constexpr const char* kCloseButton = "ClosePopupButton.png";
inline constexpr const char* kBarBack = "p2_prog_back.png";
inline constexpr const char* kBarFront = "p2_prog_front.png";
inline constexpr const char* kRingIndicator = "round_Indicator.png";
inline constexpr const char* kHand = "Common_hand.png";
inline constexpr const char* kHandClick1 = "head_click1.png";
inline constexpr const char* kHandClick2 = "head_click2.png";
inline constexpr const char* kDummy = "Dummy.png";
inline constexpr const char* kDustbin = "ph2_dustbin.png";
inline constexpr const char* kDustbinFront = "ph2_dustbin_front.png";
// The view levels' (8 to 17).
inline constexpr const char* kBrush = "Sv_Brush.png";
inline constexpr const char* kNewDustbin = "NewDustbin_1.png";
inline constexpr const char* kNewDustbinFront = "NewDustbin_2.png";
inline constexpr const char* kTowel = "NewTool_Towel.png";
inline constexpr const char* kBlackStrip = "DDBlack_Part.png";

// Sounds.
inline constexpr const char* kTapSound = "Tap Button.mp3";
inline constexpr const char* kBubblePop = "bubble pop.mp3";
inline constexpr const char* kToolEntrySound = "Tool Entry & Exit 1.mp3";
inline constexpr const char* kPopupOpenSound = "pop up Window open.mp3";
inline constexpr const char* kPopupCloseSound = "pop up Window close.mp3";
inline constexpr const char* kParticleSound = "particle 1.mp3";
inline constexpr const char* kToolDoneSound = "progress_bar.mp3";
inline constexpr const char* kLevelEndSound = "ending particle.mp3";
inline constexpr const char* kPuzzlePut = "puzzlePut.mp3";
inline constexpr const char* kPuzzleSuccess = "puzzle_success.mp3";
inline constexpr const char* kDustbinDrop = "put in dust bin.mp3";
inline constexpr const char* kItemPlaced = "item_placed.mp3";
inline constexpr const char* kWebClean = "Web_Clean.mp3";
// The view levels' (8 to 17).
inline constexpr const char* kPanelEntry = "Panel Entry.mp3";
inline constexpr const char* kPanelExit = "Panel Exit.mp3";
inline constexpr const char* kBurstSound = "PARTICLE1.mp3";
inline constexpr const char* kTowelRub = "towel rub.mp3";
// The view levels' praise voice-over, drawn evenly.
inline constexpr std::array<const char*, 5> kPraise{"amzing.mp3", "GOOD_JOB.mp3", "owsome.mp3",
                                                    "perfect.mp3", "Well_Done.mp3"};

// Particle descriptions.
inline constexpr const char* kToolBurst = "ToolCompleteParticle.plist";
inline constexpr const char* kToolDoneStar = "effect_ star1.plist";
inline constexpr const char* kLevelEndShower = "fallingstar.plist";
inline constexpr const char* kColourStars = "color_star_particle.plist";
inline constexpr const char* kDustPuff = "DustParticle.plist";

}  // namespace common::asset
