/*
 * Gives the shell one shared object for saving settings, setting the sound volumes and calling
 * static methods of the host. Each setter flushes the store straight after its write, so a value
 * doesn't wait for a later save.
 */
#include "shell/NativeBridge.hpp"

#include <new>

#include "platform/Host.hpp"
#include "shell/Globals.hpp"
#include "vel/Audio.hpp"
#include "vel/Store.hpp"

NativeBridge* NativeBridge::getInstance() {
    static NativeBridge* instance = nullptr;
    if (!instance) {
        // If the allocation fails, the caller gets null and the next call tries again.
        instance = new (std::nothrow) NativeBridge();
        if (instance) instance->init();
    }
    return instance;
}

void NativeBridge::SetUserDefaultInt(const std::string& key, int value) {
    vel::Store::instance().setInt(key, value);
    vel::Store::instance().flush();
}

void NativeBridge::SetUserDefaultBool(const std::string& key, bool value) {
    vel::Store::instance().setBool(key, value);
    vel::Store::instance().flush();
}

void NativeBridge::SetUserDefaultFloat(const std::string& key, float value) {
    vel::Store::instance().setFloat(key, value);
    vel::Store::instance().flush();
}

bool NativeBridge::GetUserDefaultBool(const std::string& key) {
    return vel::Store::instance().getBool(key, false);
}

void NativeBridge::SoundOff() {
    vel::Audio::instance().setBackgroundMusicVolume(0.0f);
    vel::Audio::instance().setEffectsVolume(0.0f);
}

void NativeBridge::SoundOn() {
    // A player's mute in the setting panel clears isBG_Sound, so a later SoundOn from the host
    // must not undo it. SoundOff leaves the flag alone, which lets SoundOn restore the volumes.
    if (!isBG_Sound) return;
    vel::Audio::instance().setBackgroundMusicVolume(0.3f);
    vel::Audio::instance().setEffectsVolume(1.0f);
}

void NativeBridge::QuitGame() {
    plat::host().callStaticVoidInt(AppActivityPath1, "QuitGame", "(I)V", 0);
}

void NativeBridge::openShareGameLink(const char* text) {
    plat::host().callStaticVoidString(AppActivityPath1, "ShareGameLink", "(Ljava/lang/String;)V",
                                      text ? text : "");
}
