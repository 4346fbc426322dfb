#pragma once
// SingleExtraUIManager: the extra-chance screen, opened as a sub-panel by a mode whose game ran
// out: "Extra Time" (+seconds, TIME modes) or "Extra Ball" (+balls, COUNT modes), for a video
// (once a game, when the host has one) or for cash. Too little cash shows the shop on its cash
// page and leaves the offer up.
//
// The free way is offered only on the host's answer to the question the screen asks when it
// opens, and changes with every later answer until the video is asked for; a relive video
// watched during a journey level is reported to analytics as ("video", "Relive", the level).
//
// The offer times out: a ring empties over `_stayTime` seconds (8) and, at 0, the offer is
// declined, so an idle player is never stuck on it. The ring stops while a video is being
// watched (the host's answer is awaited) and while the shop is up. A relive answer arriving
// after the offer was declined finds it withdrawn and changes nothing.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/messages.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class SingleModelController;

class SingleExtraUIManager : public engine::Component {
 public:
  static inline SingleExtraUIManager* share = nullptr;
  engine::Share<SingleExtraUIManager> _shareSlot{this};

  static constexpr const char* kExtraTime = "single_extra_ui_manager.extra_time";  // catalogue id
  static constexpr const char* kExtraBall = "single_extra_ui_manager.extra_ball";  // catalogue id

  // ---- scene data ----
  engine::Ref<engine::ui::Text> _titleText, _extraText, _costText;
  engine::Ref<engine::ui::Image> _extraImage, _progressImage, _videoImage;
  engine::Ref<engine::ui::Text> _useText;
  engine::Ref<engine::ui::Image> _costBg;
  /// [0] extra time, [1] extra balls.
  std::array<std::string, 2> _sprites = {"replay", "ball"};
  /// Seconds and balls offered, and the cash price (0: the running mode's table).
  int _extraTime = 0;
  int _extraBall = 0;
  float _stayTime = 8;
  int _extraCost = 0;
  float _updateTime = 0;
  engine::Ref<engine::Object> _shop;

  /// The sub-panel "Extra" under `parent` (inactive).
  static SingleExtraUIManager* Build(engine::Object* parent);

  /// The offer's texts for a game model: title, "+10 Sec" or "+3 Ball".
  static std::string TitleFor(bool time) { return engine::Tr(time ? kExtraTime : kExtraBall); }
  static std::string AmountText(bool time, int amount);

  /// The video way is offered now (a video is there and none was used this game).
  bool OffersVideo() const { return _offersVideo; }
  /// The ring is stopped (a video is awaited, or the shop is up).
  bool CountdownHeld() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  /// Accept: by video when offered, otherwise by cash.
  void Use();
  /// Decline: the game ends.
  void NoUse();

 private:
  static SingleModelController* Controller();
  int Amount() const;
  int Cost() const;
  void OnVideoRelive(int amount);
  void OnVideoState(bool hasVideo);
  /// Shows the free way or the cash way, by the host's latest answer.
  void ShowWay();
  engine::Routine CountDown(float dt);

  bool _offersVideo = false;
  bool _videoAsked = false;
};

}  // namespace game
