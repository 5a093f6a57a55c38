#include <optional>
#include <string>
#include <vector>

#include "Fixture.hpp"
#include "platform/ScriptedHost.hpp"
#include "vel/Application.hpp"

using plat::HostAnswer;
using plat::kHostActivityClassPath;

namespace {

class ScriptedHostTest : public PlatformTest {};

TEST_F(ScriptedHostTest, EveryMethodIsMissingByDefault) {
    plat::ScriptedHost host;
    // No value, rather than false: the caller can tell "there is no such method" from "the method
    // said no".
    EXPECT_EQ(host.callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"),
              std::nullopt);
    EXPECT_FALSE(host.callStaticVoid(kHostActivityClassPath, "allLoadAd", "()V"));
    EXPECT_FALSE(host.callStaticVoidInt(kHostActivityClassPath, "QuitGame", "(I)V", 0));
    EXPECT_FALSE(host.callStaticVoidString(kHostActivityClassPath, "ShareGameLink",
                                           "(Ljava/lang/String;)V", "x"));
    // A line gives the name, the signature, the argument if the method takes one, and then the
    // outcome. The 0 passed to QuitGame is printed, so it is not mistaken for no argument.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{
                                "host NetworkisConnected ()Z -> missing",
                                "host allLoadAd ()V -> missing",
                                "host QuitGame (I)V 0 -> missing",
                                "host ShareGameLink (Ljava/lang/String;)V x -> missing",
                            }));
}

TEST_F(ScriptedHostTest, TheInstalledDefaultHostHasNothing) {
    EXPECT_EQ(plat::host().callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"),
              std::nullopt);
}

// Ties a scripted answer to both things it decides: what the caller gets back and how the trace
// line ends.
struct BoolCase {
    HostAnswer answer;
    std::optional<bool> result;
    const char* line;
};

TEST_F(ScriptedHostTest, BoolMethodsAnswerAsScripted) {
    const BoolCase cases[] = {
        {HostAnswer::True, true, "host displayAppLovinFullAd ()Z -> true"},
        {HostAnswer::False, false, "host displayAppLovinFullAd ()Z -> false"},
        {HostAnswer::Missing, std::nullopt, "host displayAppLovinFullAd ()Z -> missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(plat::toString(c.answer));
        // The trace is shared and outlives the host of each round, so without this the second
        // round would find two lines instead of one.
        plat::Trace::instance().clear();
        plat::ScriptedHost host;
        host.setAnswer("displayAppLovinFullAd", c.answer);
        EXPECT_EQ(host.callStaticBool(kHostActivityClassPath, "displayAppLovinFullAd", "()Z"),
                  c.result);
        EXPECT_EQ(traceLines(), std::vector<std::string>{c.line});
    }
}

TEST_F(ScriptedHostTest, VoidMethodsArePresentUnlessMissing) {
    plat::ScriptedHost host;
    // For a void method False does not mean failure. Any answer but Missing says the method
    // exists, and the call returns true.
    host.setAnswer("allLoadAd", HostAnswer::False);
    EXPECT_TRUE(host.callStaticVoid(kHostActivityClassPath, "allLoadAd", "()V"));
    host.setAnswer("allLoadAd", HostAnswer::True);
    EXPECT_TRUE(host.callStaticVoid(kHostActivityClassPath, "allLoadAd", "()V"));
    host.setAnswer("allLoadAd", HostAnswer::Missing);
    EXPECT_FALSE(host.callStaticVoid(kHostActivityClassPath, "allLoadAd", "()V"));
    // A void call that was found has no "->" part, as there is no result to show.
    EXPECT_EQ(traceLines(), (std::vector<std::string>{"host allLoadAd ()V", "host allLoadAd ()V",
                                                      "host allLoadAd ()V -> missing"}));
}

TEST_F(ScriptedHostTest, RecordsEveryCallWithItsArgument) {
    plat::ScriptedHost host;
    host.setAnswer("QuitGame", HostAnswer::True);
    host.setAnswer("ShareGameLink", HostAnswer::True);
    host.callStaticVoidInt(kHostActivityClassPath, "QuitGame", "(I)V", 0);
    host.callStaticVoidString(kHostActivityClassPath, "ShareGameLink", "(Ljava/lang/String;)V",
                              "Play \"this\" now");
    host.callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z");

    // The number is recorded as the text "0", and a call without an argument gets an empty text.
    // The last call was never given an answer; it is recorded all the same, with both of its
    // closing flags false.
    const std::vector<plat::HostCall> expected = {
        {kHostActivityClassPath, "QuitGame", "(I)V", "0", true, true},
        {kHostActivityClassPath, "ShareGameLink", "(Ljava/lang/String;)V", "Play \"this\" now",
         true, true},
        {kHostActivityClassPath, "NetworkisConnected", "()Z", "", false, false},
    };
    EXPECT_EQ(host.calls(), expected);
    // In the trace an argument with spaces or quotes is wrapped in quotes and its inner quotes are
    // escaped, while calls() above keeps the plain text.
    EXPECT_EQ(traceLines()[1],
              "host ShareGameLink (Ljava/lang/String;)V \"Play \\\"this\\\" now\"");
    host.clearCalls();
    EXPECT_TRUE(host.calls().empty());
}

TEST_F(ScriptedHostTest, LookupFailsOnAnotherClassOrADifferentSignature) {
    plat::ScriptedHost host;
    host.setAnswer("NetworkisConnected", HostAnswer::True);
    host.setAnswer("QuitGame", HostAnswer::True);
    host.setAnswer("somethingElse", HostAnswer::True);
    // The answer was set for this name, but the class path differs, so the method is not found.
    // The trace then puts the class before the name, which it leaves out for the host activity.
    EXPECT_EQ(host.callStaticBool("org/other/Activity", "NetworkisConnected", "()Z"), std::nullopt);
    // QuitGame is declared with "(I)V", so asking for it with "()V" fails even though it has an
    // answer.
    EXPECT_FALSE(host.callStaticVoid(kHostActivityClassPath, "QuitGame", "()V"));
    // A method the host activity does not declare is looked up by name only.
    EXPECT_EQ(host.callStaticBool(kHostActivityClassPath, "somethingElse", "()Z"), true);
    EXPECT_EQ(traceLines()[0], "host org/other/Activity.NetworkisConnected ()Z -> missing");
    EXPECT_EQ(traceLines()[1], "host QuitGame ()V -> missing");
}

TEST_F(ScriptedHostTest, HandlersRunOnlyForFoundCalls) {
    plat::ScriptedHost host;
    std::vector<std::string> seen;
    // A handler alone does not make a method exist. The first call finds it missing and must not
    // reach the handler; only after an answer is set does the second call, "after", get there.
    host.setHandler("ShareGameLink", [&](const plat::HostCall& c) { seen.push_back(c.argument); });
    host.callStaticVoidString(kHostActivityClassPath, "ShareGameLink", "(Ljava/lang/String;)V",
                              "before");
    host.setAnswer("ShareGameLink", HostAnswer::True);
    host.callStaticVoidString(kHostActivityClassPath, "ShareGameLink", "(Ljava/lang/String;)V",
                              "after");
    EXPECT_EQ(seen, std::vector<std::string>{"after"});
}

TEST_F(ScriptedHostTest, DesktopPresetHasNoNetworkAndQuitsThroughTheHandler) {
    std::vector<int> quits;
    // The quit code goes to this function, so nothing here ends the process and the test can read
    // the code.
    auto host = plat::makeDesktopHost([&](int code) { quits.push_back(code); });
    // The preset has this method and answers no, where the empty host would give no value at all.
    EXPECT_EQ(host->callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"), false);
    EXPECT_EQ(host->callStaticBool(kHostActivityClassPath, "displayAppLovinFullAd", "()Z"), false);
    EXPECT_TRUE(host->callStaticVoid(kHostActivityClassPath, "allLoadAd", "()V"));
    EXPECT_TRUE(host->callStaticVoidString(kHostActivityClassPath, "ShareGameLink",
                                           "(Ljava/lang/String;)V", "link"));
    // None of the four calls so far may reach the quit handler; it belongs to QuitGame alone.
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(host->callStaticVoidInt(kHostActivityClassPath, "QuitGame", "(I)V", 0));
    EXPECT_EQ(quits, std::vector<int>{0});

    // A script can still change an answer.
    host->setAnswer("NetworkisConnected", HostAnswer::True);
    EXPECT_EQ(host->callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"), true);
}

TEST_F(ScriptedHostTest, SetHostSwapsAndNullRestoresTheEmptyHost) {
    auto scripted = std::make_unique<plat::ScriptedHost>();
    scripted->setAnswer("NetworkisConnected", HostAnswer::True);
    // Ownership passes to the platform layer, so the test sets the answer before the move.
    plat::setHost(std::move(scripted));
    EXPECT_EQ(plat::host().callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"),
              true);
    // setHost() hands back the host it replaces, and the caller now owns it. Passing null installs
    // an empty host, so plat::host() can still be called afterwards.
    auto previous = plat::setHost(nullptr);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(plat::host().callStaticBool(kHostActivityClassPath, "NetworkisConnected", "()Z"),
              std::nullopt);
}

TEST_F(ScriptedHostTest, ParsesScriptAnswers) {
    EXPECT_EQ(plat::parseHostAnswer("true"), HostAnswer::True);
    EXPECT_EQ(plat::parseHostAnswer("false"), HostAnswer::False);
    EXPECT_EQ(plat::parseHostAnswer("missing"), HostAnswer::Missing);
    // Only the exact lower-case words count. Anything else gives no value rather than Missing, so
    // a mistyped script word can be told from a real "missing".
    EXPECT_EQ(plat::parseHostAnswer("True"), std::nullopt);
    EXPECT_EQ(plat::parseHostAnswer(""), std::nullopt);
}

TEST_F(ScriptedHostTest, DesktopUrlOpenerTracesInsteadOfOpening) {
    plat::installDesktopUrlOpener();
    EXPECT_TRUE(vel::Application::openURL("https://example.com/privacy policy"));
    // The fixture's resetAll() makes no call for the URL handler, so the test takes it out itself.
    vel::Application::setUrlHandler({});
    // The address contains a space, so the trace puts it in quotes.
    EXPECT_EQ(traceLines(),
              std::vector<std::string>{"url open \"https://example.com/privacy policy\""});
}

}  // namespace
