#pragma once
// SettingPanel: the music and sound switches. Each switch is a 0..1 slider used as on/off; a
// change is written to the settings store at once and heard at once (the music pauses or
// resumes, effects go silent or come back). Moving a switch to the value already stored
// writes nothing and leaves the players alone. Shown as a sub-panel of its screen's panel
// stack; its close button closes it there. The language button shows the language in use by its
// own name; a tap moves to the next language the game offers, saved through the player data, and
// opens the menu anew in it.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
}

namespace game {

class PanelManager;

class SettingPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> _musicBar;
  engine::Ref<engine::ui::Slider> _audioBar;
  engine::Ref<engine::ui::Text> _languageText;
  /// The panel stack it is a sub-panel of (scene data; empty: closing just hides it).
  engine::Ref<PanelManager> _panelManager;

  /// The panel under `parent` with the panel animator, inactive.
  static SettingPanel* Build(engine::Object* parent);

  /// The sliders show the stored switches.
  void OnEnable() override;
  void MusicSetting(float v);
  void AudioSetting(float v);
  void LanguageBtnCallback();
  void CloseBtnCallback();
};

}  // namespace game
