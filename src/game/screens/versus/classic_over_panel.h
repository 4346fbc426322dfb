#pragma once
// ClassicOverPanel: the classic result ("ClassicOver"). Each time it shows it reads the match
// from the running versus controller: both final scores, the winner's block lit (tag, frame,
// winner's cup, score in the win colour), then after 1 s the pot flows to the winner's coins by
// pot / 44 a step (at least 1) until it is all there. It only animates: the pot was paid when
// the match was decided. HOME goes to the main menu, REPLAY back to the venue selection.
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/math/color.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Image;
class Text;
}

namespace game {

/// One side's result block.
struct OverInfo {
  engine::Ref<engine::Object> _winTag, _winRect;
  engine::Ref<engine::ui::Text> _nameText, _feeText, _scoreText;
  /// The side's head, and the cup it takes: gold for the winner, silver for the other.
  engine::Ref<engine::ui::Image> _headImage, _cupImage;
  /// The side's card, lit for the winner.
  engine::Ref<engine::ui::Image> _card;
};

class ClassicOverPanel : public engine::Component {
 public:
  static constexpr int kPrizeSteps = 44;

  engine::Ref<engine::ui::Text> _titleText, _prizeText;
  OverInfo _player, _competitor;
  engine::Color _winColor = engine::Color::Hex(0xffd34d);
  const char* _winCupSprite = "cup";
  const char* _defeatCupSprite = "cup_silver";
  /// The found opponent's head, as matchmaking showed it.
  const char* _competitorHead = "head6";

  /// The main panel "ClassicOver" under `parent` (inactive).
  static ClassicOverPanel* Build(engine::Object* parent);

  int PlayerFee() const { return _playerFee; }
  void SetPlayerFee(int v);
  int CompetitorFee() const { return _competitorFee; }
  void SetCompetitorFee(int v);
  int PrizeCount() const { return _prizeCount; }
  void SetPrizeCount(int v);
  bool ShowsWin() const { return _win; }

  void OnEnable() override;
  void BackToMainMenu();
  void Replay();

 private:
  engine::Routine FlowTo(bool toPlayer);
  int Prize() const;

  int _playerFee = 0, _competitorFee = 0, _prizeCount = 0;
  bool _win = false;
};

}  // namespace game
