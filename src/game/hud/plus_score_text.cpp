/*
 * Builds, fills and shows the floating label of a goal. Show writes both texts and activates the
 * object, which starts the ScorePopClip that Create put on it. When the clip ends, its callback
 * runs AnimationComplete, and the object stays inactive until the next Show. The GoalType value
 * serves as the index into both colour lists.
 */
#include "game/hud/plus_score_text.h"

#include "engine/core/messages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "game/hud/score_animate.h"

namespace game {

namespace ui = engine::ui;

// The translated suffix follows the number directly, so a space between them has to come from the
// translation.
std::string PlusScoreText::ScoreLine(int points) { return engine::Str("+", points, engine::Tr("plus_score_text.pts")); }

std::string PlusScoreText::DescFor(GoalType type) { return type == GoalType::CLEAR ? "PERFECT SHOT!" : ""; }
using engine::Color;

void PlusScoreText::SetScore(const std::string& content, int colorIndex) {
  ui::Text* text = _scoreText.Get();
  if (!text) return;
  text->SetText(content);
  if (colorIndex >= 0 && colorIndex < static_cast<int>(_colors.size())) text->SetColor(_colors[colorIndex]);
}

void PlusScoreText::SetDesc(const std::string& content, int colorIndex) {
  ui::Text* text = _descText.Get();
  if (!text) return;
  text->SetText(content);
  if (colorIndex >= 0 && colorIndex < static_cast<int>(_descColors.size()))
    text->SetColor(_descColors[colorIndex]);
}

void PlusScoreText::AnimationComplete() { GetObject()->SetActive(false); }

void PlusScoreText::Show(GoalType type, int points, bool withDesc) {
  const int kind = static_cast<int>(type);
  // Written even when empty, so the description of an earlier goal does not stay over this one.
  SetDesc(withDesc ? DescFor(type) : std::string(), kind);
  SetScore(ScoreLine(points), kind);
  GetObject()->SetActive(true);
}

std::vector<Color> PlusScoreText::ScoreColors() {
  // NORMAL, CLEAR, HOOP
  return {Color::Hex(0xffffff), Color::Hex(0xffd23a), Color::Hex(0x6fe3ff)};
}

// Same order as ScoreColors, since Show passes one index to both.
std::vector<Color> PlusScoreText::DescColors() {
  return {Color::Hex(0xffffff), Color::Hex(0xff9a2a), Color::Hex(0x6fe3ff)};
}

PlusScoreText* PlusScoreText::Create(engine::Object* parent, std::string name, engine::Vector2 anchoredPosition) {
  engine::Object* root = ui::CreateUIObject(parent, std::move(name));
  auto* rect = ui::RectTransform::Of(root);
  rect->SetSizeDelta({440, 150});
  rect->SetAnchoredPosition(anchoredPosition);

  const Color outline = Color::Hex(0x1a0f05, 0.85f);
  ui::Text* desc = ui::CreateText(root, "Desc", "", 34, {440, 50}, Color::White(), true);
  ui::RectTransform::Of(desc->GetObject())->Place({0.5f, 1}, {440, 50});
  desc->SetOutline(outline, 3);
  ui::Text* score = ui::CreateText(root, "Score", "", 60, {440, 90}, Color::White(), true);
  ui::RectTransform::Of(score->GetObject())->Place({0.5f, 0}, {440, 90});
  score->SetOutline(outline, 3);
  score->SetShadow(Color(0, 0, 0, 0.4f), {3, -4});

  // Added after the position is set, because its Awake records the pose it restores at each
  // showing. The texts sit on child objects, so it finds none here and leaves the goal's colours
  // alone.
  root->AddComponent<ScoreAnimate>();
  auto* clip = root->AddComponent<ScorePopClip>();
  auto* label = root->AddComponent<PlusScoreText>();
  label->_scoreText = score;
  label->_descText = desc;
  label->_colors = ScoreColors();
  label->_descColors = DescColors();
  // The callback keeps a handle and checks it, so a label that no longer exists is skipped.
  engine::Ref<PlusScoreText> self = label;
  clip->onComplete = [self] {
    if (PlusScoreText* l = self.Get()) l->AnimationComplete();
  };
  root->SetActive(false);
  return label;
}

}  // namespace game
