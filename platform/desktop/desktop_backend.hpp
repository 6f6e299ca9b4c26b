#pragma once

#include "platform/desktop/controller_haptics.hpp"
#include "platform/desktop/desktop_device.hpp"
#include "platform/desktop/desktop_input.hpp"
#include "platform/desktop/desktop_renderer.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/desktop/mixer_audio.hpp"
#include "platform/desktop/pause_control.hpp"
#include "platform/desktop/screenshot.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class World;
}

namespace desktop {

// Where the real time of the last frame went.
struct FrameTimes {
    double simulationSec = 0.0; // the world's frame without its drawing
    double renderSec = 0.0;     // drawing, until the driver finished it
    double presentSec = 0.0;    // handing the picture to the window
};

struct BackendOptions {
    WindowOptions window;
    std::filesystem::path assetFolder = "assets";
    // The mouse and touches drive the world's input; off, the world keeps its own input source (a bot's)
    // and the window's events only pause, resume and close.
    bool playerInput = true;
};

// The window, its renderer, input, audio, rumble and the device services (web pages), installed into one
// world for as long as it lives.
class DesktopBackend {
public:
    // None (and `error` says why) without a display or OpenGL 3.3.
    static std::unique_ptr<DesktopBackend> Open(engine::World& world, const BackendOptions& options,
                                                std::string& error);
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;
    ~DesktopBackend();

    // One frame of the world (input, simulation, drawing) shown in the window; with `capture` the
    // picture drawn is copied there first.
    void RunFrame(float unscaledDeltaSec, engine::Texture2D* capture = nullptr);
    // Shows the frame the world just drew (for callers that step the world themselves).
    void Present(engine::Texture2D* capture = nullptr);
    // Off, the world's frames run without being drawn (frames nobody looks at); Draw() then draws the world
    // as it stands.
    void SetDrawing(bool drawing);
    void Draw() { _renderer->Render(); }
    bool quitRequested() const { return _input->quitRequested(); }

    DesktopInput& input() { return *_input; }
    PauseControl& pause() { return _pause; }
    const DesktopRenderer& renderer() const { return *_renderer; }
    const GlWindow& window() const { return *_window; }
    const FrameTimes& lastFrameTimes() const { return _times; }

private:
    DesktopBackend(engine::World& world, bool playerInput) : _world(world), _playerInput(playerInput) {}

    engine::World& _world;
    bool _playerInput;
    std::unique_ptr<GlWindow> _window;
    std::unique_ptr<DesktopRenderer> _renderer;
    PauseControl _pause;
    std::unique_ptr<DesktopInput> _input;
    std::unique_ptr<MixerAudio> _audio;
    ControllerHaptics _haptics;
    DesktopDevice _device;
    FrameTimes _times;
};

} // namespace desktop
