// Play scripts run from launch against the real game: every command, the exit statuses, and
// what the first launch leaves in the store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramHelpers.hpp"

namespace {

namespace fs = std::filesystem;

using apptest::contains;
using apptest::Outcome;
using apptest::Workspace;

// Each test has a workspace of its own. ws.script() runs the program on the given text, which its
// messages call play.txt, and returns the exit status with what was written to out and err. Every
// call is a separate run from launch, so the times in a script count from zero again.
class ScriptRun : public ::testing::Test {
protected:
    Workspace ws;
};

// The waits add up: the splash is checked at 0.5 s and the menu at 5 s. The exact AdCounter value
// can hold only because a run does not take the time from the machine's clock.
TEST_F(ScriptRun, FiveSecondsReachTheMainMenuWithTheFirstLaunchKeysWritten) {
    std::string script = R"(# the first launch of a fresh installation
wait 0.5
expect-scene SplashScreen
wait 4.5
expect-scene MainScreen
expect-key isGameLaunchFirstTime1 true
expect-key IsRivewDone false
expect-key AdScale 1
expect-key SECOND_AFTER_AD 60
expect-key AdCounter 1767225540
)";
    // Twenty keys are written although start-level accepts only 1 to 17.
    for (int n = 1; n <= 20; ++n)
        script += "expect-key LevelComplate_" + std::to_string(n) + " false\n";
    const Outcome r = ws.script(script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
}

TEST_F(ScriptRun, AFailedExpectationExitsOneWithLineExpectationAndWhatWasFound) {
    const Outcome r = ws.script("wait 5\n\nexpect-scene LevelScreen\nshot never.png\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err,
                         "play.txt:3: failed: expect-scene LevelScreen: the running scene "
                         "is MainScreen"))
        << r.err;
    // The script stops at the failure.
    EXPECT_FALSE(std::ifstream(ws.path("never.png")).good());

    const Outcome key = ws.script("wait 1\nexpect-key AdScale 0.5\n");
    EXPECT_EQ(key.status, 1);
    EXPECT_TRUE(contains(key.err, ":2: failed: expect-key AdScale 0.5: AdScale is 1")) << key.err;

    // A key that was not written is reported as "(not set)" and does not pass for 0.
    const Outcome unset = ws.script("expect-key NoSuchKey 0\n");
    EXPECT_EQ(unset.status, 1);
    EXPECT_TRUE(contains(unset.err, "NoSuchKey is (not set)")) << unset.err;
}

TEST_F(ScriptRun, AMalformedScriptExitsTwoBeforeAnythingRuns) {
    // The fault is on the last line, yet the shot before it must not be taken: the whole script is
    // parsed before its first command runs. Status 2 and the word "malformed" tell this apart from
    // an expectation that failed during play.
    const Outcome r = ws.script("wait 5\nshot first.png\ntap 100\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(contains(r.err, "play.txt:3: malformed: tap wants: tap X Y")) << r.err;
    EXPECT_FALSE(std::ifstream(ws.path("first.png")).good());

    // A script that cannot be read shares status 2 with a malformed one, since in both cases
    // nothing was played.
    const Outcome missing = apptest::velmora({"--script", ws.path("absent.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_TRUE(contains(missing.err, "cannot read the script")) << missing.err;

    // A folder is no script (it would read as an empty one and pass).
    const Outcome folder = apptest::velmora({"--script", ws.dir()});
    EXPECT_EQ(folder.status, 2);
    EXPECT_TRUE(contains(folder.err, "cannot read the script")) << folder.err;
}

// The menu takes touches from about 4.1 + 2 = 6.1 s, so the tap at 7 s is past that point. With a
// shorter wait the tap would be ignored and the scene check would fail.
TEST_F(ScriptRun, TapNodeOpensLevelSelectFromThePlayButton) {
    // The menu ignores touches during its first two seconds (it is up at 4.1 s).
    const Outcome r = ws.script(R"(wait 7
tap-node Mainscreen_playbtn.png
wait 2
expect-scene LevelScreen
)");
    EXPECT_EQ(r.status, 0) << r.err;
}

// Takes the button's position from one run and uses it in three others. This works because runs
// play alike and each touches at the same 7 s at which the position was printed.
TEST_F(ScriptRun, TapAtWhatFindPrintsWorksLikeTapNode) {
    const Outcome found =
        ws.script("wait 7\nfind Mainscreen_playbtn.png\nfind NoSuchPicture.png\n");
    ASSERT_EQ(found.status, 0) << found.err;
    // This pattern is 30 characters long, which is the offset used below to reach x. A change to
    // the picture or the output form has to change that number too.
    const auto at = found.out.find("find Mainscreen_playbtn.png: (");
    ASSERT_NE(at, std::string::npos) << found.out;
    EXPECT_TRUE(contains(found.out, "find NoSuchPicture.png: none")) << found.out;
    // "(x, y)" -> "x y"
    std::string point = found.out.substr(at + 30);
    // Cutting at the bracket and removing the comma turns "512, 384)" into "512 384", the form
    // that tap, down, move and up read.
    point = point.substr(0, point.find(')'));
    point.erase(std::remove(point.begin(), point.end(), ','), point.end());

    const Outcome tapped =
        ws.script("wait 7\ntap " + point + "\nwait 2\nexpect-scene LevelScreen\n");
    EXPECT_EQ(tapped.status, 0) << point << "\n" << tapped.err;

    const Outcome pressed = ws.script("wait 7\ndown " + point + "\nup " + point +
                                      "\nwait 2\nexpect-scene LevelScreen\n");
    EXPECT_EQ(pressed.status, 0) << pressed.err;

    // The main menu acts as the finger comes down; moving away and lifting elsewhere is fine.
    const Outcome slid = ws.script("wait 7\ndown " + point +
                                   "\nmove 20 20\nup 20 20\nwait 2\n"
                                   "expect-scene LevelScreen\n");
    EXPECT_EQ(slid.status, 0) << slid.err;
}

TEST_F(ScriptRun, TapNodeWithoutSuchANodeFails) {
    const Outcome none = ws.script("wait 5\ntap-node NoSuchPicture.png\n");
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(contains(none.err,
                         ":2: failed: tap-node NoSuchPicture.png: no visible node shows "
                         "NoSuchPicture.png"))
        << none.err;
    // Here the picture is on screen, but only once, so asking for the second gets a message of its
    // own that gives the number found.
    const Outcome beyond = ws.script("wait 5\ntap-node Mainscreen_playbtn.png 2\n");
    EXPECT_EQ(beyond.status, 1);
    EXPECT_TRUE(contains(beyond.err, "only 1 visible node show")) << beyond.err;
}

// A find that matches nothing prints "none" and does not fail the script, so it can look for the
// popup both before and after the back key.
TEST_F(ScriptRun, BackOpensTheQuitPopupWhoseFirstButtonAsksTheHostToQuit) {
    const Outcome r = ws.script(R"(wait 7
find QuitPopup.png
back
wait 1
find QuitPopup.png
tap-node QuitPopupBtn_1.png
wait 1
expect-call host QuitGame
)");
    EXPECT_EQ(r.status, 0) << r.err;
    // The two lines must follow each other directly. The popup's position is the middle of the
    // 1024x768 frame.
    EXPECT_TRUE(contains(r.out, "find QuitPopup.png: none\nfind QuitPopup.png: (512, 384)"))
        << r.out;
}

// For a height of 96 the expected scale is 0.875, which equals 1 - 96/768 for the 768-high frame;
// the failure call puts it back to 1. The expect-call lines stand in the order of the native
// calls, because each one searches only after the previous match.
TEST_F(ScriptRun, NativeEntryPointsReachTheGameAsTheHostCallsThem) {
    const Outcome r = ws.script(R"(wait 5
native bannerAdScaleGet 96
expect-key AdScale 0.875
expect-call native bannerAdScaleGet 96
native bannerAdScaleFaild
expect-key AdScale 1
native soundOff
expect-call audio musicVolume 0
native soundOn
expect-call audio musicVolume 0.3
)");
    EXPECT_EQ(r.status, 0) << r.err;
}

// The three sums are 1800000000, then + 100 from the relative clock command, then + 10 from the
// wait. Scripted waiting therefore moves the wall clock as well, and no time passes between
// commands that do not wait.
TEST_F(ScriptRun, ClockCommandsMoveTheWallClockTheAdCadenceReads) {
    const Outcome r = ws.script(R"(clock 1800000000
native fulladCloseAnroid
expect-key AdCounter 1800000000
expect-key AdDisplayTime 1800000000
clock +100
native fulladCloseAnroid
expect-key AdCounter 1800000100
wait 10
native fulladCloseAnroid
expect-key AdCounter 1800000110
)");
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ScriptRun, HostAnswersAreScriptedPerMethod) {
    // The splash asks the host to preload its ads at 0.1 s and again at 3.1 s.
    const Outcome present = ws.script("wait 1\nexpect-call host allLoadAd ()V\n", {"--trace"});
    EXPECT_EQ(present.status, 0) << present.err;
    // expect-call looks for its text inside a line, so "host allLoadAd ()V" would also match the
    // line ending in "-> missing". This check rules that out.
    EXPECT_FALSE(contains(present.out, "host allLoadAd ()V -> missing")) << present.out;

    // The first answer is set before the request at 0.1 s, and the second at 1 s, before the
    // request at 3.1 s. The script ends at 4 s with one request under each answer.
    const Outcome missing = ws.script(R"(host allLoadAd missing
wait 1
expect-call host allLoadAd ()V -> missing
host allLoadAd true
wait 3
expect-call host allLoadAd ()V
)",
                                      {"--trace"});
    EXPECT_EQ(missing.status, 0) << missing.err;
    EXPECT_TRUE(contains(missing.out, "host allLoadAd ()V -> missing\n")) << missing.out;
    // The newline matters: it makes this the line without an answer, which the "-> missing" line
    // cannot satisfy.
    EXPECT_TRUE(contains(missing.out, "host allLoadAd ()V\n")) << missing.out;
}

TEST_F(ScriptRun, AdAvailabilityIsScriptedPerPlacement) {
    // With "home" available the splash's banner request shows it at once.
    const Outcome r = ws.script(R"(ad home available
wait 5
expect-call admob isAvailable home -> true
expect-call admob show home
)");
    EXPECT_EQ(r.status, 0) << r.err;
    // The state is set on the first line, at time zero, so that it stands when the splash asks.
    const Outcome off = ws.script(R"(ad home unavailable
wait 5
expect-call admob isAvailable home -> false
)");
    EXPECT_EQ(off.status, 0) << off.err;
}

// Both events are already in the trace after 5 s, as expect-call searches what was recorded and
// does not wait. The host calls come at 0.1 and 3.1 s, before the menu replaces the splash, so in
// the reversed script nothing is left after the first match.
TEST_F(ScriptRun, ExpectCallMatchesInOrderAfterThePreviousMatch) {
    const Outcome ordered =
        ws.script("wait 5\nexpect-call host allLoadAd\nexpect-call scene replace MainScreen\n");
    EXPECT_EQ(ordered.status, 0) << ordered.err;
    const Outcome reversed =
        ws.script("wait 5\nexpect-call scene replace MainScreen\nexpect-call host allLoadAd\n");
    EXPECT_EQ(reversed.status, 1);
    EXPECT_TRUE(contains(reversed.err,
                         ":3: failed: expect-call host allLoadAd: no trace line since "
                         "the previous match contains it"))
        << reversed.err;
}

// The window takes a touch back when it loses focus: a tool held then is let go as at a release,
// and the looped sound it plays stops with it.
TEST_F(ScriptRun, ACancelledTouchLetsTheHeldToolGoAndStopsItsLoop) {
    // The living room up to the spray's pick and a move with it, as its example plays it.
    std::ifstream example(fs::path(VELMORA_SOURCE_DIR) / "app" / "examples" / "living_room.txt");
    std::string script;
    std::string line;
    // Copies the example up to and including this move. If that line is changed in the example,
    // the whole file is copied and the commands below run at its end, so the two must be kept in
    // step.
    while (std::getline(example, line)) {
        script += line + "\n";
        if (line == "move 858 386") break;
    }
    // The second loop line must come after the stopEffect line, so the first pick cannot satisfy
    // it: the new touch has to start the sound again, which shows that the tool was free to be
    // taken. The text leaves out the sound's id, which follows "loop" in the trace.
    script +=
        "expect-call HV_spray.mp3 loop\n"
        "cancel 858 386\n"
        "expect-call audio stopEffect\n"
        "wait 0.5\n"
        "down 611 177\n"
        "expect-call HV_spray.mp3 loop\n";
    const Outcome r = ws.script(script, {"--trace"});
    EXPECT_EQ(r.status, 0) << r.err;
}

TEST_F(ScriptRun, PrintTreeShowsEveryNodeOfTheRunningScene) {
    const Outcome r = ws.script("wait 5\nprint-tree\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // Only the top of the tree is printed on failure, as the root and its first child are expected
    // there. A "-" stands where a sprite has its picture name, and each level is indented by two
    // spaces.
    EXPECT_TRUE(contains(r.out, "Scene - at (")) << r.out.substr(0, 400);
    EXPECT_TRUE(contains(r.out, "\n  MainScreen - at (0, 0)")) << r.out.substr(0, 400);
    EXPECT_TRUE(contains(r.out, "Sprite Mainscreen_playbtn.png at (")) << r.out;
    // Each field only has to appear somewhere in the output; which node carries it is not checked.
    for (const char* field : {" world (", " scale (", " rotation ", " opacity ", " visible", " z ",
                              " tag ", " actions "}) {
        EXPECT_TRUE(contains(r.out, field)) << field;
    }
}

TEST_F(ScriptRun, StartLevelOpensTheLevelOrSaysItIsNotThereYet) {
    const Outcome r = ws.script("wait 5\nstart-level 1\nwait 1\nexpect-scene Phase_1\n");
    if (r.status != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(contains(r.err, ":2: failed: start-level 1: level 1 is not in the game yet"))
            << r.err;
    }
}

TEST_F(ScriptRun, TraceOptionPrintsTheTraceLines) {
    const Outcome r = ws.script("wait 5\n", {"--trace"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "scene run SplashScreen\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "host allLoadAd ()V\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "scene replace MainScreen\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "audio playMusic ")) << r.out;
}

// The second run sets no clock and closes no ad, so the value it finds can only come from the data
// folder that the first run wrote.
TEST_F(ScriptRun, AGivenDataFolderKeepsTheStoreBetweenRuns) {
    const std::string data = ws.path("data");
    // The launch hook leaves "AdDisplayTime" alone; an interstitial's close writes it.
    const Outcome first =
        ws.script("clock 1800000000\nnative fulladCloseAnroid\n", {"--data-dir", data});
    ASSERT_EQ(first.status, 0) << first.err;
    const Outcome again = ws.script("expect-key AdDisplayTime 1800000000\n", {"--data-dir", data});
    EXPECT_EQ(again.status, 0) << again.err;
    // Without a data folder every headless run starts from an empty store.
    const Outcome fresh = ws.script("expect-key AdDisplayTime 1800000000\n");
    EXPECT_EQ(fresh.status, 1);
    EXPECT_TRUE(contains(fresh.err, "AdDisplayTime is (not set)")) << fresh.err;
}

}  // namespace

namespace {

// The x of the first position a "find" line printed, for each find in the output.
std::vector<double> foundX(const std::string& out) {
    std::vector<double> xs;
    std::size_t at = 0;
    // The pattern is 7 characters long, so the skip lands on the first character of x and stod
    // stops at the comma. A find that printed "none" has no bracket and adds no entry.
    while ((at = out.find(".png: (", at)) != std::string::npos) {
        at += 7;
        xs.push_back(std::stod(out.substr(at)));
    }
    return xs;
}

// The first drag pulls the house to the left, the second moves the finger 600 to the right. Each
// has 2 s to come to rest before the position is read again.
TEST_F(ScriptRun, DragsScrollTheLevelMapBothWays) {
    // Level select is up at 7 s; its overlay and its intro scroll are over 8 s later.
    const Outcome r = ws.script(R"(wait 7
tap-node Mainscreen_playbtn.png
wait 9
find levelscreen_house_1.png
drag-node levelscreen_house_1.png 200 415 0.5
wait 2
find levelscreen_house_1.png
drag 100 400 700 400 0.5
wait 2
find levelscreen_house_1.png
expect-scene LevelScreen
)");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto xs = foundX(r.out);
    ASSERT_EQ(xs.size(), 3u) << r.out;
    // The limits of 100 only prove direction and a clear distance, so the exact scroll and its
    // easing can change without breaking the test.
    EXPECT_LT(xs[1], xs[0] - 100) << r.out;
    EXPECT_GT(xs[2], xs[1] + 100) << r.out;
}

// The drag of 800 to the left takes the first house off the screen. The node still counts as
// visible, so the message is about its centre and not about a missing node.
TEST_F(ScriptRun, NodesBeyondTheScreenEdgeCannotBeTouched) {
    const Outcome r = ws.script(R"(wait 7
tap-node Mainscreen_playbtn.png
wait 9
drag 900 400 100 400 0.3
wait 2
tap-node levelscreen_house_1.png
)");
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(contains(r.err, ":6: failed: tap-node levelscreen_house_1.png: its centre ("))
        << r.err;
    EXPECT_TRUE(contains(r.err, "is outside the 1024x768 frame")) << r.err;
}

}  // namespace

namespace {

// At 0.2 s the fade itself is the running scene; 1 s later the menu is. The expectation with
// "fade" has to come first: the splash already left a plain "scene replace MainScreen" line, which
// the shorter text would match. Placed second, it needs a new line written after the fade began.
TEST(ScriptFade, TheBackKeyFadeIsASceneOfItsOwnUntilItEnds) {
    Workspace ws;
    const Outcome r = ws.script(R"(wait 7
tap-node Mainscreen_playbtn.png
wait 9
back
wait 0.2
expect-scene TransitionFade
wait 1
expect-scene MainScreen
expect-call scene replace MainScreen fade
expect-call scene replace MainScreen
)");
    EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

namespace {

// Menu, level select (whose overlay closing ends the "came from the menu" state), level 1, and
// home to level select again: now the cadence asks the host about the network.
std::string backToTheMapWithNetwork(const char* answer, const std::string& afterSplash = "") {
    // The extra commands go in at 7 s, before the menu is left; when empty they leave a blank
    // line, which the parser skips. The text ends in a newline, so callers can append their
    // expectations directly.
    return std::string("host NetworkisConnected ") + answer + R"(
wait 7
)" + afterSplash +
           R"(
tap-node Mainscreen_playbtn.png
wait 4
start-level 1
wait 3
tap-node SettingItem1.png
wait 1.5
tap-node SettingItem2.png 2
wait 2
expect-scene LevelScreen
wait 4
)";
}

// The same path is played three times, changing only the network answer or the ad's state. In the
// trace, ()Z is the Java signature of a method returning a boolean and ()V of one returning
// nothing.
TEST(ScriptCadence, ABoolHostAnswerDecidesTheInterstitial) {
    Workspace ws;
    const Outcome shown = ws.script(backToTheMapWithNetwork("true") + R"(
expect-call host NetworkisConnected ()Z -> true
expect-call admob show gameover
expect-call audio musicVolume 0.3
)");
    EXPECT_EQ(shown.status, 0) << shown.err;

    const Outcome offline = ws.script(backToTheMapWithNetwork("false") + R"(
expect-call host NetworkisConnected ()Z -> false
expect-call admob show gameover
)");
    EXPECT_EQ(offline.status, 1);
    // Status 1 alone could come from any step on the way, so the message must name the missing ad.
    // The network line before it has then matched, which proves the host was asked.
    EXPECT_TRUE(contains(offline.err, "failed: expect-call admob show gameover")) << offline.err;

    // The splash's caching made "gameover" available; the script takes it away again.
    const Outcome unavailable =
        ws.script(backToTheMapWithNetwork("true", "ad gameover unavailable") + R"(
expect-call admob isAvailable gameover -> false
expect-call admob show gameover
)");
    // The network answer is true again, so only the ad's state can keep the interstitial away
    // here.
    EXPECT_EQ(unavailable.status, 1);
    EXPECT_TRUE(contains(unavailable.err, "failed: expect-call admob show gameover"))
        << unavailable.err;
}

}  // namespace
