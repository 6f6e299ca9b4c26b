/*
 * Opens an SDL window with its OpenGL context and takes both down again. Open stores each handle
 * in the GlWindow as soon as it exists, so a failure part-way returns none and the destructor
 * releases just what was made. Swap and the queries then work on that one window.
 */
#include "platform/desktop/gl_window.hpp"

#include <SDL.h>
#include <cstdlib>

namespace desktop {

std::unique_ptr<GlWindow> GlWindow::Open(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Made only once video is up, because its destructor quits that subsystem unconditionally. The
    // constructor is private, which rules out std::make_unique.
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->_window == nullptr) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (window->_context == nullptr) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // Adaptive sync first, then plain vsync; without either the frame pacer waits alone.
    window->_vsync = options.vsync && (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0);
    if (!window->_vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

GlWindow::~GlWindow() {
    // The context goes before the window it was made for.
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GlWindow::Swap() {
    SDL_GL_SwapWindow(_window);
}

// On a high-DPI display this can be larger than the width asked for in the options, and it changes
// when the user resizes the window.
int GlWindow::width() const {
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int GlWindow::height() const {
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

std::uint32_t GlWindow::id() const {
    return SDL_GetWindowID(_window);
}

bool HasDisplay() {
    // A variable that is set but empty counts as no display.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace desktop
