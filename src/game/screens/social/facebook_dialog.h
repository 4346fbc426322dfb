#pragma once
// FacebookDialog: the player's Facebook in one small dialog, opened from the leaderboard. Each
// time it is shown it asks the host for the friends' scores ("facebookGetScore") and comes to
// the top of its siblings. LOG IN, LIKE and SHARE only forward to the host ("facebookLogin",
// "facebookLike", "facebookShare"); RANK opens the friends' ranking (FacebookRankLayer) and
// hides the dialog. The line under the title says whether the player is logged in, and changes
// when the host's log-in answer comes. On a host without Facebook (the desktop's) the line says
// so, and LOG IN, LIKE or SHARE tapped there pops a short message instead of doing nothing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Text;
}

namespace game {

class GameSDKManager;
class PanelManager;

class FacebookDialog : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _statusText;
  /// The friends' ranking and the stack it opens on (empty: it is just shown).
  engine::Ref<engine::ui::Animator> _rankLayer;
  engine::Ref<PanelManager> _panelManager;

  /// The dialog "FacebookDialog" under `parent` (a canvas), inactive.
  static FacebookDialog* Build(engine::Object* parent);

  /// The status line: no Facebook here, logged in, or not.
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
