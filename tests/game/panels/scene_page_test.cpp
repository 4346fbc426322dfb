// The venue card: a tap on its back turns it round instead of choosing it.
#include "game/panels/scene_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace {
namespace ui = engine::ui;

// Builds a card by hand from a front, a hidden back and three texts, then taps it on both sides.
TEST(ScenePage, ATapChoosesTheFrontAndTurnsTheBackRound) {
  engine::Engine engine;
  engine::SceneManager::Register("scene-page", [](engine::Scene&) {});
  engine.Scenes().LoadSceneNow("scene-page");
  engine::Object* root = ui::CreateCanvas(*engine.Scenes().ActiveScene())->GetObject();
  ui::Image* card = ui::CreateImage(root, "Page", {300, 400});
  auto* page = card->GetObject()->AddComponent<game::ScenePage>();
  page->_frontSide = ui::CreateImage(card->GetObject(), "Front", {300, 400})->GetObject();
  page->_backSide = ui::CreateImage(card->GetObject(), "Back", {300, 400})->GetObject();
  page->_backSide->SetActive(false);
  page->_payText = ui::CreateText(card->GetObject(), "Pay", "", 20, {100, 30});
  page->_moneyCountText = ui::CreateText(card->GetObject(), "Prize", "", 20, {100, 30});
  page->_backDescText = ui::CreateText(card->GetObject(), "Desc", "", 20, {100, 30});
  // The text fields are assigned first because InitPage writes into them: 1500 appears as "1,500"
  // and 3000 as "3,000". The leading 3 is the index later handed to the click listener.
  page->InitPage(3, 1500, 3000, 1234567, "A court by the sea");
  EXPECT_EQ(page->_payText->GetText(), "1,500");
  EXPECT_EQ(page->_moneyCountText->GetText(), "3,000");
  EXPECT_EQ(page->_backDescText->GetText(), "A court by the sea");

  // -1 stands for "nothing chosen", a value the card with index 3 would not report.
  int chosen = -1;
  page->AddClickListener([&](int index) { chosen = index; });
  engine::ui::PointerEventData tap;
  page->OnPointerClick(tap);
  EXPECT_EQ(chosen, 3);

  chosen = -1;
  page->TurnToBack();
  // The turn is animated, so frames must run before the side and the angle are checked. The
  // absolute value accepts a half turn reported as either 180 or -180.
  engine.Run(30);
  EXPECT_TRUE(page->BackShowing());
  EXPECT_NEAR(std::fabs(page->GetObject()->LocalEulerAngles().y), 180.0f, 0.5f) << "turned round";
  page->OnPointerClick(tap);
  EXPECT_EQ(chosen, -1) << "a tap on the back does not choose";
  // The tap on the back started the turn to the front, and it needs the same 30 frames to finish.
  engine.Run(30);
  EXPECT_FALSE(page->BackShowing());
  EXPECT_TRUE(page->_frontSide->ActiveSelf());
}

}  // namespace
