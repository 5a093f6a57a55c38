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

// Shared by two or more levels, under their own names.
// The spider over a cobweb.
inline constexpr const char* kCobwebSpider = "ph1_spider.png";
// A piece of junk for the dustbin, by its number.
inline constexpr const char* kDustbinItemFormat = "ph2_dustbinitem_%d.png";
// The spray bottles, by their number (1 or 2).
inline constexpr const char* kSprayBottleFormat = "ph2_tool_use_%d.png";
inline constexpr const char* kSprayBottle1 = "ph2_tool_use_1.png";
inline constexpr const char* kSprayBottle2 = "ph2_tool_use_2.png";
inline constexpr const char* kDuster = "ph2_tool_use_3.png";
// The mop's frames 1 to 8.
inline constexpr const char* kMopFrames = "ph2_tool_use_4_%d.png";
inline constexpr const char* kRoomTowel = "ph7_Cleaning_Towel.png";
inline constexpr const char* kWindowCleaner = "ph7_window_cleaningtool.png";
// The erase canvases' default brush.
inline constexpr const char* kBrushDot = "whitedot.png";
inline constexpr const char* kDoneButton = "CommonDoneButton.png";
// The spray, and its second frame while held.
inline constexpr const char* kSprayTool = "NewTool_Spray_1.png";
inline constexpr const char* kSprayToolFrame2 = "NewTool_Spray_2.png";
inline constexpr const char* kBrushTool = "NewTool_Brush.png";
// The floor remover, and its frames while held.
inline constexpr const char* kFloorRemover = "NewTool_FloorDirtRemover.png";
inline constexpr const char* kFloorRemoverFrame1 = "NewTool_FloorDirtRemover_1.png";
inline constexpr const char* kFloorRemoverFrame2 = "NewTool_FloorDirtRemover_2.png";
// The spider remover, and its second frame while held.
inline constexpr const char* kSpiderRemover = "NewTool_SpiderRemover_1.png";
inline constexpr const char* kSpiderRemoverFrame2 = "NewTool_SpiderRemover_2.png";
// The living room's spider (the kitchen's too).
inline constexpr const char* kLivingRoomSpider = "LRoom_Spider.png";
// The water machine, and its second frame while held (the kitchen's and the car's).
inline constexpr const char* kWaterMachine = "NewTool_WaterMachine_1.png";
inline constexpr const char* kWaterMachineFrame2 = "NewTool_WaterMachine_2.png";
// The garden's floor tool, which the car wash brings too.
inline constexpr const char* kGardenFloorTool = "GardenView_FloorDirt_Tool.png";
// The water poured into a tub, frame by frame.
inline constexpr std::array<const char*, 4> kPouredWater{"ph2_water_1.png", "ph2_water_2.png",
                                                         "ph2_water_3.png", "ph2_water_4.png"};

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

inline constexpr const char* kShowerSound = "11shower_spa.mp3";
// The view levels' spray, looped while it is held.
inline constexpr const char* kSprayLoop = "HV_spray.mp3";
inline constexpr const char* kDoorOpenSound = "Washing mashine door open.mp3";
inline constexpr const char* kDoorCloseSound = "Washing mashine door close.mp3";
inline constexpr const char* kPutSound = "put sound.mp3";
inline constexpr const char* kSpongeRub = "sponge rub.mp3";
// The vacuum's loop (the kitchen's water machine, the car's blower and water machine).
inline constexpr const char* kVacuumSound = "wacumeClenerSound.mp3";

// Particle descriptions.
inline constexpr const char* kToolBurst = "ToolCompleteParticle.plist";
inline constexpr const char* kToolDoneStar = "effect_ star1.plist";
inline constexpr const char* kLevelEndShower = "fallingstar.plist";
inline constexpr const char* kColourStars = "color_star_particle.plist";
inline constexpr const char* kDustPuff = "DustParticle.plist";
inline constexpr const char* kSprayMist = "spraying.plist";
inline constexpr const char* kWaterPour = "waterPotPour.plist";
// The water machine's spray.
inline constexpr const char* kWaterMachineSpray = "WaterMachinePart.plist";

}  // namespace common::asset
