#include "platform/window/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/Log.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/SdlInputFeeder.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace wr {

struct Window::Impl {
  SDL_Window* window = nullptr;     // the OS window
  SDL_GLContext context = nullptr;  // its OpenGL context
  bool sdlStarted = false;          // SDL_Init succeeded and needs SDL_Quit
  glm::vec2 pixelScale{1.0f};       // drawable pixels per window coordinate (HiDPI)
};

namespace {

int TouchPointerId(SDL_FingerID finger) { return 1 + static_cast<int>(static_cast<std::uint64_t>(finger) % 997u); }

}  // namespace

void Window::ShowMessage(bool isError, const std::string& text) {
  SDL_ShowSimpleMessageBox(isError ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_WARNING, "Wildroar", text.c_str(), nullptr);
}

std::unique_ptr<Window> Window::Open(const WindowSettings& s, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  w->impl_ = std::make_unique<Impl>();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->sdlStarted = true;
  // With no display SDL falls back to drivers that draw nowhere: the game would run unseen and
  // never end. Only an explicit SDL_VIDEODRIVER choice of them is honoured.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
            "play on a desktop, under xvfb-run, or run with --headless";
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (s.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->impl_->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      std::max(s.width, 64), std::max(s.height, 64), flags);
  if (!w->impl_->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
  if (!w->impl_->context) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version() / 10) + "." +
            std::to_string(epoxy_gl_version() % 10) + "; the game needs 3.3";
    return nullptr;
  }
  // Without vsync the frame time is the game's own; a driver that refuses is not an error.
  if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync) Log::Write("Window: the driver offers no vsync");
  w->fullscreen_ = s.fullscreen;
  w->input_ = std::make_unique<SdlInputFeeder>();
  w->FollowSize();
  SDL_StartTextInput();
  return w;
}

Window::~Window() {
  input_.reset();  // closes the pads while SDL still runs
  if (impl_) {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) SDL_Quit();
  }
}

void Window::FollowSize() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(impl_->window, &dw, &dh);
  SDL_GetWindowSize(impl_->window, &ww, &wh);
  impl_->pixelScale = {ww > 0 ? static_cast<float>(dw) / ww : 1.0f, wh > 0 ? static_cast<float>(dh) / wh : 1.0f};
  Screen::SetSize(dw, dh);
}

int Window::drawableWidth() const { return Screen::width(); }
int Window::drawableHeight() const { return Screen::height(); }

double Window::Now() {
  static const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return static_cast<double>(SDL_GetPerformanceCounter()) / frequency;
}

std::string Window::glDescription() const {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?") + ", video driver " +
         (driver ? driver : "?");
}

void Window::SetFullscreen(bool on) {
  if (SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Write(std::string("Window: cannot change full screen: ") + SDL_GetError());
    return;
  }
  fullscreen_ = on;
  FollowSize();
}

void Window::Swap() { SDL_GL_SwapWindow(impl_->window); }

namespace {

// What the events of one pump are read against, taken once at its start.
struct PumpState {
  UiSystem* ui = nullptr;  // the interface that takes pointer, key and text events, if any
  bool locked = false;     // the pointer belongs to the camera: no click reaches the UI
  float screenHeight = 0;  // pixels, to turn SDL's downward y round
};

// SDL counts from the top-left in window coordinates; the UI from the bottom-left in pixels.
glm::vec2 ToScreen(const PumpState& s, glm::vec2 pixelScale, float x, float y) {
  return {x * pixelScale.x, s.screenHeight - y * pixelScale.y};
}

// True when the drawable size changed, which the window follows before the next event.
bool TakeWindowEvent(const SDL_WindowEvent& w, WindowEvents& out) {
  switch (w.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      out.resized = true;
      return true;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
      out.focusLost = true;
      return false;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
      out.focusGained = true;
      return false;
    default:
      return false;
  }
}

// The program's own keys, and the keys a text field or a panel answers to.
void TakeKey(const SDL_KeyboardEvent& k, const PumpState& s, WindowEvents& out) {
  if (!k.repeat && k.keysym.sym == SDLK_F11) out.toggleFullscreen = true;
  if (!k.repeat && k.keysym.sym == SDLK_F12) out.screenshot = true;
  if (!s.ui) return;
  if (k.keysym.sym == SDLK_BACKSPACE) s.ui->QueueKey(UiKey::Backspace);
  if (k.keysym.sym == SDLK_RETURN || k.keysym.sym == SDLK_KP_ENTER) s.ui->QueueKey(UiKey::Submit);
  if (k.keysym.sym == SDLK_ESCAPE) s.ui->QueueKey(UiKey::Cancel);
}

// The left button as a pointer, and its drags; touches SDL also reports as a mouse are left
// to the finger events.
void TakeMouse(const SDL_Event& e, const PumpState& s, glm::vec2 pixelScale) {
  if (!s.ui || s.locked) return;
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
      s.ui->QueuePointer(PointerEvent::Kind::Move,
                         ToScreen(s, pixelScale, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), 0);
    return;
  }
  if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
    s.ui->QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up,
                       ToScreen(s, pixelScale, static_cast<float>(e.button.x), static_cast<float>(e.button.y)), 0);
}

void TakeFinger(const SDL_Event& e, const PumpState& s) {
  if (!s.ui) return;
  const auto kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                    : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                             : PointerEvent::Kind::Move;
  // Fingers come as fractions of the window.
  s.ui->QueuePointer(kind, {e.tfinger.x * static_cast<float>(Screen::width()), (1.0f - e.tfinger.y) * s.screenHeight},
                     TouchPointerId(e.tfinger.fingerId));
}

// Hands one event to the UI and to the summary; true when the window must follow a new size.
bool TakeEvent(const SDL_Event& e, const PumpState& s, glm::vec2 pixelScale, WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT:
      out.quit = true;
      return false;
    case SDL_WINDOWEVENT:
      return TakeWindowEvent(e.window, out);
    case SDL_KEYDOWN:
      TakeKey(e.key, s, out);
      return false;
    case SDL_TEXTINPUT:
      if (s.ui) s.ui->QueueText(e.text.text);
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      TakeMouse(e, s, pixelScale);
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      TakeFinger(e, s);
      return false;
    default:
      return false;
  }
}

// The game asks for the pointer lock through Input; the window follows. While locked the mouse
// belongs to the camera.
bool FollowPointerLock() {
  const bool locked = Input::pointerLocked();
  if (locked != (SDL_GetRelativeMouseMode() == SDL_TRUE)) SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
  return locked;
}

}  // namespace

WindowEvents Window::Pump() {
  WindowEvents out;
  PumpState state;
  state.ui = UiSystem::Find();
  state.screenHeight = static_cast<float>(Screen::height());
  state.locked = FollowPointerLock();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (TakeEvent(e, state, impl_->pixelScale, out)) FollowSize();
    // Keyboard, mouse and pads reach the input state in any case; the mouse's motion turns
    // the camera only with the right button held or the pointer locked (see Input), so a
    // left-button drag looks round only through the look area. F11 and F12 are harmless there.
    input_->Feed(e);
  }
  return out;
}

}  // namespace wr
