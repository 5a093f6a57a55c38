#include "Window.hpp"

#include <SDL.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// After a stall (a dragged window, a debugger) the game catches up at most this many frames.
constexpr int kMaxCatchUpFrames = 4;

struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The game takes no text input, only the mouse and the back keys: the compose table that Xlib's
// input method (and xkbcommon's, on Wayland) reads while SDL starts its video is never used. That
// table is thousands of lines for a UTF-8 locale, parsed in more CPU time than everything else
// that SDL_Init does. An empty one is named for this process unless the user named one.
void skipTheComposeTable() {
    ::setenv("XCOMPOSEFILE", "/dev/null", 0);
}

class SdlVideo {
public:
    SdlVideo() {
        skipTheComposeTable();
        ok_ = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) == 0;
    }
    ~SdlVideo() {
        if (ok_) SDL_Quit();
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

int fail(const char* what) {
    std::fprintf(stderr, "velmora: %s: %s\n", what, SDL_GetError());
    return 1;
}

// Mesa's software rasterizers and the like: a GL renderer on one of them spends more CPU time
// drawing one textured quad than the game spends on its whole frame.
bool softwareGl(const char* renderer) {
    if (!renderer) return false;
    std::string name(renderer);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft :
         {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

// The GL_RENDERER string of the renderer's context (current right after SDL_CreateRenderer).
const char* glRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    return getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
}

// Whether the machine has a GPU device GL could use. Elsewhere than Linux, always "maybe": the
// renderer then tells.
bool gpuDevicePresent() {
#ifdef __linux__
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("render", 0) == 0 || name.rfind("card", 0) == 0) return true;
    }
    return false;
#else
    return true;
#endif
}

// Where there is no display SDL falls back to a video driver that shows nothing; a window there
// would run unseen. The name of that driver, unless the user asked for a driver
// (SDL_VIDEODRIVER); else null.
const char* unseenVideoDriver() {
    if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return nullptr;
    for (const char* unseen : {"offscreen", "dummy"})
        if (std::strcmp(driver, unseen) == 0) return driver;
    return nullptr;
}

int noDisplay(const char* driver) {
    std::fprintf(stderr,
                 "velmora: no display to open the window on (SDL found only its \"%s\" video "
                 "driver)\n"
                 "  on a virtual display: xvfb-run scripts/play.sh\n"
                 "  without a window: --headless with --script FILE or --frames N\n",
                 driver);
    return kNoDisplay;
}

class WindowLoop {
public:
    WindowLoop(const WindowConfig& config, const WindowHooks& hooks)
        : config_(config), hooks_(hooks) {}

    int run() {
        if (!video_.ok()) return fail("cannot start SDL video");
        if (const char* driver = unseenVideoDriver()) return noDisplay(driver);
        if (hooks_.start && !hooks_.start()) return 1;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // The window surface is the X server's shared image, not a texture of a GL renderer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (!openWindow()) return fail("cannot open the window");
        chooseRenderer();
        SDL_ShowWindow(window_.get());
        if (!resize()) return 1;

        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        Uint64 last = SDL_GetPerformanceCounter();
        double owed = kFrameSeconds;  // the first frame at once
        while (running_) {
            pollEvents();
            if (!running_) break;
            const Uint64 now = SDL_GetPerformanceCounter();
            owed += static_cast<double>(now - last) / ticksPerSecond;
            last = now;
            if (owed > kMaxCatchUpFrames * kFrameSeconds) owed = kMaxCatchUpFrames * kFrameSeconds;
            bool stepped = false;
            while (owed >= kFrameSeconds && running_) {
                owed -= kFrameSeconds;
                hooks_.step();
                stepped = true;
                ++frames_;
                if (hooks_.shouldQuit && hooks_.shouldQuit()) running_ = false;
                if (config_.quitAfterFrames > 0 && frames_ >= config_.quitAfterFrames) {
                    running_ = false;
                }
            }
            if (stepped && !present()) return 1;
            // Waiting for the next frame's time only when there is a next frame.
            if (running_ && (!vsync_ || !stepped)) {
                const double wait = kFrameSeconds - owed;
                if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        return 0;
    }

private:
    bool openWindow() {
        // Hidden until the way of presenting is chosen: a window that had a GL renderer is
        // opened again without one.
        window_.reset(SDL_CreateWindow(
            config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config_.width,
            config_.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
        return window_ != nullptr;
    }

    // A GPU renderer when there is a GPU (it scales and waits for the display); otherwise the
    // window surface, which costs one copy of the frame.
    void chooseRenderer() {
        if (!gpuDevicePresent()) {
            // Without a GPU device the GL driver would be loaded only to find a software
            // rasterizer: that alone costs more than the window's first frame.
            std::fprintf(stderr,
                         "velmora: no GPU (no device in /dev/dri): drawing to the window "
                         "surface\n");
            return;
        }
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (renderer_) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_.get(), &info);
            const std::string name = info.name ? info.name : "";
            const char* gl = name.rfind("opengl", 0) == 0 ? glRendererName() : nullptr;
            if (name != "software" && !softwareGl(gl)) {
                vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                return;
            }
            std::fprintf(stderr,
                         "velmora: no GPU (%s renderer%s%s): drawing to the window surface\n",
                         name.c_str(), gl ? " on " : "", gl ? gl : "");
            renderer_.reset();
            if (name != "software") {
                window_.reset();
                openWindow();
            }
        }
        if (!window_) openWindow();
    }

    bool resize() {
        if (!window_) {
            fail("cannot open the window");
            return false;
        }
        int w = 0, h = 0;
        if (renderer_) {
            if (SDL_GetRendererOutputSize(renderer_.get(), &w, &h) != 0 || w < 1 || h < 1)
                SDL_GetWindowSize(window_.get(), &w, &h);
        } else {
            SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
            if (!surface) {
                fail("cannot get the window surface");
                return false;
            }
            w = surface->w;
            h = surface->h;
        }
        if (w < 1 || h < 1) return true;  // minimised: keep the old frame
        if (w == frameWidth_ && h == frameHeight_) return true;
        frameWidth_ = w;
        frameHeight_ = h;
        if (renderer_) {
            // The frame's own word layout: opaque frames upload without a conversion.
            texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, w, h));
            if (!texture_) {
                fail("cannot create the frame texture");
                return false;
            }
        }
        hooks_.resized(w, h);
        return true;
    }

    bool present() { return renderer_ ? presentTexture() : presentSurface(); }

    bool presentTexture() {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) != 0) {
            fail("cannot upload the frame");
            return false;
        }
        hooks_.draw(pixels, pitch);
        SDL_UnlockTexture(texture_.get());
        SDL_RenderClear(renderer_.get());
        SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
        SDL_RenderPresent(renderer_.get());
        return true;
    }

    bool presentSurface() {
        SDL_Surface* surface = SDL_GetWindowSurface(window_.get());
        if (!surface) {
            fail("cannot get the window surface");
            return false;
        }
        // Resized since the frame was drawn: the next frame has the new size.
        if (surface->w != frameWidth_ || surface->h != frameHeight_) return resize();
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) {
            fail("cannot lock the window surface");
            return false;
        }
        const SDL_PixelFormat* f = surface->format;
        if (f->BytesPerPixel == 4 && f->Rmask == 0x00ff0000u && f->Gmask == 0x0000ff00u &&
            f->Bmask == 0x000000ffu) {
            hooks_.draw(surface->pixels, surface->pitch);
        } else {
            const std::size_t words =
                static_cast<std::size_t>(frameWidth_) * static_cast<std::size_t>(frameHeight_);
            if (converted_.size() != words) converted_.resize(words);
            hooks_.draw(converted_.data(), frameWidth_ * 4);
            SDL_ConvertPixels(frameWidth_, frameHeight_, SDL_PIXELFORMAT_ARGB8888,
                              converted_.data(), frameWidth_ * 4, f->format, surface->pixels,
                              surface->pitch);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (SDL_UpdateWindowSurface(window_.get()) != 0) {
            fail("cannot show the frame");
            return false;
        }
        return true;
    }

    // Window coordinates to frame pixels (they differ on high-density screens).
    void toPixels(int wx, int wy, float& px, float& py) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_.get(), &ww, &wh);
        px = static_cast<float>(wx) * static_cast<float>(frameWidth_) / static_cast<float>(ww);
        py = static_cast<float>(wy) * static_cast<float>(frameHeight_) / static_cast<float>(wh);
    }

    void pollEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running_ = false;
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(e.window);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
                        fingerDown_ = true;
                        finger(FingerPhase::Began, e.button.x, e.button.y);
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (fingerDown_) finger(FingerPhase::Moved, e.motion.x, e.motion.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                        fingerDown_ = false;
                        finger(FingerPhase::Ended, e.button.x, e.button.y);
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    if (isBackKey(e.key.keysym.sym) && !e.key.repeat) {
                        hooks_.backKey(e.type == SDL_KEYDOWN);
                    }
                    break;
                default:
                    break;
            }
        }
    }

    static bool isBackKey(SDL_Keycode key) {
        return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
    }

    void finger(FingerPhase phase, int wx, int wy) {
        float px = 0, py = 0;
        toPixels(wx, wy, px, py);
        hooks_.finger(phase, px, py);
    }

    void windowEvent(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                if (!resize()) running_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (fingerDown_) {
                    // The finger cannot stay down while the app is away.
                    fingerDown_ = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    finger(FingerPhase::Cancelled, x, y);
                }
                hooks_.focus(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                hooks_.focus(true);
                break;
            default:
                break;
        }
    }

    const WindowConfig& config_;
    const WindowHooks& hooks_;
    SdlVideo video_;  // first in, last out
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> renderer_;
    std::unique_ptr<SDL_Texture, SdlDeleter> texture_;
    int frameWidth_ = 0, frameHeight_ = 0;  // the frame's size in pixels, 0 until sized
    std::vector<std::uint32_t> converted_;  // a frame for a surface of another pixel format
    bool vsync_ = false;
    bool running_ = true;
    bool fingerDown_ = false;
    long frames_ = 0;
};

}  // namespace

}  // namespace app

// The window module's one entry, looked up by name when the program opens a window.
extern "C" int velmora_run_window(const app::WindowConfig* config, const app::WindowHooks* hooks) {
    return app::WindowLoop(*config, *hooks).run();
}
