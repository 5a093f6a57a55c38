// Frame animations, progress timers and labels.
#include "GraphicsFixture.hpp"

namespace veltest {
namespace {

using namespace vel;

// Starts each test with a running scene and three picture names listed with their sizes. The
// widths 10, 20 and 30 differ, so a node's content size tells which picture it shows.
class MovingPicturesTest : public GraphicsTest {
protected:
    Scene* scene = nullptr;
    void SetUp() override {
        // The base goes first because it makes the assets folder that writeText() writes to.
        GraphicsTest::SetUp();
        writeText("placeholder-sizes.txt", "f1.png 10 10\nf2.png 20 10\nf3.png 30 10\n");
        scene = Scene::create();
        run(scene);
    }
};

TEST_F(MovingPicturesTest, AnimationShowsEachFrameForItsDelay) {
    Sprite* s = Sprite::create("f1.png");
    scene->addChild(s);
    Animation anim;
    anim.frames = {"f1.png", "f2.png", "f3.png"};
    anim.delayPerUnit = 0.1f;  // 6 frames of the engine each
    s->runAction(act::animate(anim));
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        frame();
        // seen[i] is taken after i + 1 frames: seen[4] at 5/60 s is still the first picture,
        // seen[5] at 6/60 = 0.1 s is the second, and seen[11] at 12/60 = 0.2 s is the third.
        seen.push_back(s->pictureName());
    }
    // Each engine frame advances it 1/60 s: frame 2 after 0.1 s, frame 3 after 0.2 s; then it
    // stays on the last one.
    EXPECT_EQ(seen[0], "f1.png");
    EXPECT_EQ(seen[4], "f1.png");
    EXPECT_EQ(seen[5], "f2.png");
    EXPECT_EQ(seen[10], "f2.png");
    EXPECT_EQ(seen[11], "f3.png");
    EXPECT_EQ(seen[19], "f3.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 10));  // the size follows the frame
    // Three delays of 0.1 s end after 18 frames, so by the 20th the action has been taken off the
    // sprite.
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
}

TEST_F(MovingPicturesTest, ForeverAnimationLoopsAndStoppingKeepsTheFrame) {
    Sprite* s = Sprite::create("f1.png");
    scene->addChild(s);
    s->runAction(act::repeatForever(act::animate(Animation::fromFormat("f%d.png", 1, 2, 0.1f))));
    frame(13);  // 13/60 s: the second loop's first frame
    EXPECT_EQ(s->pictureName(), "f1.png");
    // 19 frames in all: one loop takes 12, and the other 7 are past the 6 that the first picture
    // lasts.
    frame(6);
    EXPECT_EQ(s->pictureName(), "f2.png");
    s->stopAllActions();
    // Had the action kept running, it would now be at frame 39, 3 frames into a loop, and show
    // f1.png again.
    frame(20);
    EXPECT_EQ(s->pictureName(), "f2.png");
    EXPECT_EQ(s->getContentSize(), Size(20, 10));
}

TEST_F(MovingPicturesTest, ProgressPercentagesAndActions) {
    ProgressTimer* bar =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(20, 100, {255, 0, 0, 255})));
    bar->setType(ProgressTimer::Type::Bar);
    bar->setMidpoint({1, 0});
    // Only the height follows the percentage, growing from the midpoint's y of 0, the bottom edge.
    // The width stays whole.
    bar->setBarChangeRate({0, 1});
    bar->setPosition(100, 100);  // covers y 50..150
    scene->addChild(bar);
    // Values outside 0 to 100 are clamped: -5 reads back as 0 and 130 as 100.
    for (auto [in, out] : {std::pair{-5.0f, 0.0f}, {42.5f, 42.5f}, {130.0f, 100.0f}}) {
        bar->setPercentage(in);
        EXPECT_EQ(bar->getPercentage(), out);
    }
    // 30 % of a height of 100 starting at y = 50 ends at y = 80, so the probes at 78 and 82 lie
    // close on either side of the edge.
    bar->setPercentage(30);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 100, 55).r, 255);  // filled from the bottom
    EXPECT_EQ(at(fb, 100, 78).r, 255);
    EXPECT_EQ(at(fb, 100, 82).r, 0);  // above 30 % nothing
    EXPECT_EQ(at(fb, 100, 140).r, 0);

    // Starts from the present 30, so half of the 60 frames give 30 + (80 - 30) / 2 = 55.
    bar->runAction(act::progressTo(1.0f, 80));
    frame(30);  // half way
    EXPECT_NEAR(bar->getPercentage(), 55.0f, 0.01f);
    frame(30);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 80.0f);
    // Starts from the given 10, not from the 80 the bar stands at; 15 of its 30 frames make 15.
    bar->runAction(act::progressFromTo(0.5f, 10, 20));
    frame(15);
    EXPECT_NEAR(bar->getPercentage(), 15.0f, 0.01f);
    frame(15);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 20.0f);
}

TEST_F(MovingPicturesTest, RadialTimerSweepsClockwiseFromTwelve) {
    ProgressTimer* dial =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 100, {0, 0, 255, 255})));
    // The dial covers 250 to 350 both ways, so each probe below lies well inside one quarter of
    // it.
    dial->setPosition(300, 300);
    scene->addChild(dial);
    dial->setPercentage(25);  // the upper-right quarter
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 320, 330).b, 255);
    EXPECT_EQ(at(fb, 280, 330).b, 0);
    EXPECT_EQ(at(fb, 320, 270).b, 0);
    // Three quarters clockwise leave only the upper left unfilled, where (280, 330) lies.
    dial->setPercentage(75);
    Renderer::instance().renderFrame(scene, fb);
    EXPECT_EQ(at(fb, 280, 270).b, 255);
    EXPECT_EQ(at(fb, 280, 330).b, 0);
}

TEST_F(MovingPicturesTest, LabelRendersTextWithFallbackFont) {
    // The assets folder holds no such font file, so the fallback font is measured, and the checks
    // set lower bounds instead of exact sizes.
    Label* label = Label::createWithTTF("00", "fonts/arial.ttf", 25);
    ASSERT_NE(label, nullptr);
    label->setTextColor({255, 0, 0, 255});
    const Size one = label->getContentSize();
    EXPECT_GT(one.width, 10);
    EXPECT_GT(one.height, 15);
    label->setString("0000");
    EXPECT_GT(label->getContentSize().width, one.width * 1.5f);
    label->setPosition(200, 200);
    scene->addChild(label);
    FrameBuffer fb(1024, 768);
    Renderer::instance().renderFrame(scene, fb);
    int red = 0;
    // Searches a box of 100 x 40 around the label's position and counts strongly red pixels,
    // leaving out the faint edges of the glyphs.
    for (int y = 180; y < 220; ++y)
        for (int x = 150; x < 250; ++x) red += at(fb, x, y).r > 128;
    EXPECT_GT(red, 30);
    // A fixed box aligns the text inside it.
    Label* boxed = Label::createWithTTF("x", "fonts/arial.ttf", 20, {100, 50}, TextHAlign::Right,
                                        TextVAlign::Bottom);
    // The given box is the content size whatever the text measures, while an empty text without a
    // box measures zero.
    EXPECT_EQ(boxed->getContentSize(), Size(100, 50));
    Label* empty = Label::createWithTTF("", "none.ttf", 20);
    EXPECT_EQ(empty->getContentSize(), Size());
}

TEST_F(MovingPicturesTest, LabelBlinksLikeAnyNode) {
    Label* colon = Label::createWithTTF(":", "fonts/arial.ttf", 25);
    scene->addChild(colon);
    colon->runAction(act::repeatForever(act::blink(1.0f, 1)));
    bool hidden = false;
    // The one blink lasts 60 frames. When in that second the label is hidden is left open, so
    // visibility is sampled after each frame.
    for (int i = 0; i < 60; ++i) {
        frame();
        hidden = hidden || !colon->isVisible();
    }
    EXPECT_TRUE(hidden);
}

}  // namespace
}  // namespace veltest
