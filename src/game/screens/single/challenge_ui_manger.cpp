/*
 * Builds the challenge panel in code and fills it from the controller's state each time it is
 * enabled. Build lays out the title, the masked card window and four overlapping button rows that
 * start hidden. OnEnable chooses the title, the cards and the row: before a stage the row opens at
 * once, while after a pass or a miss a routine opens it following a wait. Button presses go back
 * to the controller, and a video retry returns later through OnVideoRelive. The controller
 * reference has to be filled before the panel is enabled, since Build leaves it empty and OnEnable
 * does nothing without it.
 */
#include "game/screens/single/challenge_ui_manger.h"

#include "engine/core/messages.h"

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/flow/game_scene_manager.h"
#include "game/modes/challenge_controller.h"
#include "game/panels/coins_animate.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"
#include "game/screens/shop/shop_panel.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

// ---- the score card ----

void ChallengeScorePage::SetScore(int score) {
  if (ui::Text* t = _scoreText.Get()) t->SetText(std::to_string(score));
}

namespace {

// Only turns a tag on. Nothing turns one off again, which works because the cards are destroyed
// and made anew for every result.
void ShowTag(const engine::Ref<ui::Image>& tag) {
  if (ui::Image* i = tag.Get()) i->GetObject()->SetActive(true);
}

// Cards are 200 wide and their slots 220 apart (kSlide), so neighbours keep a gap of 20.
constexpr Vector2 kCardSize{200, 240};

// The common body of both card factories, which differ in caption and colours only. The returned
// object carries the ChallengeScorePage that AddCard looks up to set the number. The scene goes
// unused here.
Object* MakeCard(engine::Scene&, Object* parent, const std::string& caption, engine::Color plate, engine::Color number) {
  ui::Image* card = style::MakeCard(parent, "Card", kCardSize, plate);
  card->SetRaycastTarget(false);
  Object* o = card->GetObject();
  ui::RectTransform::Of(o)->Place({0.5f, 0.5f}, kCardSize, {0, 0});
  auto* page = o->AddComponent<ChallengeScorePage>();
  ui::Text* cap = style::MakeBody(o, "Caption", caption, {180, 34}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(cap->GetObject())->Place({0.5f, 1}, {180, 34}, {0, -22});
  ui::Text* score = style::MakeTitle(o, "Score", "0", {190, 80}, 60, number);
  ui::RectTransform::Of(score->GetObject())->Place({0.5f, 0.5f}, {190, 80}, {0, -6});
  page->_scoreText = score;

  // The three tags sit on the same spot at the bottom of the card. That is fine as long as a card
  // gets one of them: the tick goes to the player's card, the cross to a missed target, the new
  // tag to the next target.
  ui::Image* ok = style::MakeIcon(o, "SuccessTag", "tick", 56);
  ui::RectTransform::Of(ok->GetObject())->Place({0.5f, 0}, {56, 56}, {0, 40});
  ok->SetColor(style::kPrimary);
  page->_successTag = ok;
  ui::Image* failed = style::MakeIcon(o, "FailedTag", "cross", 56);
  ui::RectTransform::Of(failed->GetObject())->Place({0.5f, 0}, {56, 56}, {0, 40});
  failed->SetColor(style::kClose);
  page->_failedTag = failed;
  ui::Image* next = style::MakeCard(o, "NewTag", {110, 40}, style::kAccent);
  ui::RectTransform::Of(next->GetObject())->Place({0.5f, 0}, {110, 40}, {0, 48});
  ui::Text* nextText = style::MakeTitle(next->GetObject(), "Text", engine::Tr("challenge_ui_manger.next"), {110, 40}, style::kSmallSize);
  ui::RectTransform::Of(nextText->GetObject())->Place({0.5f, 0.5f}, {110, 40}, {0, 0});
  page->_newTag = next;
  for (ui::Image* tag : {ok, failed, next}) {
    tag->SetRaycastTarget(false);
    tag->GetObject()->SetActive(false);
  }
  return o;
}

}  // namespace

void ChallengeScorePage::Success() { ShowTag(_successTag); }
void ChallengeScorePage::Failed() { ShowTag(_failedTag); }
void ChallengeScorePage::NewTarget() { ShowTag(_newTag); }

Object* ChallengeScorePage::MakeTarget(engine::Scene& scene, Object* parent) {
  return MakeCard(scene, parent, engine::Tr("challenge_ui_manger.target"), style::kCard, style::kGold);
}

Object* ChallengeScorePage::MakeSelf(engine::Scene& scene, Object* parent) {
  return MakeCard(scene, parent, engine::Tr("challenge_ui_manger.you"), engine::Color::Hex(0x2f5d8c), style::kText);
}

// ---- the screen ----

namespace {

// Ties a button to one of the screen's methods, given as a member pointer. The handler keeps a Ref
// instead of the raw pointer and tests it at each click, so a click that outlives the screen does
// nothing.
template <class F>
ui::Button* Button(ChallengeUIManger* screen, Object* row, std::string name, style::ButtonKind kind, std::string label,
                   Vector2 size, Vector2 at, F call) {
  ui::Button* b = style::MakeButton(row, std::move(name), kind, std::move(label), size);
  ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0.5f}, size, at);
  engine::Ref<ChallengeUIManger> self(screen);
  b->onClick.Subscribe([self, call] {
    if (ChallengeUIManger* s = self.Get()) (s->*call)();
  });
  return b;
}

// An inactive panel stretched over the whole button area. All four rows lie on top of each other,
// so they must be opened through the PanelManager, one at a time.
ui::Animator* Row(Object* buttons, const char* name) {
  Object* row = ui::CreateUIObject(buttons, name);
  ui::RectTransform::Of(row)->Stretch();
  style::MakePanelAnimator(row);
  row->SetActive(false);
  return row->GetComponent<ui::Animator>();
}

// Two kHalf buttons fit side by side at x -135 and 135: they span -260 to -10 and 10 to 260,
// within the 540 wide button area.
constexpr Vector2 kWide{420, 88}, kHalf{250, 80};

}  // namespace

ChallengeUIManger* ChallengeUIManger::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "Challenge");
  Object* panel = anim->GetObject();
  // The rows' stack wakes before the screen that opens a row as it wakes.
  auto* rows = panel->AddComponent<PanelManager>();
  auto* screen = panel->AddComponent<ChallengeUIManger>();
  screen->_buttonManager = rows;
  // These are functions, not finished cards: each AddCard call runs one to make a new card.
  screen->_targetPrefab = &ChallengeScorePage::MakeTarget;
  screen->_selfPrefab = &ChallengeScorePage::MakeSelf;
  Object* frame = style::MakeFrame(panel, "Frame", {580, 860})->GetObject();

  ui::Image* ribbon = style::MakeCard(frame, "Title", {380, 80}, style::kSecondary);
  ui::RectTransform::Of(ribbon->GetObject())->Place({0.5f, 1}, {380, 80}, {0, -36});
  ribbon->SetRaycastTarget(false);
  screen->_titleImage = ribbon;
  ui::Text* title = style::MakeTitle(ribbon->GetObject(), "Text", engine::Tr(kNewTitle), {360, 70}, style::kHeadingSize);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 0.5f}, {360, 70}, {0, 0});
  screen->_titleText = title;

  ui::Text* stageCaption = style::MakeBody(frame, "StageCaption", engine::Tr("challenge_ui_manger.stage"), {200, 36}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(stageCaption->GetObject())->Place({0.5f, 1}, {200, 36}, {0, -140});
  ui::Text* level = style::MakeTitle(frame, "Level", "1", {240, 96}, 84, style::kGold);
  ui::RectTransform::Of(level->GetObject())->Place({0.5f, 1}, {240, 96}, {0, -176});
  screen->_levelText = level;
  // Hidden until SlideEnd finds that the next stage is a checkpoint; OnDisable hides it again.
  ui::Image* check = style::MakeCard(frame, "CheckTag", {190, 44}, style::kAccent);
  ui::RectTransform::Of(check->GetObject())->Place({0.5f, 1}, {190, 44}, {170, -200});
  check->SetRaycastTarget(false);
  ui::Text* checkText = style::MakeTitle(check->GetObject(), "Text", engine::Tr("challenge_ui_manger.checkpoint"), {190, 44}, style::kSmallSize);
  ui::RectTransform::Of(checkText->GetObject())->Place({0.5f, 0.5f}, {190, 44}, {0, 0});
  check->GetObject()->SetActive(false);
  screen->_newCheckTag = check;

  // Two slots show; the third card waits outside them and slides in.
  Object* cards = ui::CreateUIObject(frame, "Cards");
  // The window spans x -220 to 220, just enough for the slots at -110 and 110. A card at 330 spans
  // 230 to 430, so the mask cuts it off entirely until the slide brings it in.
  ui::RectTransform::Of(cards)->Place({0.5f, 0.5f}, {440, 250}, {0, -10});
  cards->AddComponent<ui::RectMask>();
  screen->_pageParent = cards;

  Object* buttons = ui::CreateUIObject(frame, "Buttons");
  ui::RectTransform::Of(buttons)->Place({0.5f, 0}, {540, 250}, {0, 40});

  ui::Animator* menu1 = Row(buttons, "New");
  Button(screen, menu1->GetObject(), "PlayBtn", style::ButtonKind::Primary, engine::Tr("challenge_ui_manger.play"), kWide, {0, 50}, &ChallengeUIManger::Play);
  Button(screen, menu1->GetObject(), "HomeBtn", style::ButtonKind::Secondary, engine::Tr("challenge_ui_manger.home"), kHalf, {0, -60},
         &ChallengeUIManger::GoStartMenu);
  screen->_menu1 = menu1;

  ui::Animator* menu2 = Row(buttons, "Continue");
  Button(screen, menu2->GetObject(), "PlayBtn", style::ButtonKind::Primary, engine::Tr("challenge_ui_manger.continue"), kWide, {0, 50},
         &ChallengeUIManger::Play);
  Button(screen, menu2->GetObject(), "ResetBtn", style::ButtonKind::Secondary, engine::Tr("challenge_ui_manger.start_over"), kHalf, {-135, -60},
         &ChallengeUIManger::ResetGame);
  Button(screen, menu2->GetObject(), "HomeBtn", style::ButtonKind::Secondary, engine::Tr("challenge_ui_manger.home"), kHalf, {135, -60},
         &ChallengeUIManger::GoStartMenu);
  screen->_menu2 = menu2;

  ui::Animator* menu3 = Row(buttons, "Failed");
  // Made with an empty label, because the face is put together below from an icon, a word and a
  // cost badge that FailureCards switches between video and cash.
  ui::Button* retry = Button(screen, menu3->GetObject(), "RetryBtn", style::ButtonKind::Primary, "", kWide, {0, 50},
                             &ChallengeUIManger::RetryLevel);
  Object* face = retry->GetObject();
  // Hides the button's own label. This has to happen before RetryText is added under the same
  // button, or the search for a Text could find that one instead.
  if (ui::Text* label = face->GetComponentInChildren<ui::Text>()) label->GetObject()->SetActive(false);
  ui::Image* relive = style::MakeIcon(face, "Face", "video", 60);
  ui::RectTransform::Of(relive->GetObject())->Place({0.5f, 0.5f}, {60, 60}, {-120, 0});
  relive->SetRaycastTarget(false);
  screen->_reliveImage = relive;
  ui::Text* retryText = style::MakeTitle(face, "RetryText", engine::Tr("challenge_ui_manger.retry"), {160, 50}, style::kButtonSize);
  ui::RectTransform::Of(retryText->GetObject())->Place({0.5f, 0.5f}, {160, 50}, {10, 0});
  ui::Image* cost = style::MakeCard(face, "Cost", {90, 50}, engine::Color(0, 0, 0, 0.25f));
  ui::RectTransform::Of(cost->GetObject())->Place({0.5f, 0.5f}, {90, 50}, {140, 0});
  cost->SetRaycastTarget(false);
  // The number is a placeholder; FailureCards writes the real price from ReliveCost.
  ui::Text* costText = style::MakeTitle(cost->GetObject(), "Text", "2", {80, 44}, style::kButtonSize, style::kGold);
  ui::RectTransform::Of(costText->GetObject())->Place({0.5f, 0.5f}, {80, 44}, {0, 0});
  screen->_costImage = cost;
  screen->_costText = costText;
  ui::Button* back = Button(screen, menu3->GetObject(), "ReturnBtn", style::ButtonKind::Secondary, "", kHalf, {-135, -60},
                            &ChallengeUIManger::ReturnLevel);
  // As with the retry button, the built-in label goes before the new texts come. The caption and
  // the stage number are separate texts, so FailureCards rewrites the number alone.
  if (ui::Text* label = back->GetObject()->GetComponentInChildren<ui::Text>()) label->GetObject()->SetActive(false);
  ui::Text* backText = style::MakeTitle(back->GetObject(), "Caption", engine::Tr("challenge_ui_manger.back_to"), {150, 44}, style::kButtonSize - 4);
  ui::RectTransform::Of(backText->GetObject())->Place({0.5f, 0.5f}, {150, 44}, {-30, 0});
  ui::Text* returnLevel = style::MakeTitle(back->GetObject(), "Stage", "1", {70, 44}, style::kButtonSize, style::kGold);
  ui::RectTransform::Of(returnLevel->GetObject())->Place({0.5f, 0.5f}, {70, 44}, {80, 0});
  screen->_returnLevelText = returnLevel;
  Button(screen, menu3->GetObject(), "HomeBtn", style::ButtonKind::Secondary, engine::Tr("challenge_ui_manger.home"), kHalf, {135, -60},
         &ChallengeUIManger::GoStartMenu);
  screen->_menu3 = menu3;

  ui::Animator* menu4 = Row(buttons, "Success");
  ui::Image* coin = style::MakeIcon(menu4->GetObject(), "Coin", "coin", 48);
  ui::RectTransform::Of(coin->GetObject())->Place({0.5f, 0.5f}, {48, 48}, {-60, 100});
  ui::Text* reward = style::MakeTitle(menu4->GetObject(), "Reward", "+0", {200, 50}, style::kHeadingSize - 6, style::kGold);
  ui::RectTransform::Of(reward->GetObject())->Place({0.5f, 0.5f}, {200, 50}, {60, 100});
  screen->_rewardText = reward;
  // Uses the same handler as the other play buttons; Play tells a passed stage from the rest by
  // the controller's state.
  Button(screen, menu4->GetObject(), "PlayBtn", style::ButtonKind::Primary, engine::Tr("challenge_ui_manger.next_stage"), kWide, {0, 15}, &ChallengeUIManger::Play);
  Button(screen, menu4->GetObject(), "HomeBtn", style::ButtonKind::Secondary, engine::Tr("challenge_ui_manger.home"), kHalf, {0, -85},
         &ChallengeUIManger::GoStartMenu);
  screen->_menu4 = menu4;

  // On a landscape window the frame is wide and low: the stage with its cards on the left, the
  // buttons on the right.
  constexpr float kLeft = -250, kRight = 260;
  style::ShiftWide(frame, {0, 0}, {1040, 590});
  for (const char* name : {"Title", "StageCaption", "Level"}) style::ShiftWide(frame->Find(name), {kLeft, 0});
  style::ShiftWide(check->GetObject(), {kLeft + 60, 0});
  style::PlaceWide(cards, {0.5f, 0.5f}, {440, 250}, {kLeft, -120});
  style::PlaceWide(buttons, {0.5f, 0.5f}, {540, 250}, {kRight, 0});
  return screen;
}

// Looks up the shop once. Without a tagged canvas the reference stays empty, and a retry the
// player cannot pay for then opens no shop.
void ChallengeUIManger::Awake() {
  engine::Scene* scene = GetScene();
  Object* canvas = scene ? scene->FindWithTag("Canvas") : nullptr;
  if (!canvas) return;
  _shopMenu = canvas->Find("Shop");
}

// A positive _reliveCost on the screen wins, then the controller's price, and 2 stands in when
// there is no controller. With _reliveCost at 0 and a controller present, the controller decides.
int ChallengeUIManger::ReliveCost() const {
  if (_reliveCost > 0) return _reliveCost;
  const ChallengeController* c = _controller.Get();
  return c ? c->ReliveCost() : 2;
}

// Without a controller it leaves before listening for the video answer or touching any text, so
// the panel keeps whatever it showed.
void ChallengeUIManger::OnEnable() {
  ChallengeController* c = _controller.Get();
  if (!c) return;
  Listen(GameSDKManager::EventVideoRelive, &ChallengeUIManger::OnVideoRelive);
  switch (c->State()) {
    case ChallengeState::NEW:
      // NEW and CONTINUE look the same apart from the row: the one for CONTINUE adds the button
      // that starts over.
      SetTitle(_newSprite);
      NewCards();
      OpenRow(_menu1.Get());
      break;
    case ChallengeState::CONTINUE:
      SetTitle(_newSprite);
      NewCards();
      OpenRow(_menu2.Get());
      break;
    // No row is opened here. SuccessCards starts the slide, and the row with the next stage button
    // comes up when the slide ends.
    case ChallengeState::SUCCESS:
      SetTitle(_successSprite);
      SuccessCards();
      if (GameSoundController::share) GameSoundController::share->PlayLevelPassed();
      // Runs for a positive reward only, with the reward text as its object, or this panel if that
      // text is gone.
      if (c->GetReward() > 0) CoinsAnimate::Pay(0, _rewardText.Get() ? _rewardText->GetObject() : GetObject());
      break;
    case ChallengeState::FAILED:
      SetTitle(_failSprite);
      FailureCards();
      if (GameSoundController::share) GameSoundController::share->PlayLevelFailed();
      break;
  }
  // Shows the stage just played or about to be played. After a pass SuccessSlide replaces it with
  // the next number once its wait is over.
  if (ui::Text* t = _levelText.Get()) t->SetText(std::to_string(c->_currentLevel));
}

// Undoes what OnEnable does not reset itself: the checkpoint tag would otherwise still show at the
// next visit, and the open row would remain the manager's current one.
void ChallengeUIManger::OnDisable() {
  if (ui::Image* tag = _newCheckTag.Get()) tag->GetObject()->SetActive(false);
  if (PanelManager* rows = _buttonManager.Get()) rows->CloseCurrentImmediate();
  // A retry video still unanswered when the screen goes takes no late answer.
  if (_videoAsked && GameSDKManager::share) GameSDKManager::share->WithdrawReliveOffer();
  // Cleared even when there is no SDK object to withdraw from, so the next visit starts with no
  // request pending.
  _videoAsked = false;
}

// The look serves twice: it is the catalogue id of the title's words and the key to the ribbon's
// colour. A look that is neither the success nor the fail string gets the neutral colour, which is
// how NEW and CONTINUE share one.
void ChallengeUIManger::SetTitle(const std::string& look) {
  if (ui::Text* t = _titleText.Get()) t->SetText(engine::Tr(look));
  if (ui::Image* ribbon = _titleImage.Get())
    ribbon->SetColor(look == _successSprite ? style::kPrimary : look == _failSprite ? style::kClose : style::kSecondary);
}

// Takes null for the row, so callers can pass an unresolved reference straight in; nothing opens
// then.
void ChallengeUIManger::OpenRow(ui::Animator* row) {
  if (PanelManager* rows = _buttonManager.Get(); rows && row) rows->OpenPanel(row);
}

// Forgets the next-target card before destroying the cards, and does so even when the parent is
// gone, so SlideEnd cannot tag a card from an earlier result.
void ChallengeUIManger::ClearCards() {
  _nextCard = {};
  Object* parent = _pageParent.Get();
  if (!parent) return;
  for (Object* child : parent->Children()) child->Destroy();
}

// Makes one card at a position local to the card window and writes its number. Returns null when
// the parent, the scene, the factory or the score component is missing, so callers test the result
// before asking for a tag.
ChallengeScorePage* ChallengeUIManger::AddCard(const engine::Resources::Factory& prefab, engine::Vector3 at, int score) {
  Object* parent = _pageParent.Get();
  engine::Scene* scene = GetScene();
  if (!parent || !scene || !prefab) return nullptr;
  Object* card = engine::Resources::Instantiate(prefab, *scene, parent);
  if (!card) return nullptr;
  // Replaces the centred position the card factory gave it.
  card->SetLocalPosition(at);
  card->SetLocalScale({1, 1, 1});
  ChallengeScorePage* page = card->GetComponent<ChallengeScorePage>();
  if (page) page->SetScore(score);
  return page;
}

// Uses the controller without a test; OnEnable is the caller and has already checked it. The same
// holds for SuccessCards and FailureCards.
void ChallengeUIManger::NewCards() {
  ClearCards();
  const ChallengeController* c = _controller.Get();
  AddCard(_targetPrefab, _posLeft1, c->GetTarget(c->_currentLevel));
  AddCard(_selfPrefab, _posRight1, c->GetScore());
}

// Lays out three cards while the controller still counts the passed stage as current; NextLevel is
// not called until the player presses play. After stage 4, the target of 4 stands at -110, the
// player's score at 110 with its tick, and the target of 5 out of sight at 330.
void ChallengeUIManger::SuccessCards() {
  ClearCards();
  ChallengeController* c = _controller.Get();
  AddCard(_targetPrefab, _posLeft1, c->GetTarget(c->_currentLevel));
  if (ChallengeScorePage* self = AddCard(_selfPrefab, _posRight1, c->GetScore())) self->Success();
  // Remembered so that SlideEnd can put the new tag on this card once it has come into view.
  _nextCard = AddCard(_targetPrefab, _posRight2, c->GetTarget(c->_currentLevel + 1));
  if (ui::Text* t = _rewardText.Get()) t->SetText(engine::Str("+", engine::ui::FormatN0(c->GetReward())));
  StartRoutine(SuccessSlide());
  if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(1);
}

void ChallengeUIManger::FailureCards() {
  ClearCards();
  const ChallengeController* c = _controller.Get();
  if (ChallengeScorePage* target = AddCard(_targetPrefab, _posLeft1, c->GetTarget(c->_currentLevel))) target->Failed();
  AddCard(_selfPrefab, _posRight1, c->GetScore());
  // The stored progress is one below the stage number shown: a level of 4 reads as 5.
  if (ui::Text* t = _returnLevelText.Get()) t->SetText(std::to_string(c->_progress.level + 1));
  if (ui::Text* t = _costText.Get()) t->SetText(std::to_string(ReliveCost()));
  // One answer decides the face, the cost badge and OffersVideo() together: with a video the first
  // sprite shows and the badge is hidden, without one the cash sprite shows with its price.
  _offersVideo = GameSDKManager::share && GameSDKManager::share->HasVideo();
  if (ui::Image* face = _reliveImage.Get()) face->SetSprite(ui::Sprites::Get(_reliveSprite[_offersVideo ? 0 : 1]));
  if (ui::Image* badge = _costImage.Get()) badge->GetObject()->SetActive(!_offersVideo);
  StartRoutine(FailureWait());
  if (GameSDKManager::share) GameSDKManager::share->ShowPauseInterstitial(2);
}

// Waits, switches the stage number, then moves every card one slot to the left. The buttons stay
// away until the cards arrive.
engine::Routine ChallengeUIManger::SuccessSlide() {
  // The wait is 2 times the time scale at this moment. At a scale of 1.5 that is 3, which a wait
  // counted in scaled time gets through in 2 real seconds.
  co_await engine::WaitForSeconds(2 * engine::Time::TimeScale());
  // Fetched again after the wait, as the controller may have gone in the meantime.
  const ChallengeController* c = _controller.Get();
  if (!c) co_return;
  // Kept in a member because SlideEnd, called later from the tween, needs it for the checkpoint
  // test.
  _nextLevel = c->_currentLevel + 1;
  if (ui::Text* t = _levelText.Get()) t->SetText(std::to_string(_nextLevel));
  if (GameSoundController::share) GameSoundController::share->PlaySlide();
  engine::Ref<ChallengeUIManger> self(this);
  if (Object* parent = _pageParent.Get())
    for (Object* card : parent->Children()) {
      // The move is relative, so one offset of -220 suits every card: -110 goes to -330 and out of
      // the mask, 110 to -110, 330 to 110. Each card has its own completion callback, so SlideEnd
      // runs once per card, three times with a full set, and whatever is added there must bear
      // repeating.
      engine::Tweens::LocalMove(card, {-kSlide, 0, 0}, 0.5f).SetRelative().OnComplete([self] {
        if (ChallengeUIManger* s = self.Get()) s->SlideEnd();
      });
    }
}

void ChallengeUIManger::SlideEnd() {
  OpenRow(_menu4.Get());
  if (ChallengeScorePage* next = _nextCard.Get()) next->NewTarget();
  // Every fifth stage is a checkpoint: passing stage 4 makes _nextLevel 5 and shows the tag,
  // passing stage 5 makes it 6 and does not.
  if (_nextLevel % 5 == 0)
    if (ui::Image* tag = _newCheckTag.Get()) tag->GetObject()->SetActive(true);
}

// The same wait as after a pass, but no cards move, so the row opens directly when it is over.
engine::Routine ChallengeUIManger::FailureWait() {
  co_await engine::WaitForSeconds(2 * engine::Time::TimeScale());
  OpenRow(_menu3.Get());
}

// ---- buttons ----

void ChallengeUIManger::Play() {
  // Serves the New, Continue and Success rows. Only after a pass does it move on to the next
  // stage; in the other states it starts the current one.
  ChallengeController* c = _controller.Get();
  if (!c) return;
  if (c->State() == ChallengeState::SUCCESS) c->NextLevel();
  else c->StartLevel();
}

// Goes through StartGame like ResetGame, but keeps the stored progress.
void ChallengeUIManger::ReturnLevel() {
  if (ChallengeController* c = _controller.Get()) c->StartGame();
}

void ChallengeUIManger::ResetGame() {
  ChallengeController* c = _controller.Get();
  if (!c) return;
  // Has to come before StartGame, so that the game starts from the cleared progress.
  c->ResetProgress();
  c->StartGame();
}

// Two ways to a retry: a video, whose result arrives later in OnVideoRelive, or cash, which starts
// the stage at once. The state test ignores a press when the controller is no longer in FAILED.
void ChallengeUIManger::RetryLevel() {
  ChallengeController* c = _controller.Get();
  if (!c || c->State() != ChallengeState::FAILED) return;
  GameSDKManager* sdk = GameSDKManager::share;
  if (sdk && sdk->HasVideo()) {
    // Set before the video is requested, so that an answer arriving during the call clears it; set
    // afterwards, it would stay on and OnDisable would withdraw an offer already answered.
    _videoAsked = true;
    sdk->ShowVideo(2, 0);
    return;
  }
  const int cost = ReliveCost();
  // A false result means the price was not paid. The stage is not started and the state stays
  // FAILED, so the player can press retry again after a visit to the shop.
  if (!SingleModelController::PayReliveCash(cost)) {
    engine::Log::Line(engine::Str("challenge: ", cost, " cash needed for a retry; the shop's cash page opens"));
    if (_shopMenu.Get() && ShopPanel::share) ShopPanel::Show(ShopPanel::kCashPage);
    return;
  }
  // Reported on the cash way only, and only once the payment has gone through.
  if (sdk) sdk->UmengOnEventValue("cashrevive", SingleTypeName(SingleType::CHALLENGE), std::to_string(cost), 1);
  c->StartLevel();
}

// Drops the pending flag before anything else, so that if Relive closes this screen, OnDisable
// does not withdraw an offer that has been answered.
void ChallengeUIManger::OnVideoRelive(int amount) {
  _videoAsked = false;
  ChallengeController* c = _controller.Get();
  // Only a miss is retried; the controller's Relive plays the stage again.
  if (c && c->State() == ChallengeState::FAILED) c->Relive(amount, true);
}

// The one button handler here that plays the button sound itself.
void ChallengeUIManger::GoStartMenu() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

}  // namespace game
