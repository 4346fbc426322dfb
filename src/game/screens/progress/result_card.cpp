/*
 * Lays out the title, description and reward row of a result dialog on its frame from a Look, and
 * returns plain pointers for the dialog to keep and refill.
 */
#include "game/screens/progress/result_card.h"

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/panels/style.h"

namespace game {
namespace ui = engine::ui;

ResultCard ResultCard::Make(engine::Object* frame, const Look& look) {
  ResultCard card{};
  card.title = style::MakeTitle(frame, "Title", look.title, {480, 70}, style::kTitleSize - 20, look.titleColor);
  ui::RectTransform::Of(card.title->GetObject())->Place({0.5f, 1}, {480, 70}, {0, -50});
  card.desc = style::MakeBody(frame, "Desc", look.desc, {460, 110});
  ui::RectTransform::Of(card.desc->GetObject())->Place({0.5f, 1}, {460, 110}, {0, -135});
  // The label is not returned, so its text stays as made. It sits 36 over the row and is 32 high:
  // with rewardY -294 it runs from 258 to 290.
  if (!look.rewardLabel.empty()) {
    ui::Text* label = style::MakeBody(frame, "BonusLabel", look.rewardLabel, {200, 32}, style::kSmallSize, style::kTextDim);
    ui::RectTransform::Of(label->GetObject())->Place({0.5f, 1}, {200, 32}, {0, look.rewardY + 36});
  }
  const float side = look.rewardSize;
  card.rewardImage = style::MakeIcon(frame, "RewardIcon", "coin", side);
  ui::RectTransform::Of(card.rewardImage->GetObject())->Place({0.5f, 1}, {side, side}, {-60, look.rewardY});
  // The amount's box is as high as the picture, so both share a row. With side 56 the picture ends
  // at x -32 and the box starts at -30.
  card.rewardText = style::MakeTitle(frame, "Reward", "", {160, side}, style::kHeadingSize - look.rewardFontDrop, style::kGold);
  ui::RectTransform::Of(card.rewardText->GetObject())->Place({0.5f, 1}, {160, side}, {50, look.rewardY});
  return card;
}

}  // namespace game
