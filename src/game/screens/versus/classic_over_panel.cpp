/*
 * Builds the result screen of a classic match and fills it afresh at each showing. OnEnable reads
 * the scores and the winner from the running controller, resets the three counts, lights one card
 * and starts FlowTo, which moves the displayed pot into the winner's count. The counts drive that
 * animation as well as the texts, so they must be reset before it starts. No coins are credited
 * here; the two buttons only choose which menu opens next.
 */
#include "game/screens/versus/classic_over_panel.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/audio/game_sound_controller.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/game_sprites.h"
#include "game/panels/style.h"
#include "game/panels/verified_mark.h"
#include "game/player/global_data.h"
#include "game/versus/classic_model_controller.h"
#include "game/versus/multi_model_controller.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
ui::Text* Label(Object* parent, const char* name, const std::string& s, engine::Vector2 at, int size, engine::Color c = style::kText) {
  ui::Text* t = style::MakeTitle(parent, name, s, {220, 60}, size, c);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, {220, 60}, at);
  return t;
}

constexpr engine::Color kWinnerCard = engine::Color::Hex(0x2f5fb3);

// A side's card: its head with the cup it took at the shoulder, the name, the score, the coins
// it won; the winner's gold rim round it and its tag above.
OverInfo Block(Object* parent, const char* name, const std::string& who, float x) {
  // Everything below is a child of the card, so moving the card, as Build does for landscape,
  // carries the whole block along.
  OverInfo info;
  ui::Image* card = style::MakeCard(parent, name, {240, 330});
  info._card = card;
  Object* o = card->GetObject();
  ui::RectTransform::Of(o)->SetAnchoredPosition({x, 20});
  // The rim is 24 larger than the 240 by 330 card both ways, so it shows 12 on each side.
  ui::Image* frame = ui::CreateImage(o, "WinRect", {264, 354}, "rim", style::kGold);
  frame->SetType(ui::Image::Type::Sliced);
  // The rim is decoration and must not catch taps.
  frame->SetRaycastTarget(false);
  info._winRect = frame->GetObject();
  // The card's top edge is 165 above its centre, so the tag at 200 sits just over it.
  info._winTag = Label(o, "WinTag", engine::Tr("classic_over_panel.winner"), {0, 200}, style::kBodySize, style::kGold)->GetObject();
  info._headImage = style::MakeIcon(o, "Head", "head0", 100);
  ui::RectTransform::Of(info._headImage->GetObject())->SetAnchoredPosition({0, 98});
  info._cupImage = style::MakeIcon(o, "Cup", "cup", 60);
  ui::RectTransform::Of(info._cupImage->GetObject())->SetAnchoredPosition({82, 126});
  info._nameText = Label(o, "Name", who, {0, 22}, style::kBodySize);
  info._scoreText = Label(o, "Score", "0", {0, -48}, 72);
  info._feeText = Label(o, "Fee", "0", {0, -126}, style::kHeadingSize - 8, style::kGold);
  return info;
}

// Sets the lit and the unlit look in full, so a card lit at an earlier showing does not stay lit
// after a later loss.
void Light(OverInfo& info, bool on, const char* cup) {
  if (Object* o = info._winTag.Get()) o->SetActive(on);
  if (Object* o = info._winRect.Get()) o->SetActive(on);
  if (ui::Image* c = info._card.Get()) c->SetColor(on ? kWinnerCard : style::kCard);
  if (ui::Image* i = info._cupImage.Get()) i->SetSprite(ui::Sprites::Get(cup));
}
}  // namespace

ClassicOverPanel* ClassicOverPanel::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "ClassicOver");
  Object* panel = anim->GetObject();
  auto* over = panel->AddComponent<ClassicOverPanel>();
  over->_titleText = style::MakeTitle(panel, "Title", engine::Tr("classic_over_panel.victory"), {560, 90}, 64);
  ui::RectTransform::Of(over->_titleText->GetObject())->Place({0.5f, 1}, {560, 90}, {0, -80});
  over->_player = Block(panel, "Player", engine::Tr("classic_over_panel.you"), -140);
  over->_competitor = Block(panel, "Competitor", engine::Tr("classic_over_panel.opponent"), 140);
  // Landscape: the two cards apart across the width, the pot flowing from between them.
  style::WidenColumn(panel);
  // Upright, the cards stand 140 off centre with 40 between them. At 340 their inner edges lie at
  // 220, which leaves room for the 220-wide pot text, reaching 110 each way.
  style::PlaceWide(over->_player._card->GetObject(), {0.5f, 0.5f}, {240, 330}, {-340, 0});
  style::PlaceWide(over->_competitor._card->GetObject(), {0.5f, 0.5f}, {240, 330}, {340, 0});
  // The pot on its way to the winner, coins beside it.
  over->_prizeText = Label(panel, "Prize", "0", {0, -220}, style::kHeadingSize, style::kGold);
  // A child of the pot text, so it disappears with it when FlowTo hides the text at the end.
  ui::Image* coin = style::MakeIcon(over->_prizeText->GetObject(), "Coin", "coin", 48);
  ui::RectTransform::Of(coin->GetObject())->Place({0.5f, 0.5f}, {48, 48}, {-78, 0});
  style::PlaceWide(over->_prizeText->GetObject(), {0.5f, 0.5f}, {220, 60}, {0, -20});
  // What the game's server made of the match, under the pot.
  VerifiedMark* mark = VerifiedMark::Add(panel, {0, -285});
  style::PlaceWide(mark->GetObject(), {0.5f, 0.5f}, {460, 56}, {0, -75});
  engine::Ref<ClassicOverPanel> self(over);
  auto button = [&](const char* name, style::ButtonKind kind, const std::string& label, float x, void (ClassicOverPanel::*fn)()) {
    ui::Button* b = style::MakeButton(panel, name, kind, label);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 0}, {250, 80}, {x, 60});
    // The handle and the method pointer are copied into the handler, because the locals of Build
    // are gone by the time of a tap.
    b->onClick.Subscribe([self, fn] {
      if (ClassicOverPanel* p = self.Get()) (p->*fn)();
    });
  };
  button("HomeBtn", style::ButtonKind::Secondary, engine::Tr("classic_over_panel.home"), -140, &ClassicOverPanel::BackToMainMenu);
  button("ReplayBtn", style::ButtonKind::Primary, engine::Tr("classic_over_panel.replay"), 140, &ClassicOverPanel::Replay);
  return over;
}

void ClassicOverPanel::SetPlayerFee(int v) {
  _playerFee = v;
  if (ui::Text* t = _player._feeText.Get()) t->SetText(engine::Str("+", ui::FormatN0(v)));
}

void ClassicOverPanel::SetCompetitorFee(int v) {
  _competitorFee = v;
  if (ui::Text* t = _competitor._feeText.Get()) t->SetText(engine::Str("+", ui::FormatN0(v)));
}

// The floor at 0 absorbs the last step of FlowTo, which may take off more than is left.
void ClassicOverPanel::SetPrizeCount(int v) {
  _prizeCount = std::max(0, v);
  if (ui::Text* t = _prizeText.Get()) t->SetText(ui::FormatN0(_prizeCount));
}

// The venue comes from the sceneID that matchmaking stored when it charged the fee. Without a
// GameManager, venue 1 stands in.
int ClassicOverPanel::Prize() const {
  const int venue = engine::Share<GameManager>::Need() ? GameManager::share->sceneID : 1;
  return ClassicModelController::Pot(venue);
}

void ClassicOverPanel::OnEnable() {
  // If the running controller is not a versus one, the cast gives null: both scores read 0 and the
  // screen shows a defeat.
  auto* match = dynamic_cast<MultiModelController*>(GameController::share);
  const int mine = match ? match->Player().Score() : 0;
  const int theirs = match ? match->Competitor().Score() : 0;
  _win = match && match->IsPlayerWin();
  if (ui::Text* t = _player._scoreText.Get()) {
    t->SetText(ui::FormatN0(mine));
    t->SetColor(_win ? _winColor : style::kText);
  }
  if (ui::Text* t = _competitor._scoreText.Get()) {
    t->SetText(ui::FormatN0(theirs));
    t->SetColor(_win ? style::kText : _winColor);
  }
  // FlowTo hid the pot text when it last finished, so it has to be shown again.
  if (ui::Text* t = _prizeText.Get()) t->GetObject()->SetActive(true);
  // Against a ghost the other side is that player, by name and rating.
  const auto* classic = dynamic_cast<const ClassicModelController*>(match);
  if (ui::Text* t = _competitor._nameText.Get())
    t->SetText(classic && classic->GhostId() > 0 ? classic->GhostName() : engine::Tr("classic_over_panel.opponent"));
  // FlowTo starts from these counts. A winner's count left full from an earlier showing would
  // stand still while the pot drained.
  SetPlayerFee(0);
  SetCompetitorFee(0);
  SetPrizeCount(Prize());
  if (GameSoundController* s = GameSoundController::share) _win ? s->PlayVictory() : s->PlayDefeat();
  if (ui::Text* t = _titleText.Get()) {
    t->SetText(_win ? engine::Tr("classic_over_panel.victory") : engine::Tr("classic_over_panel.defeat"));
    t->SetColor(_win ? style::kGold : style::kTextDim);
  }
  // The two calls get opposite flags and cups, so exactly one side is lit.
  Light(_player, _win, _win ? _winCupSprite : _defeatCupSprite);
  Light(_competitor, !_win, _win ? _defeatCupSprite : _winCupSprite);
  if (ui::Image* h = _player._headImage.Get()) h->SetSprite(GameSprites::PlayerHead());
  if (ui::Image* h = _competitor._headImage.Get()) h->SetSprite(ui::Sprites::Get(_competitorHead));
  StartRoutine(FlowTo(_win));
}

engine::Routine ClassicOverPanel::FlowTo(bool toPlayer) {
  co_await engine::WaitForSeconds(1);
  const int prize = Prize();
  // The pot the player won is heard as it flows to the player's card.
  if (toPlayer && prize > 0 && GameSoundController::share) GameSoundController::share->PlayGetCoins();
  // The floor of 1 keeps a small pot moving: 30 / 44 is 0 in whole numbers, and a step of 0 would
  // loop without end.
  const int step = std::max(1, prize / kPrizeSteps);
  while (true) {
    const int shown = toPlayer ? PlayerFee() : CompetitorFee();
    // Both ends are tested before a step is made, so a pot of 0 finishes on the first pass.
    if (shown == prize && PrizeCount() == 0) {
      if (ui::Text* t = _prizeText.Get()) t->GetObject()->SetActive(false);
      co_return;
    }
    // With a pot of 1000 the step is 22. After 45 steps the winner shows 990 and the pot 10; the
    // 46th is cut to 1000 and the pot to 0, and the next pass hides the pot.
    const int next = std::clamp(shown + step, 0, prize);
    toPlayer ? SetPlayerFee(next) : SetCompetitorFee(next);
    SetPrizeCount(PrizeCount() - step);
    co_await engine::WaitForSeconds(0.05f);
  }
}

void ClassicOverPanel::BackToMainMenu() {
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::Main);
}

// Differs from HOME only in the menu asked for; a new match goes through venue choice and its coin
// check again.
void ClassicOverPanel::Replay() {
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::ClassicSelect);
}

}  // namespace game
