// The desktop window (SDL2): it shows the engine's frames, turns the mouse into one finger,
// Escape and Backspace into the back key, focus changes into the background and foreground
// hooks, and closing the window into the host's quit. The game side is reached through hooks,
// so this file knows nothing of scenes.
#pragma once

#include <functional>
#include <string>

namespace app {

enum class FingerPhase { Began, Moved, Ended, Cancelled };

struct WindowHooks {
    // Called once there is a display to show the window on, before the window opens: starts the
    // game. False ends the run (status 1; the hook says why).
    std::function<bool()> start;
    // One engine frame of 1/60 s.
    std::function<void()> step;
    // Draws the current frame, of the size last given to `resized`, as 32-bit words 0xAARRGGBB
    // into rows `pitch` bytes apart.
    std::function<void(void* pixels, int pitch)> draw;
    // The drawable size in pixels changed (also called once at start).
    std::function<void(int width, int height)> resized;
    // The finger, in frame pixels with y down.
    std::function<void(FingerPhase, float x, float y)> finger;
    std::function<void(bool pressed)> backKey;
    // Focus lost (false) or regained (true).
    std::function<void(bool focused)> focus;
    // Polled every loop: the game asked to end (the host's quit).
    std::function<bool()> shouldQuit;
};

struct WindowConfig {
    std::string title = "Velmora";
    int width = 1024;
    int height = 768;
    long quitAfterFrames = 0;  // 0: until closed
};

// Exit status of a window run on a machine without a display (SDL found only a video driver that
// shows nothing, and the user did not ask for it).
inline constexpr int kNoDisplay = 2;

// The window lives in a module of its own (SDL and the libraries under it), loaded only when a
// window opens, so that a headless run never loads them.
//
// Runs until the window is closed, the game quits or the frame count is reached. Returns the
// exit status: 0; 1 with a message on standard error when the window module could not be loaded,
// the window could not be opened or the start hook failed; kNoDisplay, with the ways on, on
// standard error too.
int runWindow(const WindowConfig& config, const WindowHooks& hooks);

}  // namespace app
