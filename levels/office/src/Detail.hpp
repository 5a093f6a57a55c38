// What the office's sources share beside the level's header (and its tests read): the room's
// throttles, the places and pictures that two files use, and the stages of the tap targets.
#pragma once

#include <array>

#include "Screwdriver.hpp"
#include "office/OfficeView.hpp"
#include "vel/Math.hpp"

namespace office {

// The rub sound's throttle on the hit node, and the dust puff's.
inline constexpr float kRubSeconds = 0.8f;
inline constexpr float kDustSeconds = 1.5f;

// The litter's rings as the dustbin arrives (and as they come back after a drop or a miss).
inline constexpr float kLitterRingDelay = 0.5f;
inline constexpr float kLitterRingsBack = 0.2f;

// The litter and its copies in the dustbin show the same pictures; the dustbin stands at
// `kDustbinRest` while it is in the room and waits 500 to the left of it.
inline constexpr const char* kLitterPicture = "Office_DustBeenItem_%d.png";
inline constexpr vel::Vec2 kDustbinRest{70.0f, 86.0f};
inline constexpr vel::Vec2 kDustbinAway{-500.0f, 0.0f};

// The screw dish: where it waits off the right edge, where it stands while a screw goes in or
// out; the screwdriver's rest place and pictures.
inline constexpr vel::Vec2 kDishAway{1855.0f, 191.0f};
inline constexpr vel::Vec2 kDishAt{855.0f, 191.0f};
inline constexpr vel::Vec2 kDriverRest{91.0f, 345.0f};
inline constexpr DriverPictures kDriverPictures{.rest = "Scroo_Driver_Penal.png",
                                                .inHand = "Scroo_Driver_Move_1.png",
                                                .frames = "Scroo_Driver_Move_%d.png"};

// The screwdriver's tags: it unscrews at 10 (20 with a screw on it) and takes the screws back from
// the dish at 30 (40 with one on it).
inline constexpr int kDriverOutTag = 10;
inline constexpr int kDriverBackTag = 30;

// Tap target 3 opens no close-up: it leads on to the cabinet's screws.
inline constexpr int kCabinetTarget = 3;

// The stages of the tap targets, target n in the n-th.
inline constexpr std::array<int, kTargetCount> kTargetStages = {
    kMouseTap,    kKeyboardTap, kCabinetTap,    kGraphicsCardTap,
    kHardDiskTap, kSmpsTap,     kMotherboardTap};

}  // namespace office
