// Level select: the map and its pages, the intro scroll and the remembered offset, the tap rule
// and the level hit boxes, finished levels, the home and more-games buttons and the back key.
#include "LevelScreenFixture.hpp"
#include "shell/MainScreen.hpp"
#include "shell/WebLinks.hpp"

namespace {

using LevelScreenTest = LevelScreenFixture;

// ClothMode and WhichLevel start non-zero here, so the zeros below prove that creating the screen
// resets them. A level opened earlier must leave no trace in these globals.
TEST_F(LevelScreenTest, CreationSetsGlobalsLayoutScaleAndAnalytics) {
    ClothMode = 1;
    WhichLevel = 5;
    enter();
    EXPECT_EQ(ClothMode, 0);
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_FLOAT_EQ(CustomScaleX, 0.8f);
    EXPECT_FLOAT_EQ(CustomScaleY, 1.3f);
    EXPECT_EQ(musicVolume(), 0.3f);
    // Exactly two analytics calls, in this order: the screen view first, then the event that
    // carries the item id and name. The size check comes first because the lines below index into
    // the list.
    const auto calls = analytics_->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (plat::AnalyticsCall{.op = "screen", .name = "LevelScreen"}));
    EXPECT_EQ(calls[1],
              (plat::AnalyticsCall{.op = "event",
                                   .name = "LevelScreen",
                                   .params = {{"item_id", "id2"}, {"item_name", "LevelScreen"}}}));
    ASSERT_NE(screen->overlay(), nullptr);
    EXPECT_EQ(screen->overlay()->getLocalZOrder(), 100);
    EXPECT_FLOAT_EQ(screen->overlay()->getScaleX(), 0.8f);
    // The overlay and isLoading go together. While the flag is up the screen refuses taps, as
    // TapsWhileTheOverlayIsUpAreIgnored shows.
    EXPECT_TRUE(isLoading);
    EXPECT_FALSE(screen->guardNode()->isVisible());
    EXPECT_FLOAT_EQ(screen->homeButton()->getScaleX(), 0.8f);
    EXPECT_EQ(screen->homeButton()->getLocalZOrder(), 30);
    EXPECT_TRUE(dispatchOn());
}

// The volume is put to 0 first, so a screen that set 0.3 regardless of isBG_Sound would be caught.
TEST_F(LevelScreenTest, SoundOffLeavesTheMusicVolume) {
    isBG_Sound = false;
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    enter();
    EXPECT_EQ(musicVolume(), 0.0f);
}

TEST_F(LevelScreenTest, PagesStandEdgeToEdgeAcrossTheWholeMap) {
    enter();
    // The expected centre of each page comes from the one before: the first stands at 512, and the
    // next is at that centre plus the page's width, with the fraction cut off. Cutting moves a
    // page slightly left, towards its neighbour, so rounding by itself cannot open a gap.
    float x = 512.0f;
    float coveredTo = -1.0f;
    for (int i = 1; i <= 7; ++i) {
        SCOPED_TRACE(i);
        vel::Sprite* page = screen->page(i);
        EXPECT_EQ(page->pictureName(), "LevelBg_" + std::to_string(i) + ".png");
        EXPECT_EQ(page->getPosition(), (vel::Vec2{x, 384}));
        EXPECT_EQ(screen->pageOverlay(i)->getPosition(), page->getPosition());
        EXPECT_EQ(screen->pageOverlay(i)->getLocalZOrder(), 6);
        const vel::Rect box = page->getBoundingBox();
        if (i == 1) {
            EXPECT_LE(box.minX(), 0.0f);
        } else {
            EXPECT_LE(box.minX(), coveredTo);  // no gap between pages
        }
        // The right edge reached so far; the next page's left edge must not lie beyond it. After
        // the last page it must reach the map's full width.
        coveredTo = box.maxX();
        x = std::trunc(x + page->getContentSize().width);
    }
    EXPECT_GE(coveredTo, LevelScreen::kMapWidth);
    // Page 0 stands left of the map's start at x = -850, outside the running sum above, so its
    // join with page 1 is checked by itself.
    EXPECT_EQ(screen->page(0)->getPosition(), (vel::Vec2{-850, 384}));
    EXPECT_GE(screen->page(0)->getBoundingBox().maxX(), screen->page(1)->getBoundingBox().minX());
}

// The screen gives a tap to the lowest-numbered hit box that contains it. A box reaching over the
// centre of a level with a higher number would therefore steal that level's taps, and this test
// guards the layout against that.
TEST_F(LevelScreenTest, EachLevelPointIsFirstInItsOwnHitBoxOnly) {
    enter();
    for (int n = 1; n <= LevelScreen::kLevels; ++n) {
        SCOPED_TRACE(n);
        const vel::Vec2 p = LevelScreen::levelPoint(n);
        EXPECT_EQ(screen->levelPicture(n)->getPosition(), p);
        EXPECT_EQ(screen->hitBox(n)->getPosition(), p);
        EXPECT_EQ(screen->hitBox(n)->pictureName(), "levelselect_level_1.png");
        EXPECT_FALSE(screen->hitBox(n)->isVisible());
        EXPECT_EQ(screen->hitBox(n)->getLocalZOrder(), 15);
        EXPECT_EQ(screen->levelPicture(n)->pictureName(),
                  "levelselect_level_" + std::to_string(n) + ".png");
        // Repeats the screen's search order: boxes are tried from 1 upwards and the loop ends at
        // the first that contains the point. A result of 0 would mean that no box covers the
        // level's own point.
        int first = 0;
        for (int m = 1; m <= LevelScreen::kLevels && first == 0; ++m) {
            if (screen->hitBox(m)->getBoundingBox().containsPoint(p)) first = m;
        }
        EXPECT_EQ(first, n);
    }
}

class TapOnLevel : public LevelScreenFixture, public ::testing::WithParamInterface<int> {};

// Follows one tap from the finger to the opened level. The choice and the sounds come at once,
// input goes off so that nothing else can be pressed, and OpenLevels is scheduled to open the
// level later.
TEST_P(TapOnLevel, OpensThatLevelThroughTheTouchPath) {
    const int n = GetParam();
    enterReady();
    showOnScreen(n);
    tap(screenPointOf(n));
    EXPECT_EQ(WhichLevel, n);
    EXPECT_EQ(effectCount("Tap Button.mp3"), 1);
    EXPECT_EQ(effectCount("particle 1.mp3"), 1);
    EXPECT_FALSE(dispatchOn());
    EXPECT_TRUE(screen->isScheduled("OpenLevels"));
    // The burst is placed at the level's point on the map, not at the screen position of the tap,
    // so it fits whatever the scroll offset is.
    EXPECT_EQ(screen->tapBurst()->getPosition(), LevelScreen::levelPoint(n));
    EXPECT_TRUE(screen->tapBurst()->isActive());
    // The picture dips to opacity 150 and is back at 255 by 0.4 s. The last wait brings the total
    // to 0.75 s, by which time the level must have opened.
    seconds(0.2);
    EXPECT_EQ(screen->levelPicture(n)->getOpacity(), 150);
    seconds(0.2);
    EXPECT_EQ(screen->levelPicture(n)->getOpacity(), 255);
    seconds(0.35);
    expectLevelOpened(n);
}

INSTANTIATE_TEST_SUITE_P(Levels, TapOnLevel, ::testing::Values(1, 2, 3, 4, 5, 7, 12, 15, 17));

// One press and release: move is the release point minus the press point, and opens says whether
// the pair still counts as a tap.
struct SlopCase {
    vel::Vec2 move;
    bool opens;
};

void PrintTo(const SlopCase& c, std::ostream* os) {
    *os << "moved (" << c.move.x << ", " << c.move.y << "), " << (c.opens ? "opens" : "stays");
}

class TapSlop : public LevelScreenFixture, public ::testing::WithParamInterface<SlopCase> {};

// The limit is exclusive and measured in a straight line. A move of (6, 8) is exactly 10 points
// long and is refused, although neither axis alone reaches ten; 9.9 along one axis still opens the
// level.
TEST_P(TapSlop, AReleaseUnderTenPointsAwayIsATap) {
    enterReady();
    showOnScreen(3);
    const vel::Vec2 p = screenPointOf(3);
    touchDown(p);
    touchUp(p + GetParam().move);
    // WhichLevel stays at 0 for a refused release, and no sound is played, so a drag that starts
    // on a level leaves the screen's choice untouched.
    EXPECT_EQ(WhichLevel, GetParam().opens ? 3 : 0);
    EXPECT_EQ(effectCount("Tap Button.mp3"), GetParam().opens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Distances, TapSlop,
                         ::testing::Values(SlopCase{{9.9f, 0}, true}, SlopCase{{0, -9.9f}, true},
                                           SlopCase{{10, 0}, false}, SlopCase{{6, 8}, false},
                                           SlopCase{{0, 40}, false}));

TEST_F(LevelScreenTest, OverlappingHitBoxesGoToTheLowerNumber) {
    enterReady();
    showOnScreen(3);
    const vel::Vec2 p3 = LevelScreen::levelPoint(3);
    // Level 5's box is laid over level 3's centre, offset by (20, 10), so the tap falls into both
    // boxes. Level 3 comes first in the search and keeps the tap.
    screen->hitBox(5)->setPosition(p3 + vel::Vec2{20, 10});
    tap(screenPointOf(3));
    EXPECT_EQ(WhichLevel, 3);
}

TEST_F(LevelScreenTest, OverlappingHitBoxesLowerNumberWinsEvenBelowTheOther) {
    enterReady();
    showOnScreen(3);
    // The opposite case: the tap is on level 3's exact centre, but level 2's box now covers it
    // too. Number decides, not closeness to a centre.
    screen->hitBox(2)->setPosition(LevelScreen::levelPoint(3) + vel::Vec2{-20, 0});
    tap(screenPointOf(3));
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(LevelScreenTest, TapsOnNothingOrOutsideTheViewAreIgnoredQuietly) {
    store().setFloat("AdScale", 0.875f);  // a banner: the screen is squeezed above a free band
    enterReady();
    ASSERT_FLOAT_EQ(running()->getScaleY(), 0.875f);
    tap({600, 650});  // on the map, where no level stands
    EXPECT_EQ(WhichLevel, 0);

    // Level 2's hit box, moved down on the map so that it reaches out of the view into the band.
    showOnScreen(2);
    const vel::Vec2 offset = screen->scrollView()->getContentOffset();
    // Hit boxes live in map coordinates, and a map point shows at itself plus the scroll offset.
    // Subtracting the offset puts the box at (512, -40) of the view whatever the scroll is; with
    // an offset of -1000 that would be map x 1512.
    screen->hitBox(2)->setPosition(vel::Vec2{512, -40} - offset);
    const vel::Vec2 inTheBand{512, 50};
    const vel::Vec2 inLayer = screen->convertToNodeSpace(inTheBand);
    // These two checks secure the premise: the point is below the view's lower edge and yet inside
    // the hit box. The tap can then be refused only for lying outside the view, not for missing
    // the box.
    ASSERT_LT(inLayer.y, 0.0f) << "not outside the view";
    ASSERT_TRUE(screen->hitBox(2)->getBoundingBox().containsPoint(inLayer - offset));
    tap(inTheBand);
    EXPECT_EQ(WhichLevel, 0);
    // Covers both taps so far, the one on empty map and the one in the band. Neither may make a
    // sound or switch input off.
    EXPECT_EQ(effectCount("Tap Button.mp3"), 0);
    EXPECT_TRUE(dispatchOn());

    // The same box inside the view takes the tap.
    tap({512, 110});
    EXPECT_EQ(WhichLevel, 2);
}

TEST_F(LevelScreenTest, TapsWhileTheOverlayIsUpAreIgnored) {
    enter();
    seconds(2.0);  // the 1.7 s lock is over; the overlay stays 3 s
    ASSERT_TRUE(isLoading);
    // With the first lock over, only the overlay can still refuse these two taps, one on a level
    // and one on the home button.
    showOnScreen(17);
    tap(screenPointOf(17));
    tap({65, 700});
    EXPECT_EQ(WhichLevel, 0);
    EXPECT_EQ(effectCount("Tap Button.mp3"), 0);
    EXPECT_EQ(effectCount("bubble pop.mp3"), 0);
}

TEST_F(LevelScreenTest, TheMapStillDragsUnderTheOverlay) {
    // A remembered offset skips the intro scroll and leaves room to drag to the left, so the
    // change measured below comes from the drag alone.
    ScrollLevelPosX = -3000.0f;
    enter();
    seconds(2.0);
    ASSERT_TRUE(isLoading);
    const float before = screen->scrollView()->getContentOffset().x;
    d().drag({700, 300}, {400, 300}, 0.3);
    // The finger moves 300 points left and the offset must fall by more than 200. The slack leaves
    // room for distance lost before the scroll view takes up the drag.
    EXPECT_LT(screen->scrollView()->getContentOffset().x, before - 200.0f);
    EXPECT_EQ(WhichLevel, 0);
}

// A finished level branches off before the opening step: it plays the tap sound without the
// particle sound, opens the reset popup and leaves OpenLevels unscheduled. Input has to stay on,
// or the popup could not be answered.
TEST_F(LevelScreenTest, FinishedLevelShowsItsPictureAndOffersAReset) {
    store().setBool(levelCompleteKey(4), true);
    enterReady();
    EXPECT_EQ(screen->levelPicture(4)->pictureName(), "levelselect_level_1_4.png");
    // An unfinished neighbour keeps its plain picture, so the stored flag works per level.
    EXPECT_EQ(screen->levelPicture(3)->pictureName(), "levelselect_level_3.png");
    showOnScreen(4);
    tap(screenPointOf(4));
    EXPECT_EQ(WhichLevel, 4);
    EXPECT_EQ(effectCount("Tap Button.mp3"), 1);
    EXPECT_EQ(effectCount("particle 1.mp3"), 0);
    EXPECT_TRUE(screen->resetPopup().open);
    EXPECT_FALSE(screen->isScheduled("OpenLevels"));
    EXPECT_TRUE(dispatchOn());
    seconds(0.2);
    EXPECT_EQ(screen->levelPicture(4)->getOpacity(), 150);
}

TEST_F(LevelScreenTest, IntroScrollFromTheRightEndAfterThreeSeconds) {
    enter();
    vel::ScrollView* map = screen->scrollView();
    // The map is 8000 wide and the view 1024, so the right end is at offset -(8000 - 1024) = -6976
    // and the left end at 0.
    EXPECT_EQ(map->getContentOffset(), (vel::Vec2{-(8000 - 1024), 0}));
    seconds(3.0);
    EXPECT_EQ(map->getContentOffset().x, -(8000.0f - 1024.0f));
    // Checked at 5.5 s, when the map must be strictly between its ends, and again at 8.1 s, when
    // it must have arrived at exactly 0.
    seconds(2.5);
    EXPECT_GT(map->getContentOffset().x, -6976.0f);
    EXPECT_LT(map->getContentOffset().x, 0.0f);
    seconds(2.6);
    EXPECT_EQ(map->getContentOffset().x, 0.0f);
}

TEST_F(LevelScreenTest, RememberedOffsetIsRestoredWithoutTheIntro) {
    ScrollLevelPosX = -2500.0f;
    enter();
    frames(2);
    EXPECT_EQ(screen->scrollView()->getContentOffset().x, -2500.0f);
    // Longer than the 8.1 s in which the intro test sees the whole scroll finish, so a late intro
    // would show up here.
    seconds(8.5);
    EXPECT_EQ(screen->scrollView()->getContentOffset().x, -2500.0f);
}

// While ScrollLevelPosX is still 0, a tap stores the marker 1 instead of the offset. The check
// that the offset is not 0 makes sure a level far along the map was used.
TEST_F(LevelScreenTest, FirstTapAfterTheMenuStoresOne) {
    enterReady();
    showOnScreen(13);
    ASSERT_NE(screen->scrollView()->getContentOffset().x, 0.0f);
    tap(screenPointOf(13));
    EXPECT_EQ(WhichLevel, 13);
    EXPECT_EQ(ScrollLevelPosX, 1.0f);
}

// Once ScrollLevelPosX is non-zero, a tap stores the real offset. The second tap is made at the
// left end, where that offset is 0, so the variable returns to the value it has after the menu.
TEST_F(LevelScreenTest, LaterTapsStoreTheOffsetEvenWhenItIsZero) {
    ScrollLevelPosX = -3000.0f;
    enterReady();
    showOnScreen(14);
    const float offset = screen->scrollView()->getContentOffset().x;
    tap(screenPointOf(14));
    EXPECT_EQ(ScrollLevelPosX, offset);

    // Level select stays for the second tap (the built level would open).
    screen->unschedule("OpenLevels");
    // The first tap switched input off and the level that would have followed is cancelled, so the
    // test must switch it on again or the second tap would never arrive.
    vel::Director::instance().getEventDispatcher().setEnabled(true);
    seconds(1.0);
    showOnScreen(1);
    ASSERT_EQ(screen->scrollView()->getContentOffset().x, 0.0f);
    tap(screenPointOf(1));
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(ScrollLevelPosX, 0.0f);
}

// The button replaces the scene directly, so one frame later the menu itself is running. The back
// key, by contrast, goes through a fade.
TEST_F(LevelScreenTest, HomeButtonGoesStraightToTheMenu) {
    enterReady();
    tap({65, 700});
    EXPECT_EQ(effectCount("bubble pop.mp3"), 1);
    EXPECT_TRUE(dispatchOn());  // the menu's creation switched it on again
    frames(1);
    EXPECT_NE(runningLayer<MainScreen>(), nullptr);
    EXPECT_EQ(dynamic_cast<vel::TransitionFade*>(running()), nullptr);
}

TEST_F(LevelScreenTest, MoreGamesOpensTheDeveloperPageAfterItsBounce) {
    enterReady();
    tap({900, 670});
    EXPECT_EQ(effectCount("bubble pop.mp3"), 1);
    EXPECT_TRUE(urls_.empty());
    // The page opens with the end of the button's bounce, not on the tap: no link right after it,
    // exactly one within 0.45 s.
    seconds(0.45);
    EXPECT_EQ(urls_, std::vector<std::string>{webLinks().developerPage});
    tap({900, 670});  // inside the 0.5 s lock
    EXPECT_EQ(effectCount("bubble pop.mp3"), 1);
}

TEST_F(LevelScreenTest, BackKeyDoesNothingDuringTheFirstLock) {
    enter();
    // Just short of the 1.7 s lock, so the key must be dropped without leaving the screen or
    // switching input off.
    seconds(1.6);
    backKey();
    frames(2);
    EXPECT_EQ(runningLayer<LevelScreen>(), screen);
    EXPECT_TRUE(dispatchOn());
}

// The back key obeys the 1.7 s lock but not the overlay. At 1.8 s taps are still refused while the
// key already works.
TEST_F(LevelScreenTest, BackKeyFadesToTheMenuEvenWithTheOverlayUp) {
    enter();
    seconds(1.8);
    ASSERT_TRUE(isLoading);
    backKey();
    frames(1);
    // During the fade the running scene is the transition itself, so the menu has to be looked up
    // in its incoming scene. After another 0.6 s the fade is done and the menu runs by itself.
    auto* fade = dynamic_cast<vel::TransitionFade*>(running());
    ASSERT_NE(fade, nullptr);
    EXPECT_NE(layerOf<MainScreen>(fade->getInScene()), nullptr);
    seconds(0.6);
    EXPECT_NE(runningLayer<MainScreen>(), nullptr);
}

// The reset popup does not hold the key back or take it for closing itself: the screen leaves for
// the menu with the popup still open. The 0.7 s wait covers the fade.
TEST_F(LevelScreenTest, BackKeyWorksWithAPopupOpen) {
    store().setBool(levelCompleteKey(2), true);
    enterReady();
    showOnScreen(2);
    tap(screenPointOf(2));
    ASSERT_TRUE(screen->resetPopup().open);
    seconds(1.0);
    backKey();
    seconds(0.7);
    EXPECT_NE(runningLayer<MainScreen>(), nullptr);
}

}  // namespace
