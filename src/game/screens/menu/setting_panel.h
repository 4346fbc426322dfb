#pragma once
#include <string>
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

namespace engine::ui {
class Text;
class TextField;
}

namespace game {

class PanelManager;

class SettingPanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> _musicBar;
  engine::Ref<engine::ui::Slider> _audioBar;
  /// The friend code and the server, on the net host (empty otherwise).
  engine::Ref<engine::ui::Text> _onlineText;
  engine::Ref<engine::ui::Text> _languageText;
  /// A friend's code to link, and the server's address.
  engine::Ref<engine::ui::TextField> _friendField;
  engine::Ref<engine::ui::TextField> _serverField;
  /// The panel stack it is a sub-panel of (scene data; empty: closing just hides it).
  engine::Ref<PanelManager> _panelManager;

  /// The panel under `parent` with the panel animator, inactive.
  static SettingPanel* Build(engine::Object* parent);

  /// The sliders show the stored switches.
  void OnEnable() override;
  /// The online line follows the bridge: the code arrives once the server has answered.
  void Update() override;
  static std::string OnlineText(const std::string& server, const std::string& code, const std::string& linked);
  void MusicSetting(float v);
  void AudioSetting(float v);
  void LanguageBtnCallback();
  void LinkBtnCallback();
  void SaveServerBtnCallback();
  void CloseBtnCallback();
};

}  // namespace game
