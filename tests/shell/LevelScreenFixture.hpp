// Level select entered after launch, as the main menu's play button or the panel's home button
// enters it, with helpers to bring a level's point on screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "ShellFixture.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/LoadingScreen.hpp"

class LevelScreenFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(launch());
        frames(1);
    }

    void enter() {
        analytics_->clearCalls();
        vel::Director::instance().replaceScene(LevelScreen::createScene());
        frames(1);
        screen = runningLayer<LevelScreen>();
        ASSERT_NE(screen, nullptr);
        vel::Audio::instance().clearCalls();
    }
    // Entered, and waited until its overlay went and its input lock ended.
    void enterReady() {
        enter();
        while (isLoading || screen->guardNode()->getNumberOfRunningActions() > 0) frames(1);
        frames(1);
        vel::Audio::instance().clearCalls();
    }
    // Scrolls the map (at once) so that level n's point is on screen.
    void showOnScreen(int n) {
        const float x = LevelScreen::levelPoint(n).x;
        const float offset = std::clamp(512.0f - x, -(LevelScreen::kMapWidth - 1024.0f), 0.0f);
        screen->scrollView()->setContentOffset({offset, 0}, false);
    }
    // Where level n's point shows on screen now.
    vel::Vec2 screenPointOf(int n) const {
        return LevelScreen::levelPoint(n) + screen->scrollView()->getContentOffset();
    }
    // OpenLevels has run for level n: its scene replaced level select, or, for a level that is
    // not built into the game yet, nothing opened and level select takes input again.
    void expectLevelOpened(int n) {
        frames(1);
        const std::string notBuilt = "level " + std::to_string(n) + " is not built yet";
        if (logTexts(notBuilt).empty()) {
            EXPECT_EQ(runningLayer<LevelScreen>(), nullptr) << "level " << n << " did not open";
            EXPECT_TRUE(dispatchOn());
        } else {
            EXPECT_EQ(runningLayer<LevelScreen>(), screen);
            EXPECT_TRUE(dispatchOn()) << "level select must take input again";
        }
    }
    // Popup layers in the screen (open or left shrunk).
    int popupLayers() const {
        int count = 0;
        for (vel::Node* c : screen->getChildren()) {
            if (c->className() != "Layer" || c->getChildren().empty()) continue;
            const std::string first = c->getChildren().front()->pictureName();
            count += first == "Resetpopup.png" || first == "RateUsPopup.png";
        }
        return count;
    }

    LevelScreen* screen = nullptr;
};
