/*
 * Builds and runs a timed text card. Create assembles the panel, two texts and a canvas group,
 * hands them to the component and leaves the object inactive. Show fills the texts and rewinds the
 * timer; Update then advances it, lowers the group's alpha once the hold is over and deactivates
 * the object, whose active flag is what Showing reports.
 */
#include "game/hud/shot_card.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;

void ShotCard::Show(const std::string& title, const std::vector<std::string>& lines) {
  std::string body;
  // The break goes in only once body holds text, so nothing trails the last line and empty lines
  // at the front leave no gap.
  for (const std::string& line : lines) body += (body.empty() ? "" : "\n") + line;
  if (ui::Text* t = _title.Get()) t->SetText(title);
  if (ui::Text* t = _body.Get()) t->SetText(body);
  // A finished fade leaves alpha at 0, so without this the next showing would be invisible.
  if (ui::CanvasGroup* g = _group.Get()) g->SetAlpha(1);
  _shownFor = 0;
  GetObject()->SetActive(true);
}

bool ShotCard::Showing() const { return GetObject()->ActiveSelf(); }

std::string ShotCard::BodyText() const {
  const ui::Text* t = _body.Get();
  return t ? t->GetText() : std::string();
}

void ShotCard::Update() {
  // Unscaled: a paused game still lets the player read the card.
  _shownFor += engine::Time::UnscaledDeltaTime();
  if (_shownFor < holdSeconds) return;
  // With a 3.5 s hold and a 0.6 s fade, 3.8 s gives 0.5 and half alpha, and 4.1 s gives 1 and
  // hides the card. A zero fade time skips the division and hides at once.
  const float fade = fadeSeconds > 0 ? (_shownFor - holdSeconds) / fadeSeconds : 1.0f;
  if (ui::CanvasGroup* g = _group.Get()) g->SetAlpha(std::max(0.0f, 1.0f - fade));
  if (fade >= 1) GetObject()->SetActive(false);
}

ShotCard* ShotCard::Create(engine::Object* parent, std::string name, engine::Vector2 corner) {
  constexpr engine::Vector2 kSize{262, 132};
  ui::Image* back = ui::CreateImage(parent, std::move(name), kSize, "panel", Color::Hex(0x10161f, 0.72f));
  back->SetRaycastTarget(false);
  engine::Object* root = back->GetObject();
  ui::RectTransform::Of(root)->Place({0, 1}, kSize, {corner.x, -corner.y});
  auto* group = root->AddComponent<ui::CanvasGroup>();
  ui::Text* title = ui::CreateText(root, "Title", "", 24, {238, 32}, Color::Hex(0xffd23a), true);
  ui::RectTransform::Of(title->GetObject())->Place({0.5f, 1}, {238, 32}, {0, -8});
  title->SetAlignment(ui::TextAnchor::MiddleLeft);
  title->SetRaycastTarget(false);
  ui::Text* body = ui::CreateText(root, "Body", "", 19, {238, 88}, Color::Hex(0xf2f4f8));
  ui::RectTransform::Of(body->GetObject())->Place({0.5f, 0}, {238, 88}, {0, 6});
  body->SetAlignment(ui::TextAnchor::UpperLeft);
  body->SetRaycastTarget(false);
  auto* card = root->AddComponent<ShotCard>();
  card->_title = title;
  card->_body = body;
  card->_group = group;
  root->SetActive(false);
  return card;
}

}  // namespace game
