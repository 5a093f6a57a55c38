// Names of the pictures, sounds and particle descriptions that several levels share.
#pragma once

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

// Particle descriptions.
inline constexpr const char* kToolBurst = "ToolCompleteParticle.plist";
inline constexpr const char* kToolDoneStar = "effect_ star1.plist";
inline constexpr const char* kLevelEndShower = "fallingstar.plist";
inline constexpr const char* kColourStars = "color_star_particle.plist";

}  // namespace common::asset
