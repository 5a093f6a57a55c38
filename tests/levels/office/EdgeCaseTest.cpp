// The office's edge cases through the real touch path: the power supply's switch and gear started
// once a tap, the mouse towel's two tasks in their own steps, the books moving the level on once,
// the screwdriver letting the hand go at every release, the dish's screws met in the level
// layer's space under any banner, and the used targets opening nothing at the end.
#include <gtest/gtest.h>

#include "OfficePlay.hpp"
#include "common/InputLock.hpp"
#include "common/Layout.hpp"
#include "common/Marks.hpp"
#include "shell/Globals.hpp"
#include "vel/Director.hpp"
#include "vel/Sprite.hpp"
#include "vel/Store.hpp"

namespace office_test {
namespace {

using L = OfficeView;

// The room played up to the stage before `stop` (the stages in their order of play).
void playUpTo(OfficePlay& play, int stop) {
    if (stop > L::kLitter) play.binLitter();
    if (stop > L::kRoomTools) play.useTools();
    if (stop > L::kBooks) play.shelveBooks();
    if (stop > L::kMouseTap) play.mouse();
    if (stop > L::kKeyboardTap) play.keyboard();
    if (stop > L::kCoverOff) play.openCabinet();
    if (stop > L::kGraphicsCardTap) play.graphicsCard();
    if (stop > L::kHardDiskTap) play.hardDisk();
    if (stop > L::kSmpsTap) play.smps();
    if (stop > L::kMotherboardTap) play.motherboard();
    if (stop > L::kScrewBack) play.closeCabinet();
}

// A banner squeezes the scene up from its top edge ("AdScale" and the scene's vertical scale).
void underBanner(float adScale) {
    vel::Store::instance().setFloat("AdScale", adScale);
    vel::Director::instance().getRunningScene()->setScaleY(adScale);
}

TEST_F(OfficeTest, PowerSupplyTapsStartTheirStepsOnceAndTheCloseRunsOnce) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kSmpsTap);
    ASSERT_FALSE(HasFatalFailure());
    // Every switch and gear tap twice, the gear once more with the new parts in, the switch
    // again during the close (the checks of the parts are in the play).
    play.smps(true);
    ASSERT_FALSE(HasFatalFailure());
    play.wait(3.0);
    EXPECT_EQ(level->stage(), L::kMotherboardTap) << "the close moved the level on twice";
    EXPECT_EQ(play.popup().type(), 0);
    EXPECT_FALSE(isPlayAreaPopupOpen);
    // The level plays on from there.
    play.motherboard();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(level->stage(), L::kCoverBack);
}

TEST_F(OfficeTest, MouseTowelRubsTheCoversDirtFirstAndTheBasesOnlyWithTheCoverAside) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kMouseTap);
    ASSERT_FALSE(HasFatalFailure());
    play.tapTarget(1);
    ASSERT_TRUE(play.waitUntil([&play] { return play.popup().type() == L::kMousePopup; }, 1.0));
    const office::MouseParts& m = level->parts().mousePopup->parts();
    const int baseDirt = m.baseDirt->getOpacity();
    play.rubPanel(office::MousePopup::kTowel, {m.coverDirt});
    play.wait(0.35);
    // The base's dirt under the cover took no rub, and the cover's step came, not the dustbin's.
    EXPECT_EQ(m.baseDirt->getOpacity(), baseDirt);
    EXPECT_EQ(m.cover->getTag(), common::kToolReady);
    for (const vel::Sprite* part : m.mouseParts) EXPECT_NE(part->getTag(), common::kToolReady);
    // With the cover aside the towel takes the base's dirt, and the dustbin comes for the parts.
    play.dragCover(m.cover, play.fingerFor({197, 345}), m.coverPiece);
    play.wait(0.85);
    play.rubPanel(office::MousePopup::kTowel, {m.baseDirt});
    play.wait(1.0);
    for (const vel::Sprite* part : m.mouseParts) EXPECT_EQ(part->getTag(), common::kToolReady);
}

TEST_F(OfficeTest, TwoBooksShelvedCloseTogetherMoveTheLevelOnOnce) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kBooks);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(level->stage(), L::kBooks);
    const office::Parts& room = level->parts();
    const vel::Vec2 shelf = vel::testing::worldCentre(room.shelfBooks[0]);
    for (std::size_t k = 0; k < room.tableBooks.size(); ++k) {
        const vel::Sprite* book = room.tableBooks[k];
        const vel::Vec2 from = play.onScreen(book);
        play.press(from);
        ASSERT_TRUE(room.books.holding()) << "book " << k + 1;
        play.slideWhile(from, shelf, 8, [&room] { return room.books.holding(); });
        play.lift(shelf);
        // The first book lands alone; the last two within a few frames of each other.
        play.wait(k == 0 ? 0.7 : 0.05);
    }
    play.wait(1.5);
    EXPECT_EQ(level->stage(), L::kMouseTap);
}

TEST_F(OfficeTest, ScrewdriverReleasedWithAScrewOnItLetsTheHandGo) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kCabinetTap);
    ASSERT_FALSE(HasFatalFailure());
    play.tapTarget(3);
    ASSERT_TRUE(play.waitUntil([level] { return level->stage() == L::kUnscrew; }, 1.0));
    const office::Screwdriver& driver = *level->parts().cabinetDriver;
    vel::Sprite* d = driver.spec().driver;
    const vel::Vec2 rest = common::designPoint(office::kDriverRest);
    ASSERT_TRUE(play.waitUntil([d, rest] { return d->getPosition() == rest; }, 2.0));
    // Screw 1 turned out: the driver waits at the screw with it.
    const vel::Sprite* screw = driver.spec().kinds[0].screws[0];
    const vel::Vec2 at = play.fingerFor(play.levelPoint(screw), driver.spec().grip.hitFromFinger());
    vel::Vec2 from = play.onScreen(d);
    play.press(from);
    ASSERT_TRUE(driver.holding());
    play.slideWhile(from, {at.x, 700}, 8, [&driver] { return driver.holding(); });
    play.slideWhile({at.x, 700}, at, 8, [&driver] { return driver.holding(); });
    ASSERT_FALSE(screw->isVisible());
    play.lift(at);
    play.wait(3.05);
    ASSERT_EQ(d->getTag(), driver.spec().kinds[0].carryTag);
    // Picked with the screw on it and let go short of the arrow.
    from = play.onScreen(d);
    play.press(from);
    ASSERT_TRUE(driver.holding());
    play.slide(from + vel::Vec2{-30, 30});
    play.lift(from + vel::Vec2{-30, 30});
    EXPECT_FALSE(driver.holding());
    play.wait(0.6);
    // A later drag that starts away from it leaves it where it waits.
    const vel::Vec2 waits = d->getPosition();
    play.press({500, 650});
    play.slide({520, 640});
    play.slide({540, 630});
    play.lift({540, 630});
    EXPECT_EQ(d->getPosition(), waits);
    EXPECT_FALSE(driver.holding());
    // And it still carries the screw to the dish from there.
    EXPECT_EQ(d->getTag(), driver.spec().kinds[0].carryTag);
}

// The dish's screws are met where they stand in the level layer, as the hit node is, with no
// banner fudge: a hit node on a screw meets it, one 45 below it does not, under any banner.
class OfficeDishTest : public OfficeTest, public ::testing::WithParamInterface<float> {};

TEST_P(OfficeDishTest, DishScrewsAreMetInTheLevelLayersSpace) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    underBanner(GetParam());
    OfficePlay play(level);
    playUpTo(play, L::kGraphicsCardTap);
    ASSERT_FALSE(HasFatalFailure());
    const office::Screwdriver& driver = *level->parts().cabinetDriver;
    const office::ScrewKind& screws = driver.spec().kinds[0];
    vel::Sprite* hit = level->frame.hitNode;
    for (int k = 1; k <= office::kCabinetScrewCount; ++k) {
        const vel::Sprite* stored = screws.stored[static_cast<std::size_t>(k - 1)];
        ASSERT_TRUE(stored->isVisible()) << "screw " << k << " not in the dish";
        hit->setPosition(play.levelPoint(stored));
        EXPECT_TRUE(driver.meetsStored(0, k)) << "screw " << k;
        hit->setPosition(play.levelPoint(stored) - vel::Vec2{0, 45});
        EXPECT_FALSE(driver.meetsStored(0, k)) << "screw " << k << " met 45 below it";
    }
}

INSTANTIATE_TEST_SUITE_P(Banners, OfficeDishTest, ::testing::Values(1.0f, 0.88f, 0.75f));

TEST_F(OfficeTest, AtTheEndATouchAtAUsedTargetsAnchorOpensNothing) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    play.all();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(level->stage(), L::kLevelEnd);
    for (const vel::Sprite* target : level->parts().tapTargets) {
        play.tapAt(vel::testing::worldCentre(target));
        play.wait(0.5);
        EXPECT_EQ(play.popup().type(), 0);
        EXPECT_FALSE(isPlayAreaPopupOpen);
    }
    play.tapAt(vel::testing::worldCentre(level->parts().monitor));
    play.wait(0.5);
    EXPECT_EQ(play.popup().type(), 0);
    EXPECT_EQ(level->stage(), L::kLevelEnd);
}

// A part picked while the copy of the one before still jumps into the popup dustbin: the bin let
// the hand go at the drop, so the landing leaves the part in hand following the finger.
TEST_F(OfficeTest, APartPickedWhileABinnedCopyJumpsKeepsFollowingTheFinger) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kMouseTap);
    ASSERT_FALSE(HasFatalFailure());
    play.tapTarget(1);
    ASSERT_TRUE(play.waitUntil([&play] { return play.popup().type() == L::kMousePopup; }, 1.0));
    const office::MouseParts& m = level->parts().mousePopup->parts();
    play.rubPanel(office::MousePopup::kTowel, {m.coverDirt});
    play.wait(0.35);
    play.dragCover(m.cover, play.fingerFor({197, 345}), m.coverPiece);
    play.wait(0.85);
    play.rubPanel(office::MousePopup::kTowel, {m.baseDirt});
    play.wait(0.95);
    const view::BinTrip& bin = play.popup().bin;
    play.binPart(m.mouseParts[0], {0, 40});
    ASSERT_FALSE(HasFatalFailure());
    // At once the next part, dragged on past the first copy's landing (0.6 s).
    const vel::Sprite* part = m.mouseParts[1];
    const vel::Vec2 from = play.onScreen(part);
    play.press(from);
    ASSERT_TRUE(bin.holding()) << "the hand is free at the drop";
    EXPECT_EQ(bin.binned(), 0) << "the first copy still jumps";
    vel::Vec2 finger = from;
    for (int i = 1; i <= 60; ++i) {
        finger = from + vel::Vec2{-2.0f * static_cast<float>(i), 0.0f};
        play.slide(finger);
    }
    EXPECT_EQ(bin.binned(), 1);
    EXPECT_TRUE(bin.holding()) << "the landing let the part in hand go";
    EXPECT_NEAR(vel::testing::worldCentre(part).x, finger.x, 2.0f) << "it follows the finger";
    play.lift(finger);
}

// The PC screen: a key tapped before it lights does nothing, the ten keys in their order unlock
// it; the wallpaper button goes through the 18 wallpapers and round again; Done shows the last
// one on the room's monitor.
TEST_F(OfficeTest, PcScreenKeysGoInTheirOrderAndTheWallpapersComeRound) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    playUpTo(play, L::kMonitor);
    ASSERT_FALSE(HasFatalFailure());
    play.tapAt(play.onScreen(level->parts().monitor));
    ASSERT_EQ(play.popup().type(), L::kPcPopup);
    const office::PcScreenParts& p = level->parts().pcPopup->parts();
    const vel::Sprite* towel = play.popup().panel.tool(office::PcScreenPopup::kTowel);
    const vel::Vec2 home = common::designPoint(office::kTowelHome);
    ASSERT_TRUE(play.waitUntil(
        [level, towel, home] {
            return towel->getPosition() == home && !common::isInputLocked(level->frame.background);
        },
        2.0));
    play.rubPanel(office::PcScreenPopup::kTowel, {p.screenDirt});
    play.wait(0.35);
    play.tapAt(play.onScreen(p.powerButton));
    play.wait(1.45);
    ASSERT_EQ(p.keyIndex, 1);
    // Key 2 before key 1, and key 1 twice: only the first tap of key 1 counts.
    play.tapAt(play.onScreen(p.keys[1]));
    play.wait(0.45);
    EXPECT_EQ(p.keyIndex, 1);
    EXPECT_EQ(p.dots[1]->getScaleX(), 0.0f) << "no dot for a key out of its turn";
    play.tapAt(play.onScreen(p.keys[0]));
    play.tapAt(play.onScreen(p.keys[0]));
    play.wait(0.45);
    EXPECT_EQ(p.keyIndex, 2);
    for (int n = 2; n <= office::kPcKeyCount; ++n) {
        ASSERT_EQ(p.keyIndex, n);
        play.tapAt(play.onScreen(p.keys[static_cast<std::size_t>(n - 1)]));
        play.wait(0.45);
    }
    EXPECT_EQ(p.keyIndex, 0) << "unlocked";
    play.wait(0.25);
    // The button from wallpaper 1 on, through 18 and back to 1, then on to 2.
    for (int press = 1; press <= office::kWallpaperCount + 2; ++press) {
        play.tapAt(play.onScreen(p.wallpaperButton));
        play.wait(0.3);
        const int expected = (press - 1) % office::kWallpaperCount + 1;
        EXPECT_EQ(p.wallpaperNumber, expected) << "press " << press;
        EXPECT_EQ(p.wallpaper->pictureName(), common::numbered("PPcScreen_BG_%d.png", expected));
    }
    ASSERT_TRUE(level->parts().doneButton->isVisible());
    play.tapAt(play.onScreen(level->parts().doneButton));
    ASSERT_TRUE(play.waitUntil([level] { return level->stage() == L::kLevelEnd; }, 3.0));
    EXPECT_EQ(level->parts().monitor->pictureName(), "PcScreen_BG_2.png");
}

// The step machine: a step of a type that is not open, or one the open type does not have, does
// nothing; a type without a close-up opens none.
TEST_F(OfficeTest, StepsOfAnotherTypeOrUnknownStepsDoNothing) {
    OfficeView* level = openLevel();
    ASSERT_NE(level, nullptr);
    OfficePlay play(level);
    level->OfficePopupOpen(3);
    play.wait(0.5);
    EXPECT_EQ(play.popup().type(), 0) << "tap target 3 opens no close-up";
    EXPECT_FALSE(isPlayAreaPopupOpen);
    level->PopupTooEffect(L::kMousePopup, 2);
    play.wait(0.5);
    playUpTo(play, L::kMouseTap);
    ASSERT_FALSE(HasFatalFailure());
    play.tapTarget(1);
    ASSERT_TRUE(play.waitUntil([&play] { return play.popup().type() == L::kMousePopup; }, 1.0));
    const office::MouseParts& m = level->parts().mousePopup->parts();
    const int coverTag = m.cover->getTag();
    level->PopupTooEffect(L::kKeyboardPopup, 2);
    level->PopupTooEffect(L::kMousePopup, 40);
    play.wait(0.5);
    EXPECT_EQ(m.cover->getTag(), coverTag);
    EXPECT_EQ(play.popup().type(), L::kMousePopup);
    // The mouse close-up plays on as it should.
    level->PopupTooEffect(L::kMousePopup, 2);
    EXPECT_EQ(m.cover->getTag(), common::kToolReady);
}

}  // namespace
}  // namespace office_test
