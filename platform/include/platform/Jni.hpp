// The real JNI form of the host (only in builds with the JDK's jni.h; target platform_jni). The
// library exports JNI_OnLoad and the native methods of the host activity class
// (Java_com_velmora_game_AppActivity_<entry>), which forward to callNative.
#pragma once

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/Host.hpp"

namespace plat {

// Calls the host's static methods through the JNI environment of the calling thread (attaching a
// thread that is not attached yet). The class is looked up by path (falling back to the class
// loader of the host activity class, for threads whose own loader cannot see the app's classes),
// the method by name and signature; a failed lookup skips the call and clears the pending Java
// exception. Local references are released after each call.
class JniHost : public Host {
public:
    explicit JniHost(JavaVM* vm);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature) override;
    bool callStaticVoidInt(const std::string& classPath, const std::string& method,
                           const std::string& signature, int arg) override;
    bool callStaticVoidString(const std::string& classPath, const std::string& method,
                              const std::string& signature, const std::string& arg) override;
    std::optional<bool> callStaticBool(const std::string& classPath, const std::string& method,
                                       const std::string& signature) override;

private:
    struct Target;
    // The environment, class and static method, or nullopt after a failed lookup.
    std::optional<Target> lookUp(const std::string& classPath, const std::string& method,
                                 const std::string& signature);
    jclass findClass(JNIEnv* env, const std::string& classPath);
    void done(Target& target, const char* method);

    JavaVM* vm_;
    // A global reference to the host activity class's loader (may be null).
    jobject loader_ = nullptr;
    jmethodID loadClass_ = nullptr;
};

// The JavaVM the library was loaded into (nullptr before JNI_OnLoad).
JavaVM* javaVM();
// What JNI_OnLoad does: stores the VM, installs a JniHost, calls velmora_app_init(). Returns the
// JNI version the library needs.
jint onJniLoad(JavaVM* vm);

// The JNI environment of the calling thread, attaching it (as a daemon, detached again when the
// thread ends) when needed; nullptr without a VM.
JNIEnv* currentEnv();

// A new Java string holding `text` (UTF-8; an invalid byte becomes U+FFFD), or nullptr when the
// JVM could not make one (the pending exception is cleared).
jstring newJavaString(JNIEnv* env, std::string_view text);

}  // namespace plat
