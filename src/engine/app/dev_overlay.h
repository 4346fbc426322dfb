#pragma once
// DevOverlay: a development build's tuning overlay, drawn with Dear ImGui over the game and
// opened and closed with F1. The engine shows the frame time and the physics step time; a
// program fills the rest through a registry of sections, each a list of read-outs, sliders and
// buttons that the overlay draws in the order they were added:
//
//   DevOverlay::AddText("Body", [] { return std::string("speed 7.1 m/s"); });
//   DevOverlay::AddSlider("Feel", "force factor", get, set, 0.5f, 4.0f);
//   DevOverlay::AddButton("Feel", "print JSON", [] { std::cout << ...; });
//
// The registry is always there (registering costs nothing), but the overlay itself is only
// built with HOOPFLICK_DEV_OVERLAY (a CMake option, on for the desktop, off for a release
// package and for the browser): without it Available() is false, F1 does nothing and nothing of
// ImGui is linked. Headless and offscreen runs never open it unless asked to by Open(), so a
// recorded run and a screenshot stay the same whether the overlay was built or not.
#include <functional>
#include <string>

union SDL_Event;

namespace engine {

class DevOverlay {
 public:
  /// Built into this program (HOOPFLICK_DEV_OVERLAY).
  static bool Available();
  static bool IsOpen();
  static void Open(bool open);

  static void AddText(std::string section, std::function<std::string()> text);
  static void AddSlider(std::string section, std::string label, std::function<float()> get,
                        std::function<void(float)> set, float min, float max);
  static void AddButton(std::string section, std::string label, std::function<void()> press);
  /// Drops everything registered (tests).
  static void Clear();

  /// Moves a slider as a drag would (clamped to its range), presses a button: for scripts and
  /// tests. False when the section has no such entry.
  static bool SetSlider(const std::string& section, const std::string& label, float value);
  static bool Press(const std::string& section, const std::string& label);
  /// How many entries a section holds (tests, and a program checking its own registration).
  static int EntryCount(const std::string& section);

  // ---- the frame loop's side ----
  /// One frame's wall time and the last physics step's time, seconds, for the read-out.
  static void RecordFrame(double frameSeconds, double physicsSeconds);
  /// Frame and physics milliseconds, smoothed over the last frames.
  static double FrameMs();
  static double PhysicsMs();
  /// Sees an SDL event first: F1 toggles the overlay; while it is open, the pointer and keys
  /// ImGui wants are kept from the game. Returns whether the game must not see the event.
  static bool HandleEvent(const SDL_Event& event);
  /// Draws the overlay into the window's framebuffer, before the frame is shown.
  static void Draw();
  /// Releases ImGui (the window is about to close).
  static void Shutdown();
};

}  // namespace engine
