/*
 * Builds the result panel of a tournament tie, then fills it from the controller's set scores each
 * time it is enabled. Build creates the widgets and keeps references to them in the layer.
 * OnEnable reads the controller and the shared match core, paints the winner, names, cups and
 * scores, hands the set counts to the core and starts the routine that leaves for the main menu
 * scene. Build does not set `_controller`, so it has to be assigned before the panel is enabled;
 * without it OnEnable does nothing.
 */
#include "game/screens/versus/cs_game_over_layer.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/flow/game_scene_manager.h"
#include "game/panels/game_sprites.h"
#include "game/panels/style.h"
#include "game/versus/championships_controller.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;

namespace {
const engine::Color kEmptyCup = engine::Color::Hex(0xc7d6f2, 0.2f);

// `at` is an offset from the parent's centre, with y growing upward.
ui::Text* Label(Object* parent, const char* name, std::string s, engine::Vector2 at, int size,
                engine::Color c = style::kText, engine::Vector2 box = {220, 56}) {
  ui::Text* t = style::MakeTitle(parent, name, std::move(s), box, size, c);
  ui::RectTransform::Of(t->GetObject())->Place({0.5f, 0.5f}, box, at);
  return t;
}

// Both sides use the same card and differ only in `x`. The references returned are what OnEnable
// later fills in, so the texts made here are placeholders.
CSOverInfo Block(Object* parent, const char* name, float x) {
  CSOverInfo info;
  ui::Image* card = style::MakeCard(parent, name, {250, 300});
  Object* o = card->GetObject();
  ui::RectTransform::Of(o)->SetAnchoredPosition({x, 170});
  // The winner's frame: a gold rim round the card.
  ui::Image* frame = ui::CreateImage(o, "WinRect", {274, 324}, "rim", style::kGold);
  // Sliced drawing keeps the rim's border at its own thickness while the image grows to 274 by
  // 324, which is 12 units past the 250 by 300 card on each side.
  frame->SetType(ui::Image::Type::Sliced);
  frame->SetRaycastTarget(false);
  info._winRect = frame->GetObject();
  info._winTag = Label(o, "WinTag", engine::Tr("cs_game_over_layer.winner"), {0, 175}, style::kBodySize, style::kGold)->GetObject();
  info._headImage = style::MakeIcon(o, "Head", "ball", 100);
  ui::RectTransform::Of(info._headImage->GetObject())->SetAnchoredPosition({0, 70});
  info._nameText = Label(o, "Name", "", {0, -15}, style::kBodySize, style::kText, {236, 50});
  for (int k = 0; k < 3; ++k) {
    ui::Image* cup = style::MakeIcon(o, engine::Str("Cup", k + 1), "cup", 52, kEmptyCup);
    // The three cups sit at x = -70, 0 and 70, so cup k stands for set k + 1.
    ui::RectTransform::Of(cup->GetObject())->SetAnchoredPosition({-70.0f + 70.0f * static_cast<float>(k), -90});
    info._cupImage[k] = cup;
  }
  return info;
}

// Shows or hides one side's winner marks and recolours its card. The card is reached as the rim's
// parent, so the rim has to stay a direct child of it.
void Crown(CSOverInfo& info, bool on) {
  if (Object* o = info._winTag.Get()) o->SetActive(on);
  if (Object* o = info._winRect.Get()) {
    o->SetActive(on);
    if (auto* card = o->Parent() ? o->Parent()->GetComponent<ui::Image>() : nullptr)
      card->SetColor(on ? engine::Color::Hex(0x2f5fb3) : style::kCard);
  }
}
}  // namespace

CSGameOverLayer* CSGameOverLayer::Build(Object* parent) {
  ui::Animator* anim = style::MakeMainPanel(parent, "CSGameOver");
  Object* panel = anim->GetObject();
  auto* layer = panel->AddComponent<CSGameOverLayer>();
  ui::Image* backdrop = ui::CreateImage(panel, "Backdrop", {10, 10}, "white", engine::Color::Hex(0x10192f, 0.85f));
  // Past the panel's sides, to the window's edges when the panel takes two columns.
  ui::RectTransform::Of(backdrop->GetObject())->Stretch({-400, 0}, {-400, 0});
  // From here on the competitor is on the left and the player on the right; the set counts and the
  // scores in each bar keep to the same sides.
  layer->_resultTag = Label(panel, "ResultTag", engine::Tr("cs_game_over_layer.victory"), {0, 420}, 80, style::kGold, {560, 110});
  layer->_competitor = Block(panel, "Competitor", -140);
  layer->_player = Block(panel, "Player", 140);
  layer->_competitorWin = Label(panel, "CompetitorWin", "0", {-60, -60}, 96, style::kText, {110, 120});
  Label(panel, "Colon", ":", {0, -60}, 96, style::kTextDim, {40, 120});
  layer->_playerWin = Label(panel, "PlayerWin", "0", {60, -60}, 96, style::kText, {110, 120});
  for (int k = 0; k < 3; ++k) {
    // The bars sit at y = -190, -260 and -330; being 58 high, they leave a gap of 12 between them.
    const float y = -190.0f - 70.0f * static_cast<float>(k);
    ui::Image* bar = style::MakeCard(panel, engine::Str("Set", k + 1), {460, 58});
    ui::RectTransform::Of(bar->GetObject())->SetAnchoredPosition({0, y});
    Label(bar->GetObject(), "Label", engine::Str(engine::Tr("cs_game_over_layer.set"), k + 1), {0, 0}, style::kSmallSize, style::kTextDim, {120, 40});
    layer->_scoreBars[k].competitorScoreText = Label(bar->GetObject(), "CompetitorScore", "0", {-150, 0}, style::kBodySize, style::kGold, {120, 44});
    layer->_scoreBars[k].playerScoreText = Label(bar->GetObject(), "PlayerScore", "0", {150, 0}, style::kBodySize, style::kGold, {120, 44});
  }
  // On a landscape window the two sides stand far apart, the sets between them.
  style::WidenColumn(panel);
  style::ShiftWide(layer->_resultTag->GetObject(), {0, -110});
  // The cards are looked up by the names given to Block, because CSOverInfo holds no reference to
  // the card itself. A name changed above has to change here too.
  style::ShiftWide(panel->Find("Competitor"), {-280, -150});
  style::ShiftWide(panel->Find("Player"), {280, -150});
  for (const char* name : {"CompetitorWin", "Colon", "PlayerWin"}) style::ShiftWide(panel->Find(name), {0, 170});
  for (int k = 0; k < 3; ++k) style::ShiftWide(panel->Find(engine::Str("Set", k + 1)), {0, 170});
  layer->_cupSprite = ui::Sprites::Get("cup");
  return layer;
}

void CSGameOverLayer::OnEnable() {
  ChampionshipsController* c = _controller.Get();
  if (!c) return;
  const bool won = c->IsPlayerWin();
  if (ui::Text* t = _resultTag.Get()) {
    t->SetText(won ? engine::Tr("cs_game_over_layer.victory") : engine::Tr("cs_game_over_layer.defeat"));
    t->SetColor(won ? style::kGold : style::kTextDim);
  }
  // Both sides are set on each visit, so neither depends on what the panel showed before.
  Crown(won ? _player : _competitor, true);
  Crown(won ? _competitor : _player, false);
  // Names and heads come from the match core, while the scores below come from the controller and
  // are shown even without a core.
  if (const CSMatchCore* core = CSMatchCore::share) {
    if (ui::Text* t = _player._nameText.Get()) t->SetText(core->Player().name);
    if (ui::Image* h = _player._headImage.Get()) h->SetSprite(GameSprites::PlayerHead());
    if (const PlayerInfo* other = core->Competitor()) {
      if (ui::Text* t = _competitor._nameText.Get()) t->SetText(other->name);
      if (ui::Image* h = _competitor._headImage.Get()) h->SetSprite(ui::Sprites::Get(GameSprites::EntrantHead(other->name)));
    }
  }

  _i = c->PlayerSets();
  _j = c->CompetitorSets();
  for (int k = 0; k < 3; ++k) {
    // Cups follow the set's position, not the running count: a player who takes sets 1 and 3
    // lights the first and third cup and leaves the middle one faint. With 11 to 7 the player's
    // cup lights and the competitor's score drops from gold to the plain text colour. Equal
    // scores, such as 0 to 0 for a set not played, change neither.
    const ScoreSet& set = c->_scoreSets[k];
    ScoreBar& bar = _scoreBars[k];
    if (ui::Text* t = bar.playerScoreText.Get()) t->SetText(ui::FormatN0(set._playerScore));
    if (ui::Text* t = bar.competitorScoreText.Get()) t->SetText(ui::FormatN0(set._competitorScore));
    if (set._playerScore > set._competitorScore) {
      if (ui::Image* cup = _player._cupImage[k].Get()) {
        cup->SetSprite(_cupSprite);
        cup->SetColor(engine::Color::White());
      }
      if (ui::Text* t = bar.competitorScoreText.Get()) t->SetColor(style::kText);
    } else if (set._competitorScore > set._playerScore) {
      if (ui::Image* cup = _competitor._cupImage[k].Get()) {
        cup->SetSprite(_cupSprite);
        cup->SetColor(engine::Color::White());
      }
      if (ui::Text* t = bar.playerScoreText.Get()) t->SetColor(style::kText);
    }
  }
  if (ui::Text* t = _playerWin.Get()) t->SetText(engine::Str(_i));
  if (ui::Text* t = _competitorWin.Get()) t->SetText(engine::Str(_j));
  // The result goes to the core before the wait begins, so it is recorded even if the routine does
  // not run to its end.
  if (CSMatchCore* core = CSMatchCore::share) core->FinishMyTie(_i, _j);
  StartRoutine(BackToBracket());
}

// The wait counts real seconds, so a slowed or stopped game clock does not hold it up. The menu
// type passed on tells the main menu scene what to open.
engine::Routine CSGameOverLayer::BackToBracket() {
  co_await engine::WaitForSecondsRealtime(kBackSeconds);
  if (GameSceneManager* scenes = engine::Share<GameSceneManager>::Need()) scenes->GotoMainMenuScene(MenuType::CSMath);
}

}  // namespace game
