/*
 * Connects the engine's world to a desktop window, renderer, input, sound and haptics. Open builds
 * the parts in order of dependence and registers them with the world and the engine's global
 * services; the destructor takes those registrations back. In between, RunFrame advances the
 * world, which draws through the render hook, and then presents the picture while timing each
 * stage.
 */
#include "platform/desktop/desktop_backend.hpp"

#include "platform/engine/audio/audio_output.hpp"
#include "platform/engine/audio/haptics.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/ui/screen_watcher.hpp"

#include <SDL.h>
#include <chrono>

namespace desktop {

std::unique_ptr<DesktopBackend> DesktopBackend::Open(engine::World& world, const BackendOptions& options,
                                                     std::string& error) {
    if (!HasDisplay()) {
        error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
        return nullptr;
    }
    // Owned from the start, so an early return destroys whatever was already built.
    std::unique_ptr<DesktopBackend> backend(new DesktopBackend(world, options.playerInput));
    backend->_window = GlWindow::Open(options.window, error);
    if (!backend->_window) {
        return nullptr;
    }
    backend->_renderer = std::make_unique<DesktopRenderer>(*backend->_window, options.assetFolder);
    if (!backend->_renderer->ok()) {
        error = "the renderer's shaders did not build (see the log)";
        return nullptr;
    }
    backend->_input = std::make_unique<DesktopInput>(backend->_pause, backend->_window->id());
    backend->_audio = std::make_unique<MixerAudio>(options.assetFolder);

    const int width = backend->_window->width();
    const int height = backend->_window->height();
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(backend->_window->id()), &windowWidth, &windowHeight);
    // Converts window units to framebuffer pixels: a 2560 pixel framebuffer in a 1280 unit window
    // gives 2. The lower limit of 1 prevents division by zero.
    backend->_input->SetPixelScale(static_cast<float>(width) / static_cast<float>(std::max(windowWidth, 1)),
                                   static_cast<float>(height) / static_cast<float>(std::max(windowHeight, 1)),
                                   height);
    engine::Screen::SetSize(width, height);
    engine::ScreenWatcher::Check();
    if (options.playerInput) {
        world.SetInputSource(backend->_input.get());
    }
    world.SetRenderHook(backend->_renderer.get());
    // If the mixer did not start, the game runs on without this sound backend.
    if (backend->_audio->ok()) {
        engine::AudioOutput::SetBackend(backend->_audio.get());
    }
    engine::Haptics::SetBackend(&backend->_haptics);
    engine::Application::SetBackend(&backend->_device);
    return backend;
}

DesktopBackend::~DesktopBackend() {
    // Input is created after the last point where Open can fail, so its presence shows that
    // registration took place. The pointers are cleared here because the members are destroyed
    // right after this body.
    if (_input) {
        if (_playerInput) {
            _world.SetInputSource(nullptr);
        }
        _world.SetRenderHook(nullptr);
        engine::AudioOutput::SetBackend(nullptr);
        engine::Haptics::SetBackend(nullptr);
        engine::Application::SetBackend(nullptr);
    }
}

void DesktopBackend::RunFrame(float unscaledDeltaSec, engine::Texture2D* capture) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    _world.RunFrame(unscaledDeltaSec);
    _times.renderSec = _renderer->lastRenderSec();
    // Drawing happens inside the world's frame, so its time is subtracted: 16 ms in total with 10
    // ms of drawing leaves 6 ms of simulation.
    _times.simulationSec = std::chrono::duration<double>(Clock::now() - start).count() - _times.renderSec;
    const auto presenting = Clock::now();
    Present(capture);
    _times.presentSec = std::chrono::duration<double>(Clock::now() - presenting).count();
}

void DesktopBackend::SetDrawing(bool drawing) {
    _world.SetRenderHook(drawing ? _renderer.get() : nullptr);
}

void DesktopBackend::Present(engine::Texture2D* capture) {
    // Without player input the world does not have this input source, so window events are pumped
    // here.
    if (!_playerInput) {
        _input->PumpEvents();
    }
    _audio->Update();
    _device.ReapExited();
    // Read before the swap, after which the back buffer's contents are undefined.
    if (capture != nullptr) {
        *capture = ReadFramebuffer(_window->width(), _window->height());
    }
    _window->Swap();
}

} // namespace desktop
