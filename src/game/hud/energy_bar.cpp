/*
 * Paints the meter's pictures in code and assembles the widget from them. Paint draws a
 * pill-shaped rim and a gradient inside it; the sprite lists are built from it on first use and
 * kept in function statics. Create lays out background, bar and label, hands them to the component
 * with the look lists, and from then on the three setters change only what the handles still
 * reach.
 */
#include "game/hud/energy_bar.h"

#include <memory>

#include "engine/core/object.h"
#include "engine/render/image.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"

namespace game {

namespace ui = engine::ui;
using engine::Color;
using engine::Vector2;

namespace {

// The looks are painted at 2 texture pixels per design unit, as the toolkit's own pictures.
constexpr int kPictureW = 512, kPictureH = 64;
constexpr float kPixelsPerUnit = 2;
// Half the picture's width in the painter's units (1 is half its height).
constexpr float kHalfW = static_cast<float>(kPictureW) / kPictureH;

// Distance to a pill whose edge lies `inset` inside the picture's. The corner radius equals the
// half height, which makes the ends semicircles: an inset of 0.16 gives half sizes 7.84 x 0.84 and
// radius 0.84.
float Pill(Vector2 q, float inset) {
  const float r = 1.0f - inset;
  return ui::sdf::Box(q, {0, 0}, {kHalfW - inset, r}, r);
}

// The painting lambda copies the colours and the flag, so it needs nothing from this call's stack
// whenever it runs. The gloss starts at the middle line and reaches its full 35 % white at q.y =
// 0.625; the clamp keeps it off the lower half.
ui::Sprite Paint(const std::string& name, Color left, Color right, Color rim, bool glossy) {
  auto texture = engine::render::Texture::Painted(kPictureW, kPictureH, [=] {
    engine::render::Image image(kPictureW, kPictureH, Color(1, 1, 1, 0));
    ui::SdfPainter painter(image, 0, 0, kPictureW, kPictureH);
    // The rim is a whole pill painted first; the smaller fill then covers its middle and leaves a
    // ring 0.14 wide, about 4.5 texture pixels.
    painter.Fill([](Vector2 q) { return Pill(q, 0.02f); }, rim);
    painter.Fill([](Vector2 q) { return Pill(q, 0.16f); }, [=](Vector2 q) {
      // Maps x from -8 to 8 onto 0 to 1, so the centre, 8 / 16, gets an even mix of both colours.
      const float t = engine::math::Clamp01((q.x + kHalfW) / (2 * kHalfW));
      Color c = Color::Lerp(left, right, t);
      // A soft band of light across the upper half reads as a rounded tube.
      if (glossy) c = Color::Lerp(c, Color::White(), 0.35f * engine::math::Clamp01(q.y * 1.6f));
      return c;
    });
    return image;
  }, name);
  return ui::Sprite::FromTexture(texture, kPixelsPerUnit, name);
}

}  // namespace

const std::vector<ui::Sprite>& EnergyBar::BarSprites() {
  static const std::vector<ui::Sprite> sprites{
      Paint("energy_bar", Color::Hex(0x25d4ff), Color::Hex(0x2b62ff), Color::Hex(0x9ee9ff), true),
      Paint("energy_bar_fire", Color::Hex(0xffd93a), Color::Hex(0xff3a12), Color::Hex(0xfff1a0), true),
  };
  return sprites;
}

const std::vector<ui::Sprite>& EnergyBar::BackgroundSprites() {
  static const std::vector<ui::Sprite> sprites{
      Paint("energy_bg", Color::Hex(0x101a30, 0.85f), Color::Hex(0x16233f, 0.85f), Color::Hex(0x6c86b8), false),
      Paint("energy_bg_fire", Color::Hex(0x3a0d08, 0.9f), Color::Hex(0x52140a, 0.9f), Color::Hex(0xff8a2a), false),
  };
  return sprites;
}

std::vector<Color> EnergyBar::LabelColors() { return {Color::Hex(0xe8f4ff), Color::Hex(0xffc02a)}; }

void EnergyBar::SetText(const std::string& text) {
  if (ui::Text* label = _text.Get()) label->SetText(text);
}

void EnergyBar::SetProgress(float fill) {
  if (ui::Image* bar = _bar.Get()) bar->SetFillAmount(fill);
}

void EnergyBar::SetStatus(bool filled) {
  // The index into all three look lists; each list is checked on its own, so a short one holds
  // back only its own part.
  const std::size_t look = filled ? 1 : 0;
  if (ui::Image* bar = _bar.Get(); bar && look < _barSprites.size()) bar->SetSprite(_barSprites[look]);
  if (ui::Image* bg = _barBg.Get(); bg && look < _bgSprites.size()) bg->SetSprite(_bgSprites[look]);
  if (ui::Text* label = _text.Get(); label && look < _textColors.size()) label->SetColor(_textColors[look]);
}

EnergyBar* EnergyBar::Create(engine::Object* parent, std::string name, Vector2 size) {
  engine::Object* root = ui::CreateUIObject(parent, std::move(name));
  ui::RectTransform::Of(root)->SetSizeDelta(size);

  ui::Image* bg = ui::CreateImage(root, "Bg", size);
  ui::RectTransform::Of(bg->GetObject())->Stretch();
  bg->SetRaycastTarget(false);

  ui::Image* bar = ui::CreateImage(root, "Bar", size);
  // For a height of 36 the inset is 5.76, so the background stays visible as a frame around the
  // bar.
  const float inset = size.y * 0.16f;
  ui::RectTransform::Of(bar->GetObject())->Stretch({inset, inset}, {inset, inset});
  bar->SetType(ui::Image::Type::Filled);
  bar->SetFillMethod(ui::Image::FillMethod::Horizontal);
  bar->SetFillOrigin(ui::Image::FillOrigin::Left);
  bar->SetRaycastTarget(false);

  ui::Text* label = ui::CreateText(root, "Text", "X1", static_cast<int>(size.y * 0.9f), {size.y * 2.4f, size.y * 1.4f},
                                   Color::White(), true);
  // Anchored to the root's right edge with its own left edge as pivot, the label sits outside the
  // bar: at height 36 it starts 10.8 units past the end.
  ui::RectTransform::Of(label->GetObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
  ui::RectTransform::Of(label->GetObject())->SetPivot({0, 0.5f});
  ui::RectTransform::Of(label->GetObject())->SetAnchoredPosition({size.y * 0.3f, 0});
  label->SetAlignment(ui::TextAnchor::MiddleLeft);
  label->SetOutline(Color::Hex(0x0b1020, 0.8f), 2);
  label->SetRaycastTarget(false);

  auto* energy = root->AddComponent<EnergyBar>();
  energy->_bar = bar;
  energy->_barBg = bg;
  energy->_text = label;
  energy->_barSprites = BarSprites();
  energy->_bgSprites = BackgroundSprites();
  energy->_textColors = LabelColors();
  // Needs the handles and look lists assigned above: it is what first puts the sprites on the
  // images and the colour on the label.
  energy->SetStatus(false);
  energy->SetProgress(0);
  return energy;
}

}  // namespace game
