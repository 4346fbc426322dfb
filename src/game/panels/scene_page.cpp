/*
 * Fills the two faces of a card from pictures chosen by index and from formatted numbers, and
 * flips between the faces with two chained rotations. The first tween stops at -90 degrees, where
 * the card is edge-on; its completion swaps the active face and starts the second. Which face
 * object is active is the record of the side showing, and a click is routed by it.
 */
#include "game/panels/scene_page.h"

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/number_format.h"
#include "game/audio/game_sound_controller.h"

namespace game {
namespace {
constexpr float kHalfFlip = 0.2f;  // seconds, edge-on and back

void Show(engine::ui::Image* image, const std::vector<engine::ui::Sprite>& sprites, int index) {
  // An index outside the list leaves the image with the picture it had.
  if (!image || index < 0 || index >= static_cast<int>(sprites.size())) return;
  image->SetSprite(sprites[static_cast<std::size_t>(index)]);
}
void Set(engine::ui::Text* text, const std::string& value) {
  if (text) text->SetText(value);
}
void Jump(int i) {
  if (GameSoundController::share) GameSoundController::share->PlayJump(i);
}
}  // namespace

void ScenePage::InitPage(int index, int fee, int prize, int online, const std::string& desc) {
  _index = index;
  Show(_titleImage.Get(), _titleSprites, index);
  // Repeats the bounds test made by Show, so the image is resized only when a title sprite was
  // really set.
  if (_titleImage && index >= 0 && index < static_cast<int>(_titleSprites.size())) _titleImage->SetNativeSize();
  Show(_frontImage.Get(), _frontSprites, index);
  Show(_backImage.Get(), _backSprites, index);
  Set(_moneyCountText.Get(), engine::ui::FormatN0(prize));
  Set(_backPrizeText.Get(), engine::ui::FormatN0(prize));
  Set(_payText.Get(), engine::ui::FormatN0(fee));
  Set(_onlineText.Get(), engine::ui::FormatN0(online));
  Set(_backDescText.Get(), desc);
}

bool ScenePage::BackShowing() const { return _backSide && _backSide->ActiveSelf(); }

void ScenePage::TurnToBack() {
  if (BackShowing()) return;
  Jump(0);
  // The tween can finish after the page is gone, so the callback holds a Ref and checks it again.
  engine::Ref<ScenePage> self(this);
  engine::Tweens::LocalRotate(GetObject(), {0, -90, 0}, kHalfFlip).OnComplete([self] {
    ScenePage* page = self.Get();
    if (!page) return;
    if (page->_frontSide) page->_frontSide->SetActive(false);
    if (page->_backSide) page->_backSide->SetActive(true);
    engine::Tweens::LocalRotate(page->GetObject(), {0, -180, 0}, kHalfFlip);
  });
}

void ScenePage::TurnToFront() {
  // A card already on its front stays silent and still, so callers may ask this of cards that were
  // not flipped.
  if (_frontSide && _frontSide->ActiveSelf()) return;
  Jump(1);
  engine::Ref<ScenePage> self(this);
  engine::Tweens::LocalRotate(GetObject(), {0, -90, 0}, kHalfFlip).OnComplete([self] {
    ScenePage* page = self.Get();
    if (!page) return;
    if (page->_frontSide) page->_frontSide->SetActive(true);
    if (page->_backSide) page->_backSide->SetActive(false);
    engine::Tweens::LocalRotate(page->GetObject(), {0, 0, 0}, kHalfFlip);
  });
}

void ScenePage::OnClick(engine::Object* go) {
  (void)go;
  if (_clickListener) _clickListener(_index);
}

void ScenePage::OnPointerClick(engine::ui::PointerEventData& e) {
  (void)e;
  if (BackShowing()) {
    TurnToFront();
  } else {
    OnClick(GetObject());
  }
}

}  // namespace game
