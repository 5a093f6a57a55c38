// The host activity's static Java methods, as the game calls them. A method that the host lacks is
// never an error: the call is skipped (and a pending Java exception cleared) and the caller sees
// "missing". Two forms implement this interface: the real JNI form (platform/jni) and the
// in-process form for the desktop program and the tests (ScriptedHost).
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace plat {

// The JNI class path of the host activity class: the class that carries the static methods the
// game calls and declares the native methods the library exports (Java_com_velmora_game_...).
inline constexpr const char* kHostActivityClassPath = "com/velmora/game/AppActivity";

class Host {
public:
    virtual ~Host() = default;

    // Each returns false when the method could not be found (the call was skipped).
    virtual bool callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature) = 0;
    virtual bool callStaticVoidInt(const std::string& classPath, const std::string& method,
                                   const std::string& signature, int arg) = 0;
    virtual bool callStaticVoidString(const std::string& classPath, const std::string& method,
                                      const std::string& signature, const std::string& arg) = 0;
    // The method's answer, or nullopt when it could not be found.
    virtual std::optional<bool> callStaticBool(const std::string& classPath,
                                               const std::string& method,
                                               const std::string& signature) = 0;
};

// The host in use (the in-process form with every method missing until one is installed).
Host& host();
// Installs a host; returns the previous one.
std::unique_ptr<Host> setHost(std::unique_ptr<Host> h);

}  // namespace plat
