// One line per call that crosses to the host, the ad and analytics plug-ins and the audio engine,
// and per scene switch. The desktop program prints them with --trace; tests read them.
//
// Line format: "<party> <operation> <arguments...>[ -> <result>]", words separated by one space,
// texts written with traceValue (quoted only when they need it). The parties in use:
//   host NetworkisConnected ()Z -> true        host ShareGameLink (Ljava/lang/String;)V "a b"
//   host QuitGame (I)V 0                       host allLoadAd ()V -> missing
//   native bannerAdScaleGet 90                 native applovinIdSet -> <hidden>
//   admob cache gameover                       admob isAvailable home -> false
//   admob callback adViewDidReceiveAd home     unityads callback unityAdsDidFinish video 2
//   ads init                                   analytics event Level1 item_id=Lid1 item_name=X
//   audio playEffect "Tap Button.mp3" -> 3     scene replace MainScreen
// Lines may be added from any thread.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class Trace {
public:
    static Trace& instance();
    void add(const std::string& line);
    // The kept lines. Read it on the engine thread while no other thread adds lines; snapshot()
    // is safe from anywhere.
    const std::vector<std::string>& lines() const { return lines_; }
    std::vector<std::string> snapshot() const;
    void clear();
    // Also called for each line (printing); empty to stop. Called outside the trace's lock.
    void setSink(std::function<void(const std::string&)> sink);
    // Whether lines are kept in lines() (on by default). A long interactive run switches it off
    // and only prints, so the list does not grow without end.
    void setRecording(bool on);

private:
    mutable std::mutex mutex_;
    bool recording_ = true;
    std::vector<std::string> lines_;
    std::function<void(const std::string&)> sink_;
};

// Adds a line to the process-wide trace.
void trace(const std::string& line);

// A text as one word of a trace line: unchanged when it is non-empty and holds no space, quote,
// backslash, '=' or control character; otherwise in double quotes with \" \\ \n \t \xNN escapes.
std::string traceValue(std::string_view text);
// A number in the shortest "%g" form ("90", "0.875").
std::string traceNumber(double value);

}  // namespace plat
