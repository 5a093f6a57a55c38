// Level select entered after launch, as the main menu's play button or the panel's home button
// enters it, with helpers to bring a level's point on screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "ShellFixture.hpp"
#include "shell/LevelScreen.hpp"
#include "shell/LevelTable.hpp"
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
    // OpenLevels has run for level n: the level's own scene (the layer class level select's table
    // names for it) runs in place of level select. Only a level the shell's level table has no
    // scene for may leave level select where it was, taking input again.
    void expectLevelOpened(int n) {
        frames(1);
        static const char* const kLevelClass[] = {"",
                                                  "Phase_1",
                                                  "Phase_3",
                                                  "Phase_2",
                                                  "phase_4_plates_cleaning",
                                                  "Phase_6",
                                                  "Phase_7",
                                                  "Phase_5",
                                                  "LivingRoomCleanView",
                                                  "KitchenClean",
                                                  "DrawingRoomView",
                                                  "ToyRoomView",
                                                  "OfficeView",
                                                  "CarCleanView",
                                                  "DogCleanPlayArea",
                                                  "GardenView",
                                                  "PlayGround",
                                                  "SwimmingPool"};
        ASSERT_TRUE(n >= 1 && n <= LevelScreen::kLevels);
        vel::Scene* scene = running();
        ASSERT_NE(scene, nullptr);
        const vel::Node* layer =
            scene->getChildren().empty() ? nullptr : scene->getChildren().front();
        if (layer && layer->className() == kLevelClass[n]) {
            EXPECT_TRUE(scene->isRunning());
            EXPECT_TRUE(layer->isRunning());
            EXPECT_EQ(vel::Director::instance().getNextScene(), nullptr);
            EXPECT_TRUE(dispatchOn());
            return;
        }
        EXPECT_EQ(runningLayer<LevelScreen>(), screen) << "level " << n << " opened nothing";
        EXPECT_EQ(createLevelScene(n), nullptr)
            << "level " << n << " is built into the game but its scene did not open";
        EXPECT_TRUE(dispatchOn()) << "level select must take input again";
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
