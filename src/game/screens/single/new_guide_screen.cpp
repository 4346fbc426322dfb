/*
 * Builds the new player's guide and lends its parts to the NewGuideController that runs it. Build
 * creates a tap layer with the sentence, finger, balls and buttons, and a separate reward dialog,
 * keeping a reference to each part that changes. Wire then copies those references into the
 * controller, so it has to be called after Build. Clicks travel the other way: each one looks up
 * the current controller and calls a method on it. The screen itself only keeps the card behind
 * the sentence in step with the text.
 */
#include "game/screens/single/new_guide_screen.h"

#include "engine/core/messages.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/wide_layout.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/plus_score_text.h"
#include "game/modes/new_guide_controller.h"
#include "game/panels/panel_manager.h"
#include "game/panels/style.h"
#include "game/screens/dialogs/confirm_dialog.h"

namespace game {
namespace ui = engine::ui;
using engine::Object;
using engine::Vector2;

namespace {

/// A ball picture not yet earned: the ball's shape, dimmed.
constexpr engine::Color kBallUnlit = engine::Color(0.3f, 0.32f, 0.4f, 1);

// Null when no game controller is set or when the current one belongs to another mode; clicks are
// then ignored.
NewGuideController* Guide() { return dynamic_cast<NewGuideController*>(GameController::share); }

// Captures the method and not the controller, which is looked up at each click. The buttons can
// therefore be made before a controller exists and follow it if it is replaced.
template <class F>
void OnClick(ui::Button* button, F call) {
  button->onClick.Subscribe([call] {
    if (NewGuideController* c = Guide()) (c->*call)();
  });
}

/// The bonus line of the reward dialog: the money's picture and its amount.
ui::Text* BonusLine(Object* frame, const char* name, const char* sprite, float y) {
  ui::Image* card = style::MakeCard(frame, name, {300, 84});
  ui::RectTransform::Of(card->GetObject())->Place({0.5f, 1}, {300, 84}, {0, y});
  card->SetRaycastTarget(false);
  ui::Image* icon = style::MakeIcon(card->GetObject(), "Icon", sprite, 60);
  ui::RectTransform::Of(icon->GetObject())->Place({0, 0.5f}, {60, 60}, {50, 0});
  // Starts at 0; the text is returned so that Build can store it and the controller can write the
  // amount.
  ui::Text* amount = style::MakeTitle(card->GetObject(), "Amount", "0", {180, 64}, style::kHeadingSize, style::kGold);
  ui::RectTransform::Of(amount->GetObject())->Place({0, 0.5f}, {180, 64}, {90, 0});
  return amount;
}

}  // namespace

NewGuideScreen* NewGuideScreen::Build(Object* canvas) {
  Object* root = ui::CreateUIObject(canvas, "NewGuide");
  ui::RectTransform::Of(root)->Stretch();
  auto* screen = root->AddComponent<NewGuideScreen>();
  screen->_panelManager = root->AddComponent<PanelManager>();

  // The guide layer: the whole column takes the tap that moves the guide on.
  ui::Animator* tip = style::MakeMainPanel(root, "Guide");
  screen->_tipPanel = tip;
  Object* layer = tip->GetObject();
  ui::Image* catcher = ui::CreateImage(layer, "Layer", {640, 960}, "white");
  // Fully transparent: the image is there to give the button an area as large as the layer.
  catcher->SetColor(engine::Color(0, 0, 0, 0));
  ui::RectTransform::Of(catcher->GetObject())->Stretch();
  OnClick(catcher->GetObject()->AddComponent<ui::Button>(), &NewGuideController::GuideLayerClick);

  ui::Image* card = style::MakeCard(layer, "Card", {560, 240}, engine::Color(0.06f, 0.09f, 0.18f, 0.78f));
  ui::RectTransform::Of(card->GetObject())->Place({0.5f, 1}, {560, 240}, {0, -140});
  // Lets a tap on the card through to the catcher behind it, so the guide moves on there too. The
  // finger and the balls do the same.
  card->SetRaycastTarget(false);
  screen->_guideCard = card->GetObject();
  // A sibling of the card, not its child, which is why LateUpdate has to hide the card with it and
  // the landscape shift is applied to each. On the card it covers -155 to -315, and the tip below
  // starts at -326, above the card's end at -380.
  ui::Text* guide = style::MakeBody(layer, "Text", "", {510, 160}, style::kBodySize + 4, style::kText);
  ui::RectTransform::Of(guide->GetObject())->Place({0.5f, 1}, {510, 160}, {0, -155});
  screen->_guideText = guide;
  ui::Text* tapTip = style::MakeBody(layer, "Tip", engine::Tr("new_guide_screen.tap_anywhere_to_continue"), {520, 44}, style::kBodySize, style::kGold);
  // On the card, under the guide, rather than over the court.
  ui::RectTransform::Of(tapTip->GetObject())->Place({0.5f, 1}, {520, 44}, {0, -326});
  tapTip->SetOutline(engine::Color::Hex(0x0b1020, 0.8f), 3);
  tapTip->GetObject()->SetActive(false);
  screen->_tipText = tapTip;

  // Where the resting ball sits: the hint starts on it and rises a fifth of the screen.
  ui::Image* finger = style::MakeIcon(layer, "Finger", "finger", 110);
  ui::RectTransform::Of(finger->GetObject())->Place({0.5f, 0}, {110, 110}, {24, 70});
  finger->SetRaycastTarget(false);
  finger->GetObject()->SetActive(false);
  screen->_finger = finger;

  Object* balls = ui::CreateUIObject(layer, "BallPanel");
  // Spans -150 to -250, the same strip as the sentence, so the two would overlap if both were
  // shown.
  ui::RectTransform::Of(balls)->Place({0.5f, 1}, {300, 100}, {0, -150});
  for (int i = 0; i < 3; ++i) {
    ui::Image* ball = style::MakeIcon(balls, "Ball" + std::to_string(i + 1), "ball", 84);
    // Indexes 0, 1 and 2 give x -100, 0 and 100; with balls 84 wide that leaves 16 between them.
    ui::RectTransform::Of(ball->GetObject())->Place({0.5f, 0.5f}, {84, 84}, {static_cast<float>(i - 1) * 100, 0});
    ball->SetColor(kBallUnlit);
    ball->SetRaycastTarget(false);
    screen->_ballImages[static_cast<std::size_t>(i)] = ball;
  }
  // Hidden, like the tip and the finger, until the controller turns it on through the reference it
  // gets from Wire.
  balls->SetActive(false);
  screen->_ballPanel = balls;

  ui::Button* home = style::MakeButton(layer, "HomeBtn", style::ButtonKind::Icon, "home", {84, 84});
  ui::RectTransform::Of(home->GetObject())->Place({0, 1}, {84, 84}, {24, -24});
  OnClick(home, &NewGuideController::HomeButtonCallback);
  ui::Button* skip = style::MakeButton(layer, "SkipBtn", style::ButtonKind::Secondary, engine::Tr("new_guide_screen.skip"), {150, 72});
  ui::RectTransform::Of(skip->GetObject())->Place({1, 1}, {150, 72}, {-24, -30});
  OnClick(skip, &NewGuideController::SkipButtonCallback);
  // Under the hoop, clear of the sentence and the tip.
  screen->_plusScoreText = PlusScoreText::Create(layer, "PlusScore", {0, -120});

  // On a landscape window the layer covers the whole window, so a tap beside the court moves the
  // guide on too and home and skip sit in the window's corners; the sentence stands on the
  // left, clear of the board.
  ui::WideLayout::Add(layer, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  // The card, the sentence and the tip take the same shift, so they stay aligned. The finger, the
  // balls and the score text are not shifted and remain over the court.
  constexpr float kWideX = -480;
  style::ShiftWide(card->GetObject(), {kWideX, -40});
  style::ShiftWide(guide->GetObject(), {kWideX, -40});
  style::ShiftWide(tapTip->GetObject(), {kWideX, -40});

  // The reward dialog: the bonus, and on to the menus.
  Object* reward = style::MakeDialogBase(root, "Reward", {520, 560});
  // Must come before the GetComponent below, which picks up the Animator this call provides.
  style::MakePanelAnimator(reward);
  reward->SetActive(false);
  screen->_rewardDialog = reward->GetComponent<ui::Animator>();
  Object* frame = reward->Find("Frame");
  ui::Text* title = style::MakeTitle(frame, "Title", engine::Tr("new_guide_screen.well_done"), {460, 60}, style::kHeadingSize, style::kGold);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {460, 60}, {0, -style::kPad - 10});
  ui::Text* body = style::MakeBody(frame, "Body", engine::Tr("new_guide_screen.your_new_player_bonus"), {460, 44});
  ui::RectTransform::Of(body->GetObject())->Place({0.5f, 1}, {460, 44}, {0, -120});
  // The lines are 84 high and 100 apart, leaving a gap of 16.
  screen->_coinText = BonusLine(frame, "Coins", "coin", -190);
  screen->_cashText = BonusLine(frame, "Cash", "cash", -290);
  ui::Button* ok = style::MakeButton(frame, "OkBtn", style::ButtonKind::Primary, engine::Tr("new_guide_screen.play_more"), {320, 88});
  ui::RectTransform::Of(ok->GetObject())->Place({0.5f, 0}, {320, 88}, {0, 50});
  OnClick(ok, &NewGuideController::RewardOkCallback);
  return screen;
}

// Copies the text's own active flag to the card every frame, so the controller only has to switch
// the text. Running after the normal updates catches a change made in the same frame. ActiveSelf
// ignores the parents, so closing the whole layer does not turn the card off.
void NewGuideScreen::LateUpdate() {
  engine::Object* card = _guideCard.Get();
  const ui::Text* text = _guideText.Get();
  if (card && text) card->SetActive(text->GetObject()->ActiveSelf());
}

// Hands over references only; the objects stay in the screen's tree. Calling it before Build has
// filled the fields would give the controller empty ones.
void NewGuideScreen::Wire(NewGuideController& c) const {
  c._panelManager = _panelManager;
  c._tipPanel = _tipPanel;
  c._rewardDialog = _rewardDialog;
  c._guideText = _guideText;
  c._tipText = _tipText;
  c._finger = _finger;
  c._ballPanel = _ballPanel;
  c._ballImages = _ballImages;
  c._coinText = _coinText;
  c._cashText = _cashText;
  c._plusScoreText = _plusScoreText;
  // A factory the controller calls when it needs a yes or no. It captures nothing from the screen
  // and so does not depend on it later. If no dialog can be created, neither callback is called.
  c._confirmDialog = [](Object* parent, const std::string& text, std::function<void()> confirm,
                        std::function<void()> cancel) {
    ConfirmDialog* dialog = ConfirmDialog::Create(parent, text);
    if (!dialog) return;
    // The dialog is hidden before the callback runs, so it is already off whatever the confirmed
    // action does. An empty callback is allowed.
    dialog->AddConfirmListener([confirm](Object* o) {
      if (o) o->SetActive(false);
      if (confirm) confirm();
    });
    dialog->AddCancelListener([cancel](Object*) {
      if (cancel) cancel();
    });
  };
}

}  // namespace game
