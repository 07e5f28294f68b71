#include "platform/render/RenderSystem.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Minimap.hpp"
#include "platform/render/Png.hpp"
#include "platform/render/RenderPasses.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Shader.hpp"
#include "platform/render/Water.hpp"
#include "platform/render/WorldSpaceCanvas.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace wr {

namespace {

RenderSystem* g_live = nullptr;

glm::vec3 Linear(const Color& c) { return glm::pow(glm::vec3(c.r, c.g, c.b), glm::vec3(2.2f)); }

double Seconds(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

glm::vec4 IconColor(const MinimapIcon& icon) {
  return {icon.color.r, icon.color.g, icon.color.b, icon.color.a * icon.opacity()};
}

// The panels that float in the world (animals' names and health bars) within their range of the
// camera and in front of it, farthest first so nearer ones cover them; drawn with the scene,
// under the screen's own canvases. They are not on the pointer's list: nothing in the world takes a tap.
// `panels` is scratch space, kept by the caller so a frame does not allocate it.
void ListWorldPanels(const FrameData& frame, std::vector<std::pair<float, const Canvas*>>& panels,
                     std::vector<UiDrawItem>& out) {
  panels.clear();
  if (!frame.camera.valid) return;
  for (const Canvas* c : Canvas::Active()) {
    if (c->renderMode != CanvasRenderMode::WorldSpace || !c->isRootCanvas() || !c->gameObject().activeInHierarchy())
      continue;
    const WorldSpaceCanvas* world = WorldSpaceCanvas::Of(*c);
    if (!world) continue;
    const glm::vec3 at = world->transform().position();
    const float distance = glm::distance(at, frame.camera.position);
    if (distance > world->drawRange || (frame.camera.viewProjection * glm::vec4(at, 1.0f)).w <= 0.0f) continue;
    panels.emplace_back(distance, c);
  }
  std::sort(panels.begin(), panels.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (const auto& [distance, canvas] : panels) UiSystem::AppendCanvas(*canvas, out);
}

}  // namespace

struct RenderSystem::Impl {
  PictureTextures pictures;  // declared first: the passes use it until they are gone
  WorldPass world;
  ParticlePass particles;
  UiPass ui;
  FrameBuilder builder;
  FrameData frame;
  std::vector<UiDrawItem> worldItems;   // the panels in the world, drawn with the scene
  std::vector<UiDrawItem> screenItems;  // the screen's canvases, drawn over everything
  std::vector<std::pair<float, const Canvas*>> worldPanels;  // world panels in view and their distance, metres
  SceneLighting lighting;
  // The smaller picture a resolution scale below 1 draws the world into.
  unsigned scaledFbo = 0, scaledColor = 0, scaledDepth = 0;  // scaledDepth is a texture: the world's panels read it
  int scaledWidth = 0, scaledHeight = 0;  // pixels, as allocated
  // The last picture of a scene being replaced, shown until the new scene has a camera.
  unsigned heldFbo = 0, heldColor = 0, heldDepth = 0;
  int heldWidth = 0, heldHeight = 0;  // pixels, as allocated
  unsigned target = 0;                // the framebuffer a frame ends in: the window's (0) or heldFbo

  ~Impl();
  void DrawMinimap(const Minimap& map, int width, int height);
  // Binds the scaled framebuffer at `width` x `height`, making or resizing it; false (and the
  // window's framebuffer left bound) when the driver refuses it.
  bool BindScaled(int width, int height);
  // Stretches the scaled picture over the target framebuffer and binds that again.
  void ResolveScaled(int width, int height);
  // Binds the held picture's framebuffer at `width` x `height`; false when the driver refuses it.
  bool BindHeld(int width, int height);
};

RenderSystem::Impl::~Impl() {
  if (scaledFbo) glDeleteFramebuffers(1, &scaledFbo);
  if (scaledColor) glDeleteRenderbuffers(1, &scaledColor);
  if (scaledDepth) glDeleteTextures(1, &scaledDepth);
  if (heldFbo) glDeleteFramebuffers(1, &heldFbo);
  if (heldColor) glDeleteRenderbuffers(1, &heldColor);
  if (heldDepth) glDeleteRenderbuffers(1, &heldDepth);
}

namespace {
// Makes or resizes a framebuffer with a colour and a depth buffer, and binds it. The depth is a
// texture when `depthTexture` (for passes that read it afterwards), else a renderbuffer.
bool BindSized(unsigned& fbo, unsigned& color, unsigned& depth, int& w, int& h, int width, int height,
               bool depthTexture) {
  if (!fbo) {
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &color);
    if (depthTexture)
      glGenTextures(1, &depth);
    else
      glGenRenderbuffers(1, &depth);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  if (width != w || height != h) {
    w = width;
    h = height;
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depthTexture) {
      glBindTexture(GL_TEXTURE_2D, depth);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, width, height, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glBindTexture(GL_TEXTURE_2D, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth, 0);
    } else {
      glBindRenderbuffer(GL_RENDERBUFFER, depth);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
      glBindRenderbuffer(GL_RENDERBUFFER, 0);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
  }
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}
}  // namespace

bool RenderSystem::Impl::BindHeld(int width, int height) {
  if (BindSized(heldFbo, heldColor, heldDepth, heldWidth, heldHeight, width, height, false)) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return false;
}

bool RenderSystem::Impl::BindScaled(int width, int height) {
  if (BindSized(scaledFbo, scaledColor, scaledDepth, scaledWidth, scaledHeight, width, height, true)) return true;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  static bool told = false;
  if (!told) Log::Write("Renderer: the scaled framebuffer is incomplete on this driver; drawing at full size");
  told = true;
  return false;
}

void RenderSystem::Impl::ResolveScaled(int width, int height) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scaledFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  glBlitFramebuffer(0, 0, scaledWidth, scaledHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}

RenderSystem::~RenderSystem() {
  if (g_live == this) g_live = nullptr;
}

RenderSystem* RenderSystem::Find() { return g_live; }

std::unique_ptr<RenderSystem> RenderSystem::Create(std::string& error) {
  std::unique_ptr<RenderSystem> r(new RenderSystem());
  if (error = r->impl_->world.Init(&r->impl_->pictures); !error.empty()) return nullptr;
  if (error = r->impl_->particles.Init(); !error.empty()) return nullptr;
  if (error = r->impl_->ui.Init(&r->impl_->pictures); !error.empty()) return nullptr;
  g_live = r.get();
  return r;
}

void RenderSystem::Render() {
  if (holdFrames_ > 0) {
    if (Camera::current()) {
      holdFrames_ = 0;
    } else {
      --holdFrames_;
      ShowHeld();
      return;
    }
  }
  Draw(true);
  drewAny_ = true;
}

void RenderSystem::SceneWillUnload() {
  // The old scene is still whole here: its last picture is drawn aside to show while the new one
  // finds its camera. Long enough for a scene that places its camera at its start; a scene with
  // no camera at all (the splash) shows after it.
  constexpr int kHoldFrames = 6;
  holdFrames_ = 0;
  Impl& m = *impl_;
  if (!drewAny_ || !m.BindHeld(Screen::width(), Screen::height())) return;
  m.target = m.heldFbo;
  Draw(false);
  m.target = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  holdFrames_ = kHoldFrames;
}

void RenderSystem::ShowHeld() {
  Impl& m = *impl_;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, m.heldFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, m.heldWidth, m.heldHeight, 0, 0, Screen::width(), Screen::height(), GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderSystem::Impl::DrawMinimap(const Minimap& map, int width, int height) {
  const Rect r = map.screenRect();
  ui.Begin(width, height);
  ui.AddRect(r.min - glm::vec2(3.0f), r.max() + glm::vec2(3.0f), {0.08f, 0.07f, 0.05f, 0.85f});
  ui.Flush();

  const glm::vec3 centre = map.centre();
  glm::vec3 up{0, 0, 1};
  if (map.rotateWithTarget && map.target) {
    const glm::vec3 f = map.target->transform().forward();
    if (glm::length(glm::vec2(f.x, f.z)) > 1e-3f) up = glm::normalize(glm::vec3(f.x, 0, f.z));
  }
  const float R = map.worldRadius;
  // From straight above with east on the right: lookAt alone would put east on the left.
  const glm::mat4 vp = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * glm::ortho(-R, R, -R, R, 1.0f, 1000.0f) *
                       glm::lookAt(centre + glm::vec3(0, 500, 0), centre, up);
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.size.x), static_cast<int>(r.size.y));
  glViewport(static_cast<int>(r.min.x), static_cast<int>(r.min.y), static_cast<int>(r.size.x), static_cast<int>(r.size.y));
  glClearColor(0.2f, 0.3f, 0.2f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  world.DrawTopDown(frame, lighting, vp);
  glDisable(GL_SCISSOR_TEST);

  ui.Begin(width, height);
  const float scale = static_cast<float>(height) / 1080.0f;
  for (const MinimapIcon* icon : MinimapIcon::All()) {
    if (!icon->visible()) continue;
    bool inside = false;
    glm::vec2 p = map.MapPoint(icon->transform().position(), &inside);
    const bool objective = icon->kind == MinimapIconKind::Objective;
    const float radius = icon->size * 0.5f * scale;
    if (!inside) {
      if (!objective) continue;
      // A goal beyond the map's edge waits on its rim, on the line toward it.
      const glm::vec2 q = p - r.center();
      const float reach = std::max(std::abs(q.x), std::abs(q.y));
      if (reach > 0) p = r.center() + q * ((r.size.x * 0.5f - radius * 1.6f) / reach);
    }
    if (objective) {
      // A halo that swells and fades once a second (real time), so the eye finds the goal.
      const float beat = std::fmod(Time::unscaledTime(), 1.0f);
      glm::vec4 halo = IconColor(*icon);
      halo.a *= 0.55f * (1.0f - beat);
      ui.AddDisc(p, radius * (1.2f + 1.2f * beat), halo);
    }
    if (icon->kind == MinimapIconKind::Player) {
      const glm::vec3 f = icon->transform().forward();
      for (const auto& [size, color] : {std::pair{radius * 1.3f, glm::vec4(0, 0, 0, 0.7f * icon->opacity())},
                                        std::pair{radius, IconColor(*icon)}}) {
        const auto a = map.ArrowPoints(p, size, f);
        ui.AddTriangle(a[0], a[1], a[2], color);
        ui.AddTriangle(a[0], a[2], a[3], color);
      }
    } else {
      ui.AddDisc(p, radius + 1.5f * scale, {0, 0, 0, 0.6f * icon->opacity()});
      ui.AddDisc(p, radius, IconColor(*icon));
    }
  }
  ui.Flush();
}

void RenderSystem::Draw(bool simulate) {
  const int width = Screen::width(), height = Screen::height();
  FrameCounter().Reset();
  const auto t0 = std::chrono::steady_clock::now();
  Impl& m = *impl_;
  glBindFramebuffer(GL_FRAMEBUFFER, m.target);
  m.builder.Build(static_cast<float>(width) / static_cast<float>(height), m.frame);
  m.worldItems.clear();
  m.screenItems.clear();
  if (UiSystem* ui = UiSystem::Find()) {
    ListWorldPanels(m.frame, m.worldPanels, m.worldItems);
    ui->BuildDrawList(m.screenItems);
  }
  const auto t1 = std::chrono::steady_clock::now();

  SceneLighting& l = m.lighting;
  l.sunDirection = m.frame.sunDirection;
  l.sunColor = m.frame.sunColor;
  l.skyTop = Linear(RenderSettings::skyTop);
  l.horizon = Linear(RenderSettings::skyHorizon);
  l.groundAmbient = Linear(RenderSettings::groundAmbient);
  l.cameraPosition = m.frame.camera.position;
  l.fogDensity = RenderSettings::fogDensity;
  l.shadows = m.frame.shadows;
  l.time = Time::time();
  l.wind = Shader::GetGlobalVector(Shader::kWind);
  l.waterLevel = m.frame.waters.empty() ? -1e9f : m.frame.waters.front()->surfaceHeight();

  if (m.frame.camera.valid) {
    const float scale = std::clamp(RenderSettings::resolutionScale, 0.25f, 1.0f);
    const int worldWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(width) * scale)));
    const int worldHeight = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * scale)));
    const bool scaled = (worldWidth < width || worldHeight < height) && m.BindScaled(worldWidth, worldHeight);
    m.world.Draw(m.frame, l, scaled ? worldWidth : width, scaled ? worldHeight : height);
    m.particles.Draw(m.frame, l, simulate ? Time::deltaTime() : 0.0f);
    if (scaled) m.ResolveScaled(width, height);
    m.ui.DrawInWorld(m.worldItems, width, height, m.frame.camera.viewProjection, scaled ? m.scaledDepth : 0);
    if (Minimap* map = Minimap::current(); map && RenderSettings::showMinimap) m.DrawMinimap(*map, width, height);
  } else {
    // Nothing to look through (a menu scene): the UI over a plain background.
    glViewport(0, 0, width, height);
    glClearColor(0.08f, 0.09f, 0.1f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  m.ui.Draw(m.screenItems, width, height, nullptr);
  const auto t2 = std::chrono::steady_clock::now();

  stats_.drawCalls = FrameCounter().drawCalls;
  stats_.triangles = FrameCounter().triangles;
  stats_.batches = static_cast<int>(m.frame.batches.size());
  stats_.drawnInstances = m.frame.drawnInstances;
  stats_.culledInstances = m.frame.culledInstances;
  stats_.buildSeconds = Seconds(t0, t1);
  stats_.submitSeconds = Seconds(t1, t2);
  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    if (glErrorsTold_++ < 5) Log::Write("Renderer: OpenGL reported error 0x" + [e] {
      char b[16];
      std::snprintf(b, sizeof b, "%04X", e);
      return std::string(b);
    }() + " while drawing a frame");
  }
}

std::string RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
  // While the window shows the old scene's last picture, that picture is what the player sees.
  if (holdFrames_ > 0 && !Camera::current()) ShowHeld();
  else Draw(false);
  RgbImage image;
  image.width = Screen::width();
  image.height = Screen::height();
  image.channels = 3;
  std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(image.width) * image.height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL reads rows from the bottom; PNG stores them from the top.
  const std::size_t stride = static_cast<std::size_t>(image.width) * 3;
  image.pixels.resize(bottomUp.size());
  for (int y = 0; y < image.height; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(image.height - 1 - y) * stride), stride,
                image.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * stride));
  std::string error = WritePng(path, image);
  Log::Write(error.empty() ? "Screenshot saved to " + path.string() : "Screenshot not saved: " + error);
  return error;
}

}  // namespace wr
