/*
 * Builds level select, a sideways scrolling map of level pictures under a loading overlay, and
 * swaps in the scene of the chosen level. init sets the shared scale globals first, then puts up
 * the overlay and starts the cadence that later removes it, then fills the map. WhichLevel carries
 * the choice from the tap to OpenLevels, which a timer runs later. While guard_, an invisible
 * sprite, has running actions, touches and the back key are ignored; isLoading holds off touches
 * while the overlay is up.
 */
#include "shell/LevelScreen.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "ScreenParts.hpp"
#include "shell/Globals.hpp"
#include "shell/Layout.hpp"
#include "shell/LevelTable.hpp"
#include "shell/LoadingScreen.hpp"
#include "shell/SceneSetup.hpp"
#include "vel/Actions.hpp"
#include "vel/Audio.hpp"
#include "vel/Director.hpp"
#include "vel/Log.hpp"
#include "vel/Store.hpp"
#include "vel/Texture.hpp"

namespace act = vel::act;

namespace {

constexpr vel::Vec2 kLevelPoints[LevelScreen::kLevels] = {
    {173, 379},  {173, 188},  {414, 377},  {601, 377},  {507, 185},  {856, 378},
    {856, 187},  {1699, 526}, {2058, 526}, {1606, 228}, {1871, 223}, {2132, 239},
    {3056, 316}, {3554, 359}, {4639, 277}, {5941, 360}, {7332, 301}};

}  // namespace

// Levels count from 1 and the table from 0, so level must lie between 1 and kLevels; level 3 reads
// entry 2, (414, 377).
vel::Vec2 LevelScreen::levelPoint(int level) {
    return kLevelPoints[level - 1];
}

vel::Scene* LevelScreen::createScene() {
    return screen::sceneWith<LevelScreen>();
}

LevelScreen* LevelScreen::create() {
    return vel::make<LevelScreen>();
}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::init() {
    if (!vel::Layer::init()) return false;
    ClothMode = 0;
    // Zero means that no level is chosen, and OpenLevels ignores it.
    WhichLevel = 0;

    screen::enter("LevelScreen", "LevelScreen", "id2");
    if (isBG_Sound) vel::Audio::instance().setBackgroundMusicVolume(0.3f);
    // The cache is emptied before the first sprite is made, so that this screen's own textures are
    // not dropped again.
    vel::TextureCache::instance().removeAllTextures();

    const float sx = layout::winScaleX();
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    // The overlay, the home button and the sky read CustomScaleX, so it has to be set before they
    // are built.
    if (isIphone5) {
        CustomScaleX = sx * 0.8f;
        CustomScaleY = sy * 1.3f;
    } else {
        CustomScaleX = sx;
        CustomScaleY = sy;
    }

    // Creating the overlay sets isLoading, and startCadence uses overlay_ at once, so this order
    // matters. removeOverlay clears both when the wait is over.
    overlay_ = LoadingScreen::create();
    addChild(overlay_, 100);
    overlay_->setScaleX(CustomScaleX);
    startCadence();

    guard_ = vel::Sprite::create("LevelBg_0.png");
    guard_->setPosition(layout::designPoint(512, 384));
    guard_->setScale(d);
    addChild(guard_, 0);
    guard_->setVisible(false);
    // The delay does nothing but count as a running action, which keeps input ignored for the
    // first 1.7 seconds.
    guard_->runAction(act::delay(1.7f));

    buildMap();

    home_ = vel::Sprite::create("common_Home.png");
    home_->setPosition(layout::designPoint(65, 700));
    home_->setScale(CustomScaleX, sy);
    addChild(home_, 30);

    const screen::MoreGames more = screen::addMoreGames(this, layout::designPoint(900, 670), 1.0f);
    moreGames_ = more.button;
    moreGamesFrames_ = more.frames;

    buildLevels();

    screen::addBottomBand(this);

    screen::listenToTouches(this);
    screen::listenToKeys(this);
    return true;
}

// Fills holder_ with the sky and, above it, the scroll view that carries the pages. buildLevels
// adds its sprites to scroll_, so this has to run first.
void LevelScreen::buildMap() {
    const float sy = layout::winScaleY();
    const float d = layout::designScale();
    const vel::Size win = layout::winSize();

    holder_ = vel::Layer::create();
    addChild(holder_, 0);
    sky_ = vel::ParticleSystem::create("Sky_star.plist");
    sky_->setPosition(layout::designPoint(512, 384));
    sky_->setScale(CustomScaleX, sy);
    holder_->addChild(sky_, 0);

    viewSize_ = holder_->getContentSize();
    scroll_ = vel::ScrollView::create(viewSize_);
    scroll_->setContentSize({kMapWidth, win.height});
    scroll_->setAnchorPoint({0.0f, 0.0f});
    scroll_->setPosition({0.0f, 0.0f});
    scroll_->setDirection(vel::ScrollView::Direction::Horizontal);
    scroll_->setTouchEnabled(true);
    holder_->addChild(scroll_, 4);

    // The page beyond the map's left edge, shown when the map bounces.
    pages_[0] = vel::Sprite::create("LevelBg_0.png");
    pages_[0]->setPosition(layout::designPoint(-850, 384));
    pages_[0]->setScale(d);
    scroll_->addChild(pages_[0], 0);
    pageOverlays_[0] = vel::Sprite::create("LevelBg_8.png");
    pageOverlays_[0]->setPosition(layout::designPoint(-850, 384));
    pageOverlays_[0]->setScale(d);
    scroll_->addChild(pageOverlays_[0], 0);

    // Pages edge to edge by their unscaled widths; their x is used as it is.
    float x = 512.0f;
    for (int i = 1; i <= 7; ++i) {
        pages_[i] = vel::Sprite::create(layout::numbered("LevelBg_%d.png", i));
        pages_[i]->setPosition({x, 384.0f * sy});
        pages_[i]->setScale(d);
        scroll_->addChild(pages_[i], 0);
        pageOverlays_[i] = vel::Sprite::create("LevelBg_8.png");
        pageOverlays_[i]->setPosition({x, 384.0f * sy});
        pageOverlays_[i]->setScale(d);
        scroll_->addChild(pageOverlays_[i], 6);
        // The step uses the width of the page just placed and drops the fraction: from 512, a
        // width of 1024.5 gives 1536.5, so the next page stands at 1536.
        x = std::trunc(x + pages_[i]->getContentSize().width);
    }

    // The map starts at its right end. With ScrollLevelPosX at 0, as the main menu leaves it, it
    // rests 3 seconds and then glides to the left end in 5. Any other value is an offset kept from
    // an earlier tap, and the map jumps there at once.
    scroll_->setContentOffset({-(kMapWidth - viewSize_.width), 0.0f}, false);
    if (ScrollLevelPosX == 0.0f) {
        runAction(
            act::sequence(act::delay(3.0f), act::call([this] {
                              scroll_->setContentOffsetInDuration({ScrollLevelPosX, 0.0f}, 5.0f);
                          })));
    } else {
        scroll_->setContentOffsetInDuration({ScrollLevelPosX, 0.0f}, 0.0f);
    }
}

void LevelScreen::buildLevels() {
    const float d = layout::designScale();
    const char* houseNames[3] = {"levelscreen_house_3.png", "levelscreen_house_1.png",
                                 "levelscreen_house_2.png"};
    const vel::Vec2 housePoints[3] = {{1875, 455}, {512, 415}, {507, 370}};
    const int houseZ[3] = {2, 1, 2};
    for (int i = 0; i < 3; ++i) {
        houses_[i] = vel::Sprite::create(houseNames[i]);
        houses_[i]->setPosition(layout::designPoint(housePoints[i].x, housePoints[i].y));
        houses_[i]->setScale(d);
        scroll_->addChild(houses_[i], houseZ[i]);
    }

    // This stands at level 15's own point and shows the picture that level 15 gets once it is
    // finished.
    level15Under_ = vel::Sprite::create("levelselect_level_1_15.png");
    level15Under_->setPosition(layout::designPoint(4639, 277));
    level15Under_->setScale(d);
    scroll_->addChild(level15Under_, 1);

    vel::Store& store = vel::Store::instance();
    for (int n = 1; n <= kLevels; ++n) {
        vel::Sprite* picture = vel::Sprite::create(layout::numbered("levelselect_level_%d.png", n));
        picture->setScale(d);
        scroll_->addChild(picture, 1);
        // Each hit box uses the picture of level 1, whatever the level, so that all tap areas have
        // the same size. The box stays invisible and only its bounds are read, by onTouchEnded.
        vel::Sprite* box = vel::Sprite::create(layout::numbered("levelselect_level_%d.png", 1));
        box->setScale(d);
        box->setVisible(false);
        scroll_->addChild(box, 15);
        // Finished levels swap to their second picture here, while the screen is built. A reset
        // therefore shows only when level select is created again.
        if (store.getBool(levelCompleteKey(n))) {
            picture->setTexture(layout::numbered("levelselect_level_1_%d.png", n));
        }
        const vel::Vec2 p = layout::designPoint(kLevelPoints[n - 1].x, kLevelPoints[n - 1].y);
        picture->setPosition(p);
        box->setPosition(p);
        pictures_[n - 1] = picture;
        hitBoxes_[n - 1] = box;
    }

    tapBurst_ = vel::ParticleSystem::create("SimpleTAskFinishStars2.plist");
    // The burst waits far outside the map, stopped, until a tap moves it onto the chosen picture
    // and restarts it.
    tapBurst_->setPosition({100000.0f, 100000.0f});
    tapBurst_->setScale(d);
    scroll_->addChild(tapBurst_, 50);
    tapBurst_->stopSystem();
}

// WhichLevel is set before the scene is created. A null scene returns false and leaves the current
// screen running, so the caller has to make it usable again.
bool LevelScreen::enterLevel(int level) {
    ClothMode = 0;
    WhichLevel = level;
    vel::Scene* scene = createLevelScene(level);
    if (!scene) return false;
    vel::Director::instance().replaceScene(scene);
    return true;
}

// Runs from the timer that a level tap or a confirmed reset starts, and takes the level from
// WhichLevel as it stands at that moment.
void LevelScreen::OpenLevels(float /*dt*/) {
    const int level = WhichLevel;
    if (level < 1 || level > kLevels) return;
    if (!enterLevel(level)) {
        // The tap switched input off for the scene that was to replace this one; since none
        // does, level select stays and must take input again.
        vel::logf(vel::LogLevel::Info, "shell", "level %d is not built yet", level);
        vel::Director::instance().getEventDispatcher().setEnabled(true);
    }
}
