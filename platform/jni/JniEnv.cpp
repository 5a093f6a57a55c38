// The JavaVM, the calling thread's JNI environment and Java strings.
#include <atomic>
#include <climits>
#include <string>

#include "platform/InitEntry.hpp"
#include "platform/Jni.hpp"
#include "vel/Log.hpp"

namespace plat {

namespace {

constexpr const char* kTag = "platform";

// Null until onJniLoad stores the VM, and until then currentEnv returns null. It is atomic because
// a thread other than the loading one may read it.
std::atomic<JavaVM*> g_vm{nullptr};

// Detaches a thread that this library attached, when the thread ends.
struct AttachedThread {
    // Set only after a successful attach, so the destructor leaves a thread alone whose attach
    // failed.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) vm->DetachCurrentThread();
    }
};

// UTF-8 to UTF-16; each byte that does not start a well-formed sequence becomes U+FFFD.
std::u16string toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 0;
        // The smallest code point that needs this length. It rejects overlong forms: C0 80 decodes
        // to 0, which is below 0x80, so each of the two bytes becomes U+FFFD.
        char32_t min = 0;
        if (b < 0x80) {
            cp = b, len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F, len = 2, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F, len = 3, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07, len = 4, min = 0x10000;
        }
        // A stray continuation byte matches no branch and keeps len 0. The size test stops a
        // cut-off sequence from being read past the end.
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out += u'\uFFFD';
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, which gives D83D and
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += len;
    }
    return out;
}

}  // namespace

JavaVM* javaVM() {
    return g_vm.load();
}

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    void* env = nullptr;
    const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) {
        vel::logf(vel::LogLevel::Error, kTag, "JNI: GetEnv failed (%d)", static_cast<int>(state));
        return nullptr;
    }
    // Reached only by a thread the VM did not know, so a thread that was attached elsewhere is not
    // detached by this destructor.
    thread_local AttachedThread attached;
    JNIEnv* attachedEnv = nullptr;
    JavaVMAttachArgs args{JNI_VERSION_1_6, const_cast<char*>("velmora"), nullptr};
    // A daemon thread does not hold up the VM's shutdown.
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&attachedEnv), &args) != JNI_OK) {
        vel::logf(vel::LogLevel::Error, kTag, "JNI: could not attach the thread");
        return nullptr;
    }
    attached.vm = vm;
    return attachedEnv;
}

jstring newJavaString(JNIEnv* env, std::string_view text) {
    if (!env) return nullptr;
    // NewStringUTF would expect Java's modified UTF-8, so the text is converted here and passed as
    // UTF-16.
    const std::u16string utf16 = toUtf16(text);
    if (utf16.size() > static_cast<std::size_t>(INT_MAX)) {
        vel::logf(vel::LogLevel::Error, kTag, "JNI: text too long for a Java string");
        return nullptr;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()),
                               static_cast<jsize>(utf16.size()));
    if (!s) {
        // A failed NewString leaves an exception pending, which would spoil the caller's next JNI
        // call.
        env->ExceptionClear();
        vel::logf(vel::LogLevel::Error, kTag, "JNI: could not make a Java string");
    }
    return s;
}

jint onJniLoad(JavaVM* vm) {
    // The VM must be stored first, since the JniHost constructor reaches it through currentEnv.
    // The host is installed before velmora_app_init, so host() gives the JNI form from there on.
    g_vm.store(vm);
    setHost(std::make_unique<JniHost>(vm));
    velmora_app_init();
    return JNI_VERSION_1_6;
}

}  // namespace plat
