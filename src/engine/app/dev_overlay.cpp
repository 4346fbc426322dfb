/*
 * Keeps a registry of named sections of read-outs, sliders and buttons and, when built with ImGui,
 * draws it as one window over the game. Everything works on one shared State: the Add calls fill
 * it, SetSlider and Press reach the same callbacks a mouse would, and RecordFrame feeds the
 * timings. ImGui is set up by the first Draw that finds the overlay open, so until then the F1
 * toggle is the one event taken from the game. Shutdown undoes that setup and leaves the registry
 * alone.
 */
#include "engine/app/dev_overlay.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <SDL.h>

#if HOOPFLICK_DEV_OVERLAY
#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#endif

namespace engine {
namespace {

// One type serves all three kinds: kind decides which callbacks are used, and the others stay
// empty. An empty std::function throws when called, so it is tested before each call.
struct Entry {
  enum class Kind { Text, Slider, Button } kind = Kind::Text;
  std::string label;
  std::function<std::string()> text;
  std::function<float()> get;
  std::function<void(float)> set;
  std::function<void()> press;
  float min = 0, max = 1;
};

struct Section {
  std::string name;
  std::vector<Entry> entries;
};

struct State {
  std::vector<Section> sections;
  bool open = false;
  bool started = false;  // ImGui made for the current window
  double frameMs = 0, physicsMs = 0;
};

State& S() {
  static State s;
  return s;
}

// Sections keep the order of their first use, as a new name goes to the back. The reference holds
// only until another section is added, since the vector may move; the callers use it at once.
Section& SectionNamed(const std::string& name) {
  auto& sections = S().sections;
  for (Section& s : sections)
    if (s.name == name) return s;
  sections.push_back({name, {}});
  return sections.back();
}

#if HOOPFLICK_DEV_OVERLAY
bool Start() {
  State& s = S();
  if (s.started) return true;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  SDL_GLContext context = SDL_GL_GetCurrentContext();
  if (!window || !context) return false;
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini next to the player's files
  ImGui::StyleColorsDark();
  ImGui::GetStyle().Alpha = 0.92f;
  if (!ImGui_ImplSDL2_InitForOpenGL(window, context) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui::DestroyContext();
    return false;
  }
  s.started = true;
  return true;
}

void DrawEntries(Section& section) {
  int id = 0;
  // The callbacks run while this loop walks the vector, so they must not add entries or clear the
  // registry.
  for (Entry& e : section.entries) {
    // ImGui tells widgets apart by their label and the ID stack; the running number keeps two
    // sliders with the same label from acting as one.
    ImGui::PushID(id++);
    switch (e.kind) {
      case Entry::Kind::Text: {
        const std::string line = e.text ? e.text() : std::string();
        ImGui::TextUnformatted(line.c_str());
        break;
      }
      case Entry::Kind::Slider: {
        // The slider edits a copy that is read afresh each frame, so set runs only when the user
        // changes it, and the program's own changes show up too.
        float v = e.get ? e.get() : 0.0f;
        if (ImGui::SliderFloat(e.label.c_str(), &v, e.min, e.max, "%.3f") && e.set) e.set(v);
        break;
      }
      case Entry::Kind::Button:
        if (ImGui::Button(e.label.c_str()) && e.press) e.press();
        break;
    }
    ImGui::PopID();
  }
}
#endif

}  // namespace

bool DevOverlay::Available() { return HOOPFLICK_DEV_OVERLAY != 0; }
bool DevOverlay::IsOpen() { return S().open; }
void DevOverlay::Open(bool open) { S().open = open && Available(); }

void DevOverlay::AddText(std::string section, std::function<std::string()> text) {
  Entry e;
  e.kind = Entry::Kind::Text;
  e.text = std::move(text);
  SectionNamed(section).entries.push_back(std::move(e));
}

void DevOverlay::AddSlider(std::string section, std::string label, std::function<float()> get,
                           std::function<void(float)> set, float min, float max) {
  Entry e;
  e.kind = Entry::Kind::Slider;
  e.label = std::move(label);
  e.get = std::move(get);
  e.set = std::move(set);
  // Bounds given the wrong way round are put in order: 4 and 0.5 become 0.5 to 4. std::clamp in
  // SetSlider needs min to be no greater than max.
  e.min = std::min(min, max);
  e.max = std::max(min, max);
  SectionNamed(section).entries.push_back(std::move(e));
}

void DevOverlay::AddButton(std::string section, std::string label, std::function<void()> press) {
  Entry e;
  e.kind = Entry::Kind::Button;
  e.label = std::move(label);
  e.press = std::move(press);
  SectionNamed(section).entries.push_back(std::move(e));
}

void DevOverlay::Clear() { S().sections.clear(); }

namespace {
// Unlike SectionNamed it adds nothing for an unknown name. Of entries with the same kind and
// label, the first added wins.
Entry* Find(const std::string& section, const std::string& label, Entry::Kind kind) {
  for (Section& s : S().sections)
    if (s.name == section)
      for (Entry& e : s.entries)
        if (e.kind == kind && e.label == label) return &e;
  return nullptr;
}
}  // namespace

bool DevOverlay::SetSlider(const std::string& section, const std::string& label, float value) {
  Entry* e = Find(section, label, Entry::Kind::Slider);
  if (!e || !e->set) return false;
  e->set(std::clamp(value, e->min, e->max));
  return true;
}

bool DevOverlay::Press(const std::string& section, const std::string& label) {
  Entry* e = Find(section, label, Entry::Kind::Button);
  if (!e || !e->press) return false;
  e->press();
  return true;
}

int DevOverlay::EntryCount(const std::string& section) {
  for (const Section& s : S().sections)
    if (s.name == section) return static_cast<int>(s.entries.size());
  return 0;
}

void DevOverlay::RecordFrame(double frameSeconds, double physicsSeconds) {
  // A short exponential average: steady enough to read, quick enough to follow a hitch.
  State& s = S();
  const double k = 0.1;
  // Each call moves the average a tenth of the way: at a steady 16 ms, one 116 ms frame lifts it
  // to 26, and the next 16 ms frame brings it to 25.
  s.frameMs += (frameSeconds * 1000.0 - s.frameMs) * k;
  s.physicsMs += (physicsSeconds * 1000.0 - s.physicsMs) * k;
}

double DevOverlay::FrameMs() { return S().frameMs; }
double DevOverlay::PhysicsMs() { return S().physicsMs; }

bool DevOverlay::HandleEvent(const SDL_Event& event) {
#if HOOPFLICK_DEV_OVERLAY
  State& s = S();
  // Tested before the started check, since this key can be what first leads to ImGui being set up.
  // Repeats are skipped so that holding F1 does not flip the overlay again and again.
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F1 && !event.key.repeat) {
    s.open = !s.open;
    return true;
  }
  if (!s.open || !s.started) return false;
  ImGui_ImplSDL2_ProcessEvent(&event);
  const ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
#else
  (void)event;
  return false;
#endif
}

void DevOverlay::Draw() {
#if HOOPFLICK_DEV_OVERLAY
  State& s = S();
  if (!s.open || !Start()) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 0), ImGuiCond_FirstUseEver);
  ImGui::Begin("Developer (F1)");
  ImGui::Text("frame %.2f ms   physics step %.3f ms", s.frameMs, s.physicsMs);
  for (Section& section : s.sections)
    if (ImGui::CollapsingHeader(section.name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) DrawEntries(section);
  ImGui::End();
  ImGui::Render();
  // The game's last pass may leave its own framebuffer bound: ImGui draws into the window's.
  using BindFramebuffer = void (*)(unsigned, unsigned);
  if (auto bind = reinterpret_cast<BindFramebuffer>(SDL_GL_GetProcAddress("glBindFramebuffer"))) bind(0x8D40, 0);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
#endif
}

void DevOverlay::Shutdown() {
#if HOOPFLICK_DEV_OVERLAY
  State& s = S();
  if (!s.started) return;
  // Both backends reach into the ImGui context, so the context goes last. Clearing started lets
  // Draw set everything up again for a new window.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  s.started = false;
#endif
}

}  // namespace engine
