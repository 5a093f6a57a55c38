#include "shell/AppDelegate.hpp"

#include <cstdint>
#include <memory>

#include "shell/BannerStrip.hpp"
#include "shell/Globals.hpp"
#include "shell/NativeBridge.hpp"
#include "shell/NativeHandlers.hpp"
#include "shell/SplashScreen.hpp"
#include "vel/Audio.hpp"
#include "vel/Log.hpp"
#include "vel/Store.hpp"
#include "vel/Time.hpp"

namespace {

// Owns the one application object; deleting at process exit.
std::unique_ptr<AppDelegate>& holder() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}

}  // namespace

void velmora_app_init() {
    vel::logLine(vel::LogLevel::Debug, "main", "velmora_app_init");
    // Replacing the holder's object deletes any earlier one.
    holder().reset(new AppDelegate());
    installNativeHandlers();
}

AppDelegate* AppDelegate::current() {
    return holder().get();
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    vel::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    vel::Application::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    vel::Director& director = vel::Director::instance();
    vel::Store& store = vel::Store::instance();
    NativeBridge* bridge = NativeBridge::getInstance();
    installBannerStrip();

    // 1. The surface size in pixels, before the design resolution changes the window size.
    CurscreenSize = director.getWinSize();

    // 2. The GL view.
    if (!director.getOpenGLView()) {
        director.setOpenGLView(vel::GLView::create("Velmora"));
    }

    // 3. The orientation, from the size in pixels.
    const vel::Size frame = director.getWinSize();
    const bool landscape = frame.width > frame.height;

    // 4. Frame loop.
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);

    // 5. Every launch starts without a banner.
    store.setFloat("AdScale", 1.0f);

    // 6. Spacing between interstitials.
    const int spacing = store.getInt("SECOND_AFTER_AD");
    if (spacing < 1) {
        SECOND_AFTER_AD = 60;
        store.setInt("SECOND_AFTER_AD", 60);
    } else {
        SECOND_AFTER_AD = spacing;
    }

    // 7. The spacing counts as already elapsed a moment after launch.
    const auto now = static_cast<std::int32_t>(vel::WallClock::instance().nowSeconds());
    store.setInt("AdCounter",
                 static_cast<std::int32_t>(static_cast<std::int64_t>(now) - SECOND_AFTER_AD));

    // 8. First launch on this installation.
    if (!bridge->GetUserDefaultBool("isGameLaunchFirstTime1")) {
        store.setBool("isGameLaunchFirstTime1", true);
        store.setBool("IsRivewDone", false);
        for (int n = 1; n <= 20; ++n) store.setBool(levelCompleteKey(n), false);
    }
    // What the launch stored reaches the file in one flush, before the first scene: one write
    // instead of one a value (25 on a first launch). A crash before it leaves the store of the
    // last run, and the next launch writes the same values again: so a first launch's store,
    // which holds nothing else, need not wait for the disk.
    store.flush(vel::Store::IfLost::Remade);

    // 9. The design frame.
    if (vel::GLView* view = director.getOpenGLView()) {
        if (landscape) {
            view->setDesignResolutionSize(1024.0f, 768.0f, vel::ResolutionPolicy::ExactFit);
        } else {
            view->setDesignResolutionSize(768.0f, 1024.0f, vel::ResolutionPolicy::ExactFit);
        }
    }

    // 10. Screen-size globals.
    isIphone5 = true;
    if (landscape) {
        I5_Width = 44;
    } else {
        I5_Height = 44;
    }

    // 11. The first scene.
    director.runWithScene(SplashScreen::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    vel::Director::instance().stopAnimation();
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    vel::Audio::instance().setEffectsVolume(0.0f);
}

void AppDelegate::applicationWillEnterForeground() {
    vel::Director::instance().startAnimation();
    if (isBG_Sound) {
        vel::Audio::instance().setBackgroundMusicVolume(0.3f);
        vel::Audio::instance().setEffectsVolume(1.0f);
    }
}
