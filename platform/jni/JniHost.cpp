/*
 * Calls static Java methods by class path, name and signature, and turns a failed lookup into a
 * plain return value instead of a pending exception. The constructor keeps a class loader that
 * findClass falls back on when the thread's own lookup fails. The callStatic methods share one
 * path: lookUp gets the environment, class and method id, the call is made, and done clears what
 * it threw and frees the class reference. The VM must already be stored for currentEnv when the
 * constructor runs, or no loader is kept.
 */
#include <string>

#include "platform/Jni.hpp"
#include "vel/Log.hpp"

namespace plat {

namespace {

constexpr const char* kTag = "platform";

// Clears a pending Java exception; true when there was one.
bool clearException(JNIEnv* env) {
    // While an exception is pending only a few JNI functions may be called, so failures are
    // cleared before going on.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

// The result of a successful lookup, for use at once on the same thread: env belongs to that
// thread and cls is a local reference that the caller must release, normally through done.
struct JniHost::Target {
    JNIEnv* env;
    jclass cls;
    jmethodID method;
};

// A failure at any step is cleared and leaves the object without a loader, so findClass then has
// only FindClass to rely on.
JniHost::JniHost(JavaVM* vm) : vm_(vm) {
    JNIEnv* env = currentEnv();
    if (!env) return;
    // Keep the host activity class's loader: threads started by native code see only the system
    // class loader, which may not know the app's classes.
    jclass cls = env->FindClass(kHostActivityClassPath);
    if (!cls) {
        clearException(env);
        return;
    }
    jclass classClass = env->GetObjectClass(cls);
    jmethodID getLoader =
        env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(cls, getLoader) : nullptr;
    clearException(env);
    if (loader) {
        jclass loaderClass = env->FindClass("java/lang/ClassLoader");
        if (loaderClass) {
            loadClass_ =
                env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
            env->DeleteLocalRef(loaderClass);
        }
        clearException(env);
        // Made only once loadClass_ is known, so a loader_ that is set can be used without testing
        // loadClass_. It has to be a global reference because a local one is valid only on this
        // thread and until control returns to Java.
        if (loadClass_) loader_ = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(cls);
}

JniHost::~JniHost() {
    if (!loader_) return;
    // Only on a thread that is attached already; a VM that has gone takes its references along.
    void* env = nullptr;
    if (vm_->GetEnv(&env, JNI_VERSION_1_6) == JNI_OK) {
        static_cast<JNIEnv*>(env)->DeleteGlobalRef(loader_);
    }
}

jclass JniHost::findClass(JNIEnv* env, const std::string& classPath) {
    jclass cls = env->FindClass(classPath.c_str());
    if (cls) return cls;
    clearException(env);
    if (!loader_) return nullptr;
    // loadClass wants dots where FindClass wants slashes: "java/lang/String" becomes
    // "java.lang.String".
    std::string dotted = classPath;
    for (char& c : dotted) {
        if (c == '/') c = '.';
    }
    jstring name = newJavaString(env, dotted);
    if (!name) return nullptr;
    jobject found = env->CallObjectMethod(loader_, loadClass_, name);
    // Local references are freed by hand throughout, because on a native thread that stays
    // attached they would otherwise pile up until it detaches.
    env->DeleteLocalRef(name);
    if (clearException(env)) {
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return static_cast<jclass>(found);
}

std::optional<JniHost::Target> JniHost::lookUp(const std::string& classPath,
                                               const std::string& method,
                                               const std::string& signature) {
    JNIEnv* env = currentEnv();
    if (!env) return std::nullopt;
    // An exception left by earlier code would make the lookups below invalid, so it is dropped and
    // logged.
    if (clearException(env)) {
        vel::logf(vel::LogLevel::Warn, kTag, "JNI: cleared a Java exception left pending");
    }
    jclass cls = findClass(env, classPath);
    if (!cls) return std::nullopt;
    jmethodID id = env->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        // A wrong name or signature raises NoSuchMethodError, which must not stay pending.
        clearException(env);
        env->DeleteLocalRef(cls);
        return std::nullopt;
    }
    return Target{env, cls, id};
}

// Must follow the Java call before any JNI function that is not allowed with an exception pending.
// The target's cls is no longer valid afterwards.
void JniHost::done(Target& target, const char* method) {
    if (clearException(target.env)) {
        vel::logf(vel::LogLevel::Warn, kTag, "JNI: %s threw; the exception was cleared", method);
    }
    target.env->DeleteLocalRef(target.cls);
}

bool JniHost::callStaticVoid(const std::string& classPath, const std::string& method,
                             const std::string& signature) {
    auto t = lookUp(classPath, method, signature);
    // False means that the lookup failed. A method that was found but threw still gives true.
    if (!t) return false;
    t->env->CallStaticVoidMethod(t->cls, t->method);
    done(*t, method.c_str());
    return true;
}

bool JniHost::callStaticVoidInt(const std::string& classPath, const std::string& method,
                                const std::string& signature, int arg) {
    auto t = lookUp(classPath, method, signature);
    if (!t) return false;
    t->env->CallStaticVoidMethod(t->cls, t->method, static_cast<jint>(arg));
    done(*t, method.c_str());
    return true;
}

bool JniHost::callStaticVoidString(const std::string& classPath, const std::string& method,
                                   const std::string& signature, const std::string& arg) {
    auto t = lookUp(classPath, method, signature);
    if (!t) return false;
    jstring text = newJavaString(t->env, arg);
    if (!text) {
        // The host's method exists; without the text it is not called.
        t->env->DeleteLocalRef(t->cls);
        return true;
    }
    t->env->CallStaticVoidMethod(t->cls, t->method, text);
    // DeleteLocalRef is allowed while an exception is pending, so it may come before the check in
    // done.
    t->env->DeleteLocalRef(text);
    done(*t, method.c_str());
    return true;
}

std::optional<bool> JniHost::callStaticBool(const std::string& classPath, const std::string& method,
                                            const std::string& signature) {
    auto t = lookUp(classPath, method, signature);
    if (!t) return std::nullopt;
    const jboolean answer = t->env->CallStaticBooleanMethod(t->cls, t->method);
    // Read before done clears the exception. A method that threw answers false, which keeps
    // nullopt for a failed lookup.
    const bool threw = t->env->ExceptionCheck();
    done(*t, method.c_str());
    return !threw && answer == JNI_TRUE;
}

}  // namespace plat
