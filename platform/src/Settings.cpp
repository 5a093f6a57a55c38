/*
 * Hands out the AppLovin SDK key set at build time, as one static string.
 */
#include "platform/NativeEntryPoints.hpp"

#ifndef VELMORA_APPLOVIN_SDK_KEY
#define VELMORA_APPLOVIN_SDK_KEY ""
#endif

namespace plat {

const std::string& applovinSdkKey() {
    static const std::string key = VELMORA_APPLOVIN_SDK_KEY;
    return key;
}

}  // namespace plat
