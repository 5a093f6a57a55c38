// The JNI form of the host against a real JVM started in this process. The Java host class
// (tests/platform/java) loads "velmora" with System.loadLibrary; this program carries the library
// statically, so the JVM finds it through JNI_OnLoad_velmora and resolves the host class's native
// methods among this program's exported symbols.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Host.hpp"
#include "platform/InitEntry.hpp"
#include "platform/Jni.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "vel/Director.hpp"

namespace {

// Counts runs of the init entry. It is process-wide because the library is loaded once for all
// tests, not once per test.
int g_initCalls = 0;

}  // namespace

// The library's init entry, as the shell defines it.
void velmora_app_init() {
    ++g_initCalls;
}

// The JVM calls this while startJvm loads the host class, so the platform layer holds the JVM
// before the first test body runs.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_velmora(JavaVM* vm, void* /*reserved*/) {
    plat::onJniLoad(vm);
    return JNI_VERSION_1_8;  // the least a statically linked library may answer
}

namespace {

constexpr const char* kBare = "com/velmora/game/BareActivity";
constexpr const char* kShareSig = "(Ljava/lang/String;)V";

// Starts the JVM on the first call and hands the same environment to each later one, since the
// static is initialised once per process. A JNIEnv belongs to the thread it was made for, so the
// result may be used only on the thread that made the first call, which here is the test thread.
JNIEnv* startJvm() {
    static JNIEnv* env = [] {
        // The options keep raw pointers into this string, so it has to stay alive until
        // JNI_CreateJavaVM has returned.
        std::string classPath = std::string("-Djava.class.path=") + VELMORA_JVM_CLASSES;
        // The check option makes the JVM verify the JNI calls made by the host and by these tests.
        // The casts are needed because optionString is a plain char*.
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = sizeof options / sizeof options[0];
        args.options = options;
        // An option the JVM does not know makes the start fail instead of being dropped silently.
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* vm = nullptr;
        JNIEnv* e = nullptr;
        if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&e), &args) != JNI_OK) return e;
        // Loading the host class runs its System.loadLibrary("velmora"), and so JNI_OnLoad.
        jclass cls = e->FindClass(plat::kHostActivityClassPath);
        if (!cls) {
            // The exception is printed and cleared because most JNI calls are not allowed while
            // one is pending. The environment is still returned, and SetUp then fails on its own
            // class lookup.
            e->ExceptionDescribe();
            e->ExceptionClear();
        } else {
            e->DeleteLocalRef(cls);
        }
        return e;
    }();
    return env;
}

// Gives each test an empty director, a local reference to the host class and access to its static
// fields, through which the tests feed answers to the Java side and read back what it received.
class JvmHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        env = startJvm();
        ASSERT_NE(env, nullptr) << "the JVM did not start";
        vel::Director::instance().reset();
        cls = env->FindClass(plat::kHostActivityClassPath);
        ASSERT_NE(cls, nullptr);
        // All tests share one JVM, so Java statics keep their values from one test to the next.
        // The flags are put back here; the counters are set by the tests that read them.
        setBool("networkConnected", false);
        setBool("appLovinShown", false);
        setBool("allLoadAdThrows", false);
    }

    void TearDown() override {
        // TearDown also runs after an assertion in SetUp has failed, when cls can still be null.
        if (cls) env->DeleteLocalRef(cls);
        // Handlers installed by a test capture its local variables by reference, so they must not
        // stay installed once the test body has ended.
        plat::setNativeEntryPoints({});
        vel::Director::instance().reset();
    }

    // The "Z" descriptor is part of the lookup, so the field has to be a static boolean of the
    // host class. getInt and setInt need a static int in the same way.
    void setBool(const char* field, bool value) {
        env->SetStaticBooleanField(cls, env->GetStaticFieldID(cls, field, "Z"),
                                   value ? JNI_TRUE : JNI_FALSE);
    }
    int getInt(const char* field) {
        return env->GetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"));
    }
    void setInt(const char* field, int value) {
        env->SetStaticIntField(cls, env->GetStaticFieldID(cls, field, "I"), value);
    }
    // A static String field of the host class in UTF-16; nullopt when it is null.
    std::optional<std::u16string> getString(const char* field) {
        auto s = static_cast<jstring>(env->GetStaticObjectField(
            cls, env->GetStaticFieldID(cls, field, "Ljava/lang/String;")));
        if (!s) return std::nullopt;
        // GetStringLength counts UTF-16 units, not characters: an emoji outside the basic plane
        // counts as two. The region call copies the units into the buffer, so only the local
        // reference has to be released.
        std::u16string out(static_cast<std::size_t>(env->GetStringLength(s)), u'\0');
        env->GetStringRegion(s, 0, static_cast<jsize>(out.size()),
                             reinterpret_cast<jchar*>(out.data()));
        env->DeleteLocalRef(s);
        return out;
    }

    JNIEnv* env = nullptr;
    jclass cls = nullptr;
};

TEST_F(JvmHostTest, LoadingTheLibraryInstallsTheJniHostAndCallsTheInitEntry) {
    // SetUp calls startJvm for each test, yet the count stays at one because the JVM and the
    // library are loaded a single time.
    EXPECT_EQ(g_initCalls, 1);
    EXPECT_NE(plat::javaVM(), nullptr);
    EXPECT_NE(dynamic_cast<plat::JniHost*>(&plat::host()), nullptr);
}

TEST_F(JvmHostTest, BoolMethodsReturnTheHostsAnswer) {
    plat::Host& host = plat::host();
    // The two methods are given opposite answers in both rounds, so a fixed result or a mix-up of
    // the two methods would fail at least one check.
    for (bool answer : {true, false}) {
        setBool("networkConnected", answer);
        setBool("appLovinShown", !answer);
        EXPECT_EQ(host.callStaticBool(plat::kHostActivityClassPath, "NetworkisConnected", "()Z"),
                  answer);
        EXPECT_EQ(host.callStaticBool(plat::kHostActivityClassPath, "displayAppLovinFullAd", "()Z"),
                  !answer);
    }
}

TEST_F(JvmHostTest, VoidMethodsAreCalledWithTheirArguments) {
    plat::Host& host = plat::host();
    setInt("allLoadAdCalls", 0);
    EXPECT_TRUE(host.callStaticVoid(plat::kHostActivityClassPath, "allLoadAd", "()V"));
    EXPECT_EQ(getInt("allLoadAdCalls"), 1);

    // Starting at -1 tells a delivered 0 apart from a call that never reached the method.
    setInt("quitCode", -1);
    EXPECT_TRUE(host.callStaticVoidInt(plat::kHostActivityClassPath, "QuitGame", "(I)V", 0));
    EXPECT_EQ(getInt("quitCode"), 0);
}

TEST_F(JvmHostTest, ShareGameLinkReceivesTheTextAsANewJavaString) {
    struct Case {
        std::string utf8;
        std::u16string java;
    };
    // Invalid input gives one U+FFFD per rejected byte: C0 AF gives two, and ED A0 80, an encoded
    // surrogate, gives three. The literal is split because b and c are hex digits and would
    // otherwise be read as part of the escape before them. The last case passes its length of 6 to
    // keep the NUL, and the emoji becomes two UTF-16 units.
    const Case cases[] = {
        {"https://play.example/velmora", u"https://play.example/velmora"},
        {"", u""},
        {"Caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x98\x80", u"Caf\u00E9 \u2713 \U0001F600"},
        // Bytes that are not UTF-8 become U+FFFD instead of reaching the JVM as they are.
        {"a\xFF"
         "b\xC0\xAF"
         "c\xED\xA0\x80",
         u"a\uFFFDb\uFFFD\uFFFDc\uFFFD\uFFFD\uFFFD"},
        {std::string("nul\0in", 6), std::u16string(u"nul\0in", 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_TRUE(plat::host().callStaticVoidString(plat::kHostActivityClassPath, "ShareGameLink",
                                                      kShareSig, c.utf8));
        EXPECT_EQ(getString("sharedText"), c.java);
    }
}

TEST_F(JvmHostTest, FailedLookupsAreSkippedAndLeaveNoPendingException) {
    struct Case {
        const char* classPath;
        const char* method;
        const char* signature;
    };
    const Case cases[] = {
        {kBare, "NetworkisConnected", "()Z"},  // the host lacks the method
        {kBare, "displayAppLovinFullAd", "()Z"},
        {plat::kHostActivityClassPath, "NetworkisConnected", "()V"},  // other signature
        {plat::kHostActivityClassPath, "noSuchMethod", "()Z"},
        {"com/velmora/game/NoSuchActivity", "NetworkisConnected", "()Z"},  // no such class
    };
    plat::Host& host = plat::host();
    setBool("networkConnected", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.method + c.signature);
        // An empty optional means the call could not be made, which callers can tell apart from a
        // host that answered false.
        EXPECT_EQ(host.callStaticBool(c.classPath, c.method, c.signature), std::nullopt);
        EXPECT_FALSE(host.callStaticVoid(c.classPath, c.method, c.signature));
        // A failed JNI lookup raises a Java exception such as NoSuchMethodError. Left pending, it
        // would break the next JNI call on this thread, so it is checked after each case.
        EXPECT_FALSE(env->ExceptionCheck());
    }
    EXPECT_FALSE(host.callStaticVoidInt(kBare, "QuitGame", "(I)V", 0));
    EXPECT_FALSE(host.callStaticVoidString(kBare, "ShareGameLink", kShareSig, "x"));
    EXPECT_FALSE(env->ExceptionCheck());
    // The bare host's one method is still found.
    EXPECT_TRUE(host.callStaticVoid(kBare, "allLoadAd", "()V"));
}

TEST_F(JvmHostTest, AnExceptionThrownByTheHostIsCleared) {
    setBool("allLoadAdThrows", true);
    // The result is true although the method throws: it says that the method was found and called,
    // not that it finished normally.
    EXPECT_TRUE(plat::host().callStaticVoid(plat::kHostActivityClassPath, "allLoadAd", "()V"));
    EXPECT_FALSE(env->ExceptionCheck());
}

TEST_F(JvmHostTest, CallsFromAThreadTheJvmDoesNotKnowAttachIt) {
    setBool("networkConnected", true);
    std::optional<bool> answer;
    // A JNIEnv is valid on one thread only, so the host cannot reuse the test thread's here and
    // has to get one for the new thread. The join comes before the read of answer, which therefore
    // needs no lock.
    std::thread other([&] {
        answer =
            plat::host().callStaticBool(plat::kHostActivityClassPath, "NetworkisConnected", "()Z");
    });
    other.join();
    EXPECT_EQ(answer, true);
}

// One Java method calls all the natives from a Java thread. The notification handlers are held
// back until the director runs a frame, while applovinIdSet has to answer at once because Java
// waits for its string.
TEST_F(JvmHostTest, EveryNativeMethodReachesItsHandlerAfterOneEngineFrame) {
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    float banner = -1;
    // Records the thread as well as the name, so that the end of the test can prove where each
    // handler ran.
    auto note = [&](const char* what) {
        ran.push_back(what);
        threads.push_back(std::this_thread::get_id());
    };
    plat::NativeEntryPoints h;
    h.bannerAdScaleGet = [&](float px) {
        banner = px;
        note("bannerAdScaleGet");
    };
    h.bannerAdScaleFaild = [&] { note("bannerAdScaleFaild"); };
    h.bannerAdNotShow = [&] { note("bannerAdNotShow"); };
    // This handler does not call note: it runs during the Java call, so an entry from it would
    // break the check that nothing has run before the frame.
    h.applovinIdSet = [] { return std::string("sdk_key_from_the_build_0123"); };
    h.rewardAdShowDone = [&] { note("rewardAdShowDone"); };
    h.rewardAdShowFailed = [&] { note("rewardAdShowFailed"); };
    h.fulladCloseAnroid = [&] { note("fulladCloseAnroid"); };
    h.soundOn = [&] { note("soundOn"); };
    h.soundOff = [&] { note("soundOff"); };
    plat::setNativeEntryPoints(std::move(h));

    jmethodID call =
        env->GetStaticMethodID(cls, "callEveryNativeOnAJavaThread", "(F)Ljava/lang/String;");
    ASSERT_NE(call, nullptr);
    auto key = static_cast<jstring>(env->CallStaticObjectMethod(cls, call, jfloat{90.0f}));
    ASSERT_FALSE(env->ExceptionCheck());
    // The Java side reports trouble on its own thread through this field, since an exception there
    // would not become pending on this one.
    EXPECT_EQ(getString("hostThreadError"), std::nullopt);

    ASSERT_NE(key, nullptr);
    // The characters are a buffer obtained from the JVM and have to be given back before the
    // reference to the string is dropped.
    const char* chars = env->GetStringUTFChars(key, nullptr);
    EXPECT_STREQ(chars, "sdk_key_from_the_build_0123");
    env->ReleaseStringUTFChars(key, chars);
    env->DeleteLocalRef(key);

    EXPECT_TRUE(ran.empty()) << "the handlers must wait for the engine thread";
    // A single frame must run all the waiting handlers, in the order in which Java made the calls.
    vel::Director::instance().mainLoop();
    EXPECT_EQ(ran,
              (std::vector<std::string>{"bannerAdScaleGet", "bannerAdScaleFaild", "bannerAdNotShow",
                                        "rewardAdShowDone", "rewardAdShowFailed",
                                        "fulladCloseAnroid", "soundOn", "soundOff"}));
    EXPECT_EQ(banner, 90.0f);
    // The test thread drives mainLoop and so plays the engine thread; a handler run directly on
    // the Java thread would show another id.
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
}

// No handler is installed here, so the native method has to fall back to plat::applovinSdkKey().
TEST_F(JvmHostTest, ApplovinIdSetWithoutAHandlerHandsOutTheBuildSetting) {
    jmethodID id = env->GetStaticMethodID(cls, "applovinIdSet", "()Ljava/lang/String;");
    ASSERT_NE(id, nullptr);
    auto key = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(key, nullptr);
    const char* chars = env->GetStringUTFChars(key, nullptr);
    EXPECT_EQ(std::string(chars), plat::applovinSdkKey());
    env->ReleaseStringUTFChars(key, chars);
    env->DeleteLocalRef(key);
}

}  // namespace
