/*
 * Draws an eight-entrant knockout bracket and leads into each of the player's ties. Build creates
 * seven tie cards and places them twice, for portrait and for landscape, each with its own set of
 * lines. OnEnable copies the groups of the shared match core into the cards and shows the core's
 * message. It then either starts StartTie, which loads the venue's scene, or leaves the return
 * button up and has the outcome paid. The tournament's state lives in the core, so each visit
 * repaints from it; `_menuMgr` and `_backTo` have to be assigned outside Build.
 */
#include "game/screens/versus/cs_math_layer.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/common/play_types.h"
#include "game/flow/game_scene_manager.h"
#include "game/match/game_manager.h"
#include "game/panels/game_sprites.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/panels/wire.h"
#include "game/player/global_data.h"
#include "game/screens/dialogs/text_dialog_panel.h"
#include "game/screens/shop/money_bar_core.h"
#include "game/versus/cs_match_core.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {
// Shared by the cards, the portrait lines and the landscape layout, so a change here moves all
// three together.
constexpr float kTieHeight = 130;

// A tie's card, its top edge `top` design pixels down from the top of the screen: two rows,
// each a head with its medal and a name (a long name takes two lines on the narrow cards).
CSMathPanel* Tie(Object* parent, const std::string& name, float width, float x, float top) {
  ui::Image* card = style::MakeCard(parent, name, {width, kTieHeight});
  Object* o = card->GetObject();
  // Distances are given downward from the top edge, while y grows upward, hence the minus sign.
  ui::RectTransform::Of(o)->Place({0.5f, 1}, {width, kTieHeight}, {x, -top});
  auto* tie = o->AddComponent<CSMathPanel>();
  // Cards narrower than 200, the 154 wide quarter-finals, get smaller heads and text; the
  // semi-finals and the final get the full size.
  const float head = width < 200 ? 32 : 48;
  const int size = width < 200 ? style::kSmallSize - 5 : style::kSmallSize;
  for (int i = 0; i < 2; ++i) {
    const float y = i == 0 ? 32 : -32;
    Object* row = ui::CreateUIObject(o, engine::Str("Entrant", i + 1));
    ui::RectTransform::Of(row)->Place({0.5f, 0.5f}, {width, kTieHeight / 2}, {0, y});
    ui::Image* face = style::MakeIcon(row, "Head", "ball", head);
    ui::RectTransform::Of(face->GetObject())->Place({0, 0.5f}, {head, head}, {6, 0});
    ui::Image* medal = style::MakeIcon(face->GetObject(), "Medal", "medal1", head * 0.6f);
    // The medal is a child of the head, so it moves with it. On a 48 unit head it is 28.8 wide and
    // shifted 12 up and to the right from the head's top right corner.
    ui::RectTransform::Of(medal->GetObject())->Place({1, 1}, {head * 0.6f, head * 0.6f}, {head * 0.25f, head * 0.25f});
    // On a 154 wide card with a 32 unit head this gives 104. The name starts at 44 and ends at
    // 148, which leaves the same margin of 6 that the head has on the left.
    const float nameWidth = width - head - 18;
    ui::Text* text = style::MakeTitle(row, "Name", CSMathPanel::kUnknown, {nameWidth, 60}, size, style::kText);
    ui::RectTransform::Of(text->GetObject())->Place({0, 0.5f}, {nameWidth, 60}, {head + 12, 0});
    tie->_names[i] = text;
    tie->_heads[i] = face;
    tie->_medals[i] = medal;
  }
  ui::Image* line = ui::CreateImage(o, "Divider", {width - 24, 2}, "", engine::Color::Hex(0xc7d6f2, 0.25f));
  line->SetRaycastTarget(false);
  // Puts a new card in the same state as one that was hidden, with the medals switched off.
  tie->Clear();
  return tie;
}

// The bracket's lines from a pair of ties below to the tie they feed above; `upperBottom` and
// `lowerTop` are the edges of those ties, in design pixels down from the top of the screen.
void Join(Object* parent, float leftX, float rightX, float upperBottom, float lowerTop) {
  const engine::Color c = engine::Color::Hex(0xc7d6f2, 0.35f);
  // For the final, whose bottom is at 420, and the semi-finals, whose top is at 455, the crossbar
  // lies at 437.5, with lines of 17.5 above and below it.
  const float midY = (upperBottom + lowerTop) / 2;
  auto bar = [&](const char* name, float x, float top, Vector2 size) {
    ui::Image* b = ui::CreateImage(parent, name, size, "", c);
    b->SetRaycastTarget(false);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, size, {x, -top});
  };
  // The extra 4 covers half a line's thickness at each end, so the corners close. All four names
  // begin with "Join" because WideBracket finds these lines by that prefix.
  bar("Join", (leftX + rightX) / 2, midY, {rightX - leftX + 4, 4});
  bar("JoinLeft", leftX, midY, {4, lowerTop - midY});
  bar("JoinRight", rightX, midY, {4, lowerTop - midY});
  bar("JoinUp", (leftX + rightX) / 2, upperBottom, {4, midY - upperBottom});
}

// On a landscape window the bracket runs from both sides to the middle: the quarter-finals at
// the edges, the semi-finals inside them and the final in the centre, under the cup. The tree's
// lines of the portrait bracket fold to nothing there, and these lines fold away in portrait.
void WideBracket(Object* panel, CSMathLayer* layer) {
  constexpr float kQuarterX = 540, kSemiX = 300, kMiddle = 475;  // the semi-finals' and final's middle, from the top
  // The quarter-finals are centred 110 above and below the middle line: their tops are at 300 and
  // 520, their centres at 365 and 585.
  constexpr float kQuarterTops[] = {kMiddle - 110 - kTieHeight / 2, kMiddle + 110 - kTieHeight / 2};
  const engine::Color c = engine::Color::Hex(0xc7d6f2, 0.35f);
  // `middle` is the height of the bar's centre. The bar has no size in portrait, and only the wide
  // placement gives it one. That placement is anchored at the top, so half the height is added to
  // turn the centre into a top edge.
  auto bar = [&](float x, float middle, Vector2 size) {
    ui::Image* b = ui::CreateImage(panel, "WideJoin", {0, 0}, "", c);
    b->SetRaycastTarget(false);
    ui::RectTransform::Of(b->GetObject())->Place({0.5f, 1}, {0, 0}, {x, -middle});
    style::PlaceWide(b->GetObject(), {0.5f, 1}, size, {x, -middle + size.y / 2});
  };
  for (int side = 0; side < 2; ++side) {
    const float sign = side == 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 2; ++k) {
      // Panels 0 and 1 go to the left and 2 and 3 to the right, the same pairs that feed
      // semi-finals 0 and 1 in portrait.
      CSMathPanel* quarter = layer->_panels1[side * 2 + k].Get();
      style::PlaceWide(quarter->GetObject(), {0.5f, 1}, {154, kTieHeight}, {sign * kQuarterX, -kQuarterTops[k]});
      // 77 is half the card's width, so the inner edge is at 463 and this 24 wide stub runs from
      // there to 439, where the upright line stands.
      bar(sign * (kQuarterX - 77 - 12), kQuarterTops[k] + kTieHeight / 2, {24, 4});
    }
    const float spine = kQuarterX - 77 - 24;
    // The quarter-final centres are 220 apart, and the extra 4 makes the upright line cover the
    // full thickness of both stubs, from 363 to 587.
    bar(sign * spine, kMiddle, {4, 220 + 4});
    // Closes the gap between the upright line at 439 and the semi-final's outer edge at 430.
    bar(sign * (spine + kSemiX + 130) / 2, kMiddle, {spine - kSemiX - 130, 4});
    style::PlaceWide(layer->_panels2[side].Get()->GetObject(), {0.5f, 1}, {260, kTieHeight},
                     {sign * kSemiX, -(kMiddle - kTieHeight / 2)});
    // Links the semi-final's inner edge at 170 to the final's edge at 150, a bar 20 wide centred
    // on 160.
    bar(sign * (kSemiX - 130 + 150) / 2, kMiddle, {kSemiX - 130 - 150, 4});
  }
  style::PlaceWide(layer->_panels3.Get()->GetObject(), {0.5f, 1}, {300, kTieHeight}, {0, -(kMiddle - kTieHeight / 2)});
  for (Object* join : panel->Children()) {
    const std::string& n = join->Name();
    // Matches only names that start with "Join", so the "WideJoin" bars made above keep their
    // size.
    if (n.rfind("Join", 0) == 0) {
      ui::RectTransform* r = ui::RectTransform::Of(join);
      style::PlaceWide(join, {0.5f, 1}, {0, 0}, r->AnchoredPosition());
    }
  }
}

std::string StageName(CSStatus s) {
  switch (s) {
    case CSStatus::QUARTERFINAL: return engine::Tr("cs_math_layer.quarter_finals");
    case CSStatus::SEMIFINAL: return engine::Tr("cs_math_layer.semi_finals");
    case CSStatus::FINAL: return engine::Tr("cs_math_layer.final");
    case CSStatus::END: return engine::Tr("cs_math_layer.finished");
    case CSStatus::NONE: break;
  }
  return "";
}
}  // namespace

// Undoes everything SetMatchPlayer can change. SetMatchPlayer depends on this, since for an
// undecided tie it returns without touching the medals or the heads' tint.
void CSMathPanel::Clear() {
  for (int i = 0; i < 2; ++i) {
    if (ui::Text* t = _names[i].Get()) {
      t->SetText(kUnknown);
      t->SetColor(style::kText);
    }
    if (ui::Image* h = _heads[i].Get()) {
      h->SetColor(engine::Color::White());
      h->SetSprite(ui::Sprites::Get("ball"));  // nobody yet
    }
    if (ui::Image* m = _medals[i].Get()) m->GetObject()->SetActive(false);
  }
}

// Clearing on hide means that the next visit starts from unknown cards, and ties whose groups are
// not formed yet stay that way.
void CSMathPanel::OnDisable() { Clear(); }

void CSMathPanel::SetMatchPlayer(const CSMatchGroup& g, const std::string& title) {
  (void)title;
  // Null without a core, and then no line is marked as the player's. Otherwise both id and name
  // have to match.
  const PlayerInfo* me = CSMatchCore::share ? &CSMatchCore::share->Player() : nullptr;
  // A group may still lack its second entrant; the null entry then shows as unknown and leaves
  // that head as it is.
  const PlayerInfo* entrants[2] = {&g.player1, g.hasPlayer2 ? &g.player2 : nullptr};
  for (int i = 0; i < 2; ++i)
    if (ui::Text* t = _names[i].Get()) {
      t->SetText(entrants[i] ? entrants[i]->name : kUnknown);
      // The player finds their own line at a glance.
      const bool mine = me && entrants[i] && entrants[i]->id == me->id && entrants[i]->name == me->name;
      t->SetColor(mine ? style::kGold : style::kText);
      if (ui::Image* h = _heads[i].Get(); h && entrants[i])
        h->SetSprite(mine ? GameSprites::PlayerHead() : ui::Sprites::Get(GameSprites::EntrantHead(entrants[i]->name)));
    }
  // Equal scores mean that the tie is undecided, so neither side is greyed or given a medal. With
  // 2 to 1, row 0 keeps a white head and gets the medal, and row 1 turns grey.
  if (g.score1 == g.score2) return;
  const int winner = g.score1 > g.score2 ? 0 : 1;
  for (int i = 0; i < 2; ++i) {
    if (ui::Image* h = _heads[i].Get()) h->SetColor(i == winner ? engine::Color::White() : _grayColor);
    if (ui::Image* m = _medals[i].Get()) m->GetObject()->SetActive(i == winner);
  }
}

CSMathLayer* CSMathLayer::Build(Object* page) {
  ui::Animator* anim = style::MakeMainPanel(page, "Bracket");
  Object* panel = anim->GetObject();
  auto* layer = panel->AddComponent<CSMathLayer>();
  ui::Text* title = style::MakeTitle(panel, "Title", engine::Tr("cs_math_layer.tournament"), {560, 64}, style::kHeadingSize, style::kAccent);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {560, 64}, {0, -style::kMoneyBarHeight - 24});
  layer->_stageText = style::MakeTitle(panel, "Stage", "", {560, 40}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(layer->_stageText->GetObject())->Place({0.5f, 1}, {560, 40}, {0, -170});
  ui::Image* cup = style::MakeIcon(panel, "Cup", "cup", 70);
  ui::RectTransform::Of(cup->GetObject())->Place({0.5f, 1}, {70, 70}, {0, -212});
  style::WidenColumn(panel);
  style::PlaceWide(cup->GetObject(), {0.5f, 1}, {70, 70}, {0, -320});

  // The ties' top edges: the final, the semi-finals, the quarter-finals; the message dialog
  // sits under the quarter-finals.
  constexpr float kFinalTop = 290, kSemiTop = 455, kQuarterTop = 620;
  // The three rows are 165 apart and the cards 130 high, which leaves 35 between rows for the
  // lines.
  Join(panel, -150, 150, kFinalTop + kTieHeight, kSemiTop);
  Join(panel, -236, -78, kSemiTop + kTieHeight, kQuarterTop);
  Join(panel, 78, 236, kSemiTop + kTieHeight, kQuarterTop);
  const float quarterX[] = {-236, -78, 78, 236};
  for (int i = 0; i < 4; ++i) layer->_panels1[i] = Tie(panel, engine::Str("Quarter", i + 1), 154, quarterX[i], kQuarterTop);
  for (int i = 0; i < 2; ++i)
    layer->_panels2[i] = Tie(panel, engine::Str("Semi", i + 1), 260, i == 0 ? -150.0f : 150.0f, kSemiTop);
  layer->_panels3 = Tie(panel, "Final", 300, 0, kFinalTop);
  // Has to come after the ties and the portrait lines are made: it uses the tie references without
  // a null check and searches the panel's children for the lines.
  WideBracket(panel, layer);

  ui::Button* back = style::MakeButton(panel, "ReturnBtn", style::ButtonKind::Secondary, engine::Tr("cs_math_layer.return"));
  ui::RectTransform::Of(back->GetObject())->Place({0.5f, 0}, {300, 80}, {0, 50});
  Wire(back, layer, &CSMathLayer::ReturnBtonCallback);
  layer->_returnButton = back->GetObject();
  return layer;
}

void CSMathLayer::OnEnable() {
  CSMatchCore* core = CSMatchCore::share;
  // Without a tournament there is nothing to say: no empty dialog over a closing bracket.
  if (!core) return;
  // Stops at the shorter of the two lists, so a stage without groups leaves its cards unknown.
  const auto show = [](const std::vector<CSMatchGroup>& groups, auto& panels) {
    for (std::size_t i = 0; i < groups.size() && i < panels.size(); ++i)
      if (CSMathPanel* p = panels[i].Get()) p->SetMatchPlayer(groups[i], "");
  };
  show(core->QuarterfinalGroups(), _panels1);
  show(core->SemifinalGroups(), _panels2);
  if (!core->FinalGroups().empty())
    if (CSMathPanel* p = _panels3.Get()) p->SetMatchPlayer(core->FinalGroups().front(), "");
  if (ui::Text* t = _stageText.Get()) t->SetText(StageName(core->Status()));

  const CSBracketMessage message = core->Message();
  if (TextDialogPanel* dialog = TextDialogPanel::Create(GetObject(), message.text)) {
    // Kept so that Dialog() can return it.
    _dialog = dialog;
    // The scrim reaches past the bracket's two columns to the window's edges on a wide canvas.
    ui::RectTransform::Of(dialog->GetObject())->Stretch({-400, 0}, {-400, 0});
    // Low on the screen, so the bracket stays in sight behind it.
    if (Object* frame = dialog->GetObject()->Find("Frame")) {
      ui::RectTransform::Of(frame)->Place({0.5f, 0}, {540, 240}, {0, 110});
      if (Object* tips = frame->Find("TipsText")) ui::RectTransform::Of(tips)->Place({0.5f, 1}, {480, 110}, {0, -20});
    }
  }
  engine::Log::Line(message.log);
  if (message.playOn) {
    // Hidden during the delay, so that the player cannot end the tournament while their tie is
    // about to load.
    if (Object* b = _returnButton.Get()) b->SetActive(false);
    MoneyBarCore::HoldShop(this);
    StartRoutine(StartTie());
    return;
  }
  if (Object* b = _returnButton.Get()) b->SetActive(true);
  // The core decides what is owed, and a result of zero writes no log line.
  if (const int paid = core->PayOutcome(); paid > 0) engine::Log::Line(engine::Str("tournament pays +", paid));
}

// Also runs after visits that took no hold, such as one that only showed a final result.
void CSMathLayer::OnDisable() { MoneyBarCore::ReleaseShop(this); }

engine::Routine CSMathLayer::StartTie() {
  co_await engine::WaitForSeconds(kStartDelay);
  // Fetched after the wait rather than before it, because the tournament may have ended in the
  // meantime.
  CSMatchCore* core = CSMatchCore::share;
  // Used by each early exit: the bracket stays open then, so OnDisable has not run to give the
  // hold back.
  const auto stay = [this] { MoneyBarCore::ReleaseShop(this); };
  if (!core || !core->MyselfGroup()) co_return stay();
  const CSStatus s = core->Status();
  if (s != CSStatus::QUARTERFINAL && s != CSStatus::SEMIFINAL && s != CSStatus::FINAL) co_return stay();
  // Reached only when the player has a tie in a stage that can be played, so results are not
  // decided for a finished tournament.
  core->DoAI();
  GameManager* manager = engine::Share<GameManager>::Need();
  GameSceneManager* scenes = engine::Share<GameSceneManager>::Need();
  if (!manager || !scenes) co_return stay();
  // Set before loading is requested, so the mode is in place by the time the match scene starts.
  manager->playMode = ControllerMode::Tourament;
  // A venue no scene plays ends the tournament with the fee given back: nothing was played.
  scenes->Loading(VenueScene(manager->sceneID), [] {
    // The callback captures nothing and looks the core up again, so it does not need this layer to
    // be alive when it runs. The refund comes before End because it needs the tournament still
    // open.
    if (CSMatchCore* c = CSMatchCore::share) {
      c->RefundUnplayed();
      CSMatchCore::End();
    }
  });
}

// Ends the tournament even when there is no menu stack; the click and the panel change need one.
void CSMathLayer::ReturnBtonCallback() {
  CSMatchCore::End();
  PanelManager* m = _menuMgr.Get();
  if (!m) return;
  m->ButtonClick();
  m->OpenPanel(_backTo.Get());
}

}  // namespace game
