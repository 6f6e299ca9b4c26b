#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace desktop {

struct WindowOptions {
    std::string title = "BreezeWay";
    int width = 1280;
    int height = 720;
    // A hidden window still has a context, for off-screen pictures.
    bool hidden = false;
    bool vsync = true;
};

// An SDL window with an OpenGL 3.3 core context made current on this thread.
class GlWindow {
public:
    // None (and `error` says why) when there is no display or no such context.
    static std::unique_ptr<GlWindow> Open(const WindowOptions& options, std::string& error);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    void Swap();
    // The drawable size in pixels.
    int width() const;
    int height() const;
    // Whether the driver agreed to wait for the display's refresh.
    bool vsync() const { return _vsync; }
    std::uint32_t id() const;

private:
    GlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
};

// Whether a display server is named in the environment (X11 or Wayland).
bool HasDisplay();

} // namespace desktop
