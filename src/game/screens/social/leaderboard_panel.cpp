/*
 * Shows the player's own records for six modes, the journey progress and a line about friends'
 * scores, with two buttons that open the service dialogs. Build creates the rows once with "0" in
 * them and keeps their value texts; OnEnable then writes the current numbers each time the panel
 * is shown. The figures come straight from GlobalData and GameSDKManager, and either may be
 * absent. The panel listens to no events, so a record that changes while it is open appears at the
 * next show.
 */
#include "game/screens/social/leaderboard_panel.h"

#include "engine/core/messages.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/game_sound_controller.h"
#include "game/bridge/game_sdk_manager.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/player/global_data.h"

namespace game {
namespace ui = engine::ui;

namespace {
// Catalogue ids.
constexpr const char* kModes[6] = {"leaderboard_panel.challenge", "leaderboard_panel.arcade", "leaderboard_panel.time_attack", "leaderboard_panel.not_miss", "leaderboard_panel.free_throw", "leaderboard_panel.three_point"};
constexpr engine::Vector2 kRow{460, 46};

// On a landscape window the frame is wide: the records in its left column, the friends' line
// and the buttons in its right one.
constexpr engine::Vector2 kWideFrame{1000, 660};
// Column centres, measured from the frame's middle. A 460 wide row at -235 spans -465 to -5, and
// the 420 wide friends' text at 250 spans 40 to 460, so both stay inside the half width of 500 and
// do not meet.
constexpr float kWideLeft = -235, kWideRight = 250;

// Makes one caption and value line and returns just the value text, the part that changes later.
// `y` is the offset from the frame's top and so is negative; the wide layout puts the same row 30
// lower.
ui::Text* Row(engine::Object* frame, const std::string& name, const std::string& caption, float y) {
  ui::Image* row = style::MakeCard(frame, name, kRow);
  ui::RectTransform::Of(row->GetObject())->Place({0.5f, 1}, kRow, {0, y});
  style::PlaceWide(row->GetObject(), {0.5f, 1}, kRow, {kWideLeft, y - 30});
  // The card is only a backdrop, so it takes no taps.
  row->SetRaycastTarget(false);
  ui::Text* label = style::MakeBody(row->GetObject(), "Caption", caption, {290, 40}, style::kSmallSize, style::kText);
  ui::RectTransform::Of(label->GetObject())->Place({0, 0.5f}, {290, 40}, {24, 0});
  label->SetAlignment(ui::TextAnchor::MiddleLeft);
  ui::Text* value = style::MakeTitle(row->GetObject(), "Value", "0", {130, 40}, style::kBodySize, style::kGold);
  ui::RectTransform::Of(value->GetObject())->Place({1, 0.5f}, {130, 40}, {-24, 0});
  value->SetAlignment(ui::TextAnchor::MiddleRight);
  return value;
}
}  // namespace

LeaderboardPanel* LeaderboardPanel::Build(engine::Object* parent) {
  engine::Object* root = style::MakeDialogBase(parent, "Leaderboard", {540, 860});
  style::MakePanelAnimator(root);
  auto* panel = root->AddComponent<LeaderboardPanel>();
  engine::Object* frame = root->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("leaderboard_panel.leaderboard"), {460, 60});
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -style::kPad});
  ui::Text* mine = style::MakeTitle(frame, "RecordsTitle", engine::Tr("leaderboard_panel.your_records"), {460, 40}, style::kBodySize, style::kTextDim);
  ui::RectTransform::Of(mine->GetObject())->Place({0.5f, 1}, {460, 40}, {0, -96});
  style::PlaceWide(frame, {0.5f, 0.5f}, kWideFrame, {0, -style::kMoneyBarHeight / 2});
  style::PlaceWide(mine->GetObject(), {0.5f, 1}, {460, 40}, {kWideLeft, -120});
  // The loop index is also the SingleType that OnEnable reads, so the order of kModes must follow
  // that enum. Rows are 46 high and 52 apart, which leaves gaps of 6: the first sits at -142, the
  // sixth at -402, and the journey row follows at -454.
  for (int i = 0; i < 6; ++i)
    panel->_records[static_cast<std::size_t>(i)] =
        Row(frame, engine::Str("Record", i), engine::Tr(kModes[i]), -142 - 52.0f * static_cast<float>(i));
  panel->_journeyText = Row(frame, "Journey", engine::Tr("leaderboard_panel.journey_stages"), -142 - 52.0f * 6);
  ui::Text* friends = style::MakeBody(frame, "FriendsText", "", {460, 110}, style::kSmallSize);
  ui::RectTransform::Of(friends->GetObject())->Place({0.5f, 1}, {460, 110}, {0, -520});
  style::PlaceWide(friends->GetObject(), {0.5f, 1}, {420, 200}, {kWideRight, -180});
  panel->_friendsText = friends;

  engine::Ref<LeaderboardPanel> self(panel);
  const struct {
    const char* name;
    std::string label;
    float x;
    void (LeaderboardPanel::*callback)();
  } buttons[] = {{"GoogleBtn", engine::Tr("leaderboard_panel.google"), -116, &LeaderboardPanel::GoogleBtnCallback},
                 {"FacebookBtn", engine::Tr("leaderboard_panel.facebook"), 116, &LeaderboardPanel::FacebookBtnCallback}};
  // The centres are 232 apart and the buttons 220 wide, so 12 units stay free between them. In the
  // wide layout the same offsets are taken from the right column, giving 134 and 366.
  for (const auto& b : buttons) {
    ui::Button* button = style::MakeButton(frame, b.name, style::ButtonKind::Secondary, b.label, {220, 80});
    ui::RectTransform::Of(button->GetObject())->Place({0.5f, 0}, {220, 80}, {b.x, style::kPad + 8});
    style::PlaceWide(button->GetObject(), {0.5f, 0}, {220, 80}, {kWideRight + b.x, style::kPad + 60});
    // Copied out because the table is local to Build, while the click handler lives on with the
    // button. The handler goes through a Ref, so a click after the panel is gone does nothing.
    const auto callback = b.callback;
    button->onClick.Subscribe([self, callback] {
      if (LeaderboardPanel* p = self.Get()) (p->*callback)();
    });
  }
  style::MakeCloseButton(frame)->onClick.Subscribe([self] {
    if (LeaderboardPanel* p = self.Get()) p->CloseBtnCallback();
  });
  root->SetActive(false);
  return panel;
}

std::string LeaderboardPanel::FriendsText(bool facebook) {
  if (!facebook)
    return engine::Tr("leaderboard_panel.friends_scores_come_from_facebook");
  return engine::Tr("leaderboard_panel.friends_scores_come_from_facebook_2");
}

// Without player data the records and the journey line show 0.
void LeaderboardPanel::OnEnable() {
  const GlobalData* data = GlobalData::share;
  for (int i = 0; i < 6; ++i)
    if (ui::Text* t = _records[static_cast<std::size_t>(i)].Get())
      t->SetText(ui::FormatN0(static_cast<long long>(data ? data->GetSingleRecord(static_cast<SingleType>(i)) : 0)));
  // The current level is the one still being played, so the stages done are one fewer: level 5
  // shows 4. The clamp keeps level 0 from showing -1.
  if (ui::Text* t = _journeyText.Get()) t->SetText(engine::Str(data ? std::max(0, data->GetCurrentJourneyLevel() - 1) : 0));
  const GameSDKManager* sdk = GameSDKManager::share;
  // No manager counts as a host that does not serve friends' scores.
  if (ui::Text* t = _friendsText.Get()) t->SetText(FriendsText(sdk && sdk->HostServes("facebookGetScore")));
}

// The panel stays open behind the dialog. If no dialog is set, only the click is heard.
void LeaderboardPanel::GoogleBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (engine::Object* d = _googleDialog.Get()) d->SetActive(true);
}

void LeaderboardPanel::FacebookBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  if (engine::Object* d = _facebookDialog.Get()) d->SetActive(true);
}

void LeaderboardPanel::CloseBtnCallback() {
  if (GameSoundController::share) GameSoundController::share->PlayButton();
  // The manager is given the animator that Build put on this root; without a manager the panel is
  // hidden directly.
  if (PanelManager* manager = _panelManager.Get()) manager->CloseSubPanel(GetObject()->GetComponent<ui::Animator>());
  else GetObject()->SetActive(false);
}

}  // namespace game
