// The library's exports for the host: JNI_OnLoad and the native methods of the host activity
// class. Each native forwards to callNative, which hands it over to the engine thread (all but
// applovinIdSet, which answers at once).
#include <jni.h>

#include <exception>
#include <string>

#include "platform/Jni.hpp"
#include "platform/NativeEntryPoints.hpp"
#include "vel/Log.hpp"

// The host activity class path (kHostActivityClassPath) in the form JNI symbol names spell it.
#define VELMORA_JNI_CLASS com_velmora_game_AppActivity
#define VELMORA_JNI_STR2(x) #x
#define VELMORA_JNI_STR(x) VELMORA_JNI_STR2(x)
#define VELMORA_JNI_JOIN2(cls, method) Java_##cls##_##method
#define VELMORA_JNI_JOIN(cls, method) VELMORA_JNI_JOIN2(cls, method)
#define VELMORA_JNI(method) VELMORA_JNI_JOIN(VELMORA_JNI_CLASS, method)

namespace {

// True when `mangled` is `path` with '/' spelt '_' (a path holding '_' would need JNI's "_1").
constexpr bool spellsClassPath(const char* path, const char* mangled) {
    for (; *path != '\0'; ++path, ++mangled) {
        if (*path == '_') return false;
        const char expected = *path == '/' ? '_' : *path;
        if (*mangled != expected) return false;
    }
    return *mangled == '\0';
}

// Calls a native entry point; nothing thrown may cross into the JVM.
std::string forward(const char* name, float arg = 0.0f) noexcept {
    try {
        return plat::callNative(name, arg).value_or("");
    } catch (const std::exception& e) {
        vel::logf(vel::LogLevel::Error, "platform", "native %s failed: %s", name, e.what());
    } catch (...) {
        vel::logf(vel::LogLevel::Error, "platform", "native %s failed", name);
    }
    return {};
}

static_assert(spellsClassPath(plat::kHostActivityClassPath, VELMORA_JNI_STR(VELMORA_JNI_CLASS)),
              "the exported native names must follow kHostActivityClassPath");

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return plat::onJniLoad(vm);
}

JNIEXPORT void JNICALL VELMORA_JNI(bannerAdScaleGet)(JNIEnv*, jobject, jfloat height) {
    forward("bannerAdScaleGet", height);
}

JNIEXPORT void JNICALL VELMORA_JNI(bannerAdScaleFaild)(JNIEnv*, jobject) {
    forward("bannerAdScaleFaild");
}

JNIEXPORT void JNICALL VELMORA_JNI(bannerAdNotShow)(JNIEnv*, jobject) {
    forward("bannerAdNotShow");
}

JNIEXPORT jstring JNICALL VELMORA_JNI(applovinIdSet)(JNIEnv* env, jobject) {
    return plat::newJavaString(env, forward("applovinIdSet"));
}

JNIEXPORT void JNICALL VELMORA_JNI(rewardAdShowDone)(JNIEnv*, jobject) {
    forward("rewardAdShowDone");
}

JNIEXPORT void JNICALL VELMORA_JNI(rewardAdShowFailed)(JNIEnv*, jobject) {
    forward("rewardAdShowFailed");
}

JNIEXPORT void JNICALL VELMORA_JNI(fulladCloseAnroid)(JNIEnv*, jobject) {
    forward("fulladCloseAnroid");
}

JNIEXPORT void JNICALL VELMORA_JNI(soundOn)(JNIEnv*, jobject) {
    forward("soundOn");
}

JNIEXPORT void JNICALL VELMORA_JNI(soundOff)(JNIEnv*, jobject) {
    forward("soundOff");
}

}  // extern "C"
