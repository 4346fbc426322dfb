#pragma once
// ClassicMatchPanel: classic matchmaking ("Classic_Match"). It runs the opponent search, then
// the two stakes flow into the pot, and at the very end the player's fee is charged (once, with
// the coins checked again) and the venue's match scene loads. Closing the panel before that
// stops everything and charges nothing; too few coins at the charge open the shop's coin page and
// lead back to the venue selection.
//
//   search (3 s) -> back button hidden, 0.5 s -> the stakes flow, 2.2 s -> the pot, 1 s -> charge
//
// The stakes drain by fee / 36 and the pot fills by pot / 44 every 0.05 s, each step at least 1
// coin and the last one clamped, so every count ends exactly.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/ui/animator.h"

namespace engine {
class Object;
}
namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class Image;
class Text;
}

namespace game {

class CircularRolling;
class PanelManager;

class ClassicMatchPanel : public engine::Component {
 public:
  static constexpr int kFeeSteps = 36, kPrizeSteps = 44;
  static constexpr float kStep = 0.05f;

  // ---- scene data ----
  engine::Ref<engine::ui::Text> _titleText;
  engine::Ref<engine::render::ParticleSystem> _particle;
  engine::Ref<engine::Object> _goldImage;
  engine::Ref<CircularRolling> _competitorMatcher;
  engine::Ref<engine::ui::Text> _playerFeeText, _competitorFeeText, _prizeCountText;
  engine::Ref<engine::Object> _returnButton;
  /// The player's own head, painted from their name and ball.
  engine::Ref<engine::ui::Image> _playerHead;
  engine::Ref<PanelManager> _menuMgr;
  engine::Ref<engine::ui::Animator> _backTo;

  /// The panel under `canvas` (inactive).
  static ClassicMatchPanel* Build(engine::Object* canvas);

  // ---- properties ----
  int PlayerFee() const { return _playerFee; }
  void SetPlayerFee(int v);
  int CompetitorFee() const { return _competitorFee; }
  void SetCompetitorFee(int v);
  int PrizeCount() const { return _prizeCount; }
  void SetPrizeCount(int v);
  /// The venue (1 to 5).
  int Index() const { return _index; }
  /// The fee of this matchmaking was charged.
  bool FeeCharged() const { return _feeCharged; }

  /// Starts matchmaking for venue page `page` (0 to 4).
  void SetIndex(int page);
  /// Closed: the money bar's buttons are free again.
  void OnDisable() override;
  void PlayEffect();
  /// The back button: closes matchmaking, nothing charged.
  void ReturnBtnCallback();

  /// The per-step amounts, at least 1.
  static int FeeStep(int fee) { return fee / kFeeSteps > 0 ? fee / kFeeSteps : 1; }
  static int PrizeStep(int prize) { return prize / kPrizeSteps > 0 ? prize / kPrizeSteps : 1; }

 private:
  engine::Routine Matchmaking();
  engine::Routine CoinFlow();
  void Charge();
  int Fee() const;
  int Prize() const;

  int _playerFee = 0, _competitorFee = 0, _prizeCount = 0;
  int _index = 1;
  bool _feeCharged = false;
};

}  // namespace game
