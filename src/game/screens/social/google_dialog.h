#pragma once
// GoogleDialog: the player's Google Play Games services in one small dialog, opened from the
// leaderboard. LOG IN, LIKE, SHARE and RANK only forward to the host ("googleLogin",
// "googleLike", "googleShare", "googleLB"); the line under the title says whether the player
// is signed in, and changes when the host's log-in answer comes. On a host without these
// services (the desktop's) the line says so, and a button tapped there pops a short message
// instead of doing nothing. Lives in the screen that shows it (Build), hidden until then; each
// time it is shown it comes to the top of its siblings.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class GameSDKManager;

class GoogleDialog : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _statusText;

  /// The dialog "GoogleDialog" under `parent` (a canvas), inactive.
  static GoogleDialog* Build(engine::Object* parent);

  /// The status line: no service here, signed in, or not.
  static std::string StatusText(bool served, bool loggedIn);

  void OnEnable() override;
  void LoginBtnCallback();
  void LikeBtnCallback();
  void ShareBtnCallback();
  void RankBtnCallback();
  void CloseBtnCallback();

 private:
  void OnLogin(bool loggedIn);
  void ShowStatus();
  void Send(const char* method, void (GameSDKManager::*request)());
};

}  // namespace game
