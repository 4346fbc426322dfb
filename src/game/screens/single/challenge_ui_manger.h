#pragma once
// ChallengeUIManger: the challenge screen between the stages of the ladder: before the first
// stage of a visit (NEW, or CONTINUE from a checkpoint), after a passed stage (SUCCESS) and
// after a missed one (FAILED). It shows the stage, a row of score cards (ChallengeScorePage:
// the target, the player's total, after a pass the next target), the coins of a passed stage,
// and the buttons that hand control back to the controller: play, next, retry (a video when
// the host has one, else cash; too little cash opens the shop's cash page and leaves this
// screen up), back to the checkpoint, start over, home.
//
// It keeps no state beyond its cards: every time it is enabled it reads the controller and
// builds them again. After a pass the cards slide one slot left 2 s later (the old target out,
// the total and the next target in view), the next stage's number shows, and a checkpoint
// stage (5, 10, 15 ...) gets its tag.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/math/math.h"

namespace engine {
class Object;
class Scene;
}
namespace engine::ui {
class Animator;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class ChallengeController;
class PanelManager;

/// One score card: a number, and the success, failed and new tags (hidden until asked for).
class ChallengeScorePage : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> _scoreText;
  engine::Ref<engine::ui::Image> _successTag, _failedTag, _newTag;

  void SetScore(int score);
  void Success();
  void Failed();
  void NewTarget();

  /// A card template under `parent`: "TARGET" (gold) or "YOU" (the player's).
  static engine::Object* MakeTarget(engine::Scene& scene, engine::Object* parent);
  static engine::Object* MakeSelf(engine::Scene& scene, engine::Object* parent);
};

class ChallengeUIManger : public engine::Component {
 public:
  static constexpr const char* kNewTitle = "challenge_ui_manger.challenge";  // catalogue id
  static constexpr const char* kSuccessTitle = "challenge_ui_manger.success";  // catalogue id
  static constexpr const char* kFailTitle = "challenge_ui_manger.failed";  // catalogue id
  static constexpr float kSlide = 220;

  // ---- scene data ----
  engine::Ref<ChallengeController> _controller;
  engine::Ref<PanelManager> _buttonManager;
  engine::Resources::Factory _targetPrefab;
  engine::Resources::Factory _selfPrefab;
  engine::Ref<engine::Object> _pageParent;
  /// The title's ribbon and its words; the "sprites" are the ribbon's looks by state.
  engine::Ref<engine::ui::Image> _titleImage;
  engine::Ref<engine::ui::Text> _titleText;
  std::string _newSprite = kNewTitle, _successSprite = kSuccessTitle, _failSprite = kFailTitle;
  engine::Ref<engine::ui::Text> _levelText;
  engine::Ref<engine::ui::Image> _newCheckTag;
  engine::Ref<engine::ui::Text> _returnLevelText;
  engine::Ref<engine::ui::Animator> _menu1, _menu2, _menu3, _menu4;
  engine::Ref<engine::ui::Text> _rewardText;
  engine::Ref<engine::ui::Image> _reliveImage;
  /// [0] the video face, [1] the cash face.
  std::string _reliveSprite[2] = {"video", "cash"};
  engine::Ref<engine::ui::Image> _costImage;
  engine::Ref<engine::ui::Text> _costText;
  /// Cash price of a retry (0: the mode table's).
  int _reliveCost = 0;
  engine::Vector3 _posLeft1{-110, 0, 0};
  engine::Vector3 _posRight1{110, 0, 0};
  engine::Vector3 _posRight2{330, 0, 0};
  /// The shop over the game (the child "Shop" of the canvas).
  engine::Ref<engine::Object> _shopMenu;

  /// The panel "Challenge" under `parent` (the game screen), inactive until opened.
  static ChallengeUIManger* Build(engine::Object* parent);

  /// The price a retry costs now.
  int ReliveCost() const;
  /// The retry is offered by video now (the host has one).
  bool OffersVideo() const { return _offersVideo; }

  // ---- buttons ----
  void Play();
  void ReturnLevel();
  void ResetGame();
  void RetryLevel();
  void GoStartMenu();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  ChallengeScorePage* AddCard(const engine::Resources::Factory& prefab, engine::Vector3 at, int score);
  void ClearCards();
  void NewCards();
  void SuccessCards();
  void FailureCards();
  void SetTitle(const std::string& look);
  void OpenRow(engine::ui::Animator* row);
  void SlideEnd();
  void OnVideoRelive(int amount);
  engine::Routine SuccessSlide();
  engine::Routine FailureWait();

  engine::Ref<ChallengeScorePage> _nextCard;
  int _nextLevel = 0;
  bool _offersVideo = false;
  bool _videoAsked = false;
};

}  // namespace game
