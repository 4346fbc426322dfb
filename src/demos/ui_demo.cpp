// "ui-demo": every widget kind of the UI toolkit on one screen: a counter bar with icons and "N0"
// numbers, rich-text titles, a panel that scales and fades in through its animator, buttons in
// their normal and disabled states, a toggle group and a check box, an on/off and a continuous
// slider, radial and bar fills, wrapped text, the toolkit's icons, a horizontal scroll view of
// pictures painted on demand and a vertical list. Its own named pictures ("demo_gem",
// "demo_heart") show how an application adds pictures to the atlas.
//
//   hoopflick --scene ui-demo
//   SDL_VIDEODRIVER=offscreen hoopflick --scene ui-demo --headless --screenshot out.png --at 1
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/number_format.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sdf_painter.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprites.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_factory.h"

namespace engine::demos {
namespace {
using namespace engine::ui;

const Color kGreen = Color::Hex(0x38b54a), kBlue = Color::Hex(0x3a8ee6), kOrange = Color::Hex(0xf39c12);

// Keeps the fills moving so the picture and the window both show them at work.
class FillSwing : public Component {
 public:
  // Fills sets these three right after adding the component. Update uses them without a null
  // check, so they must be set before the first frame and the widgets must live as long as this
  // component does.
  Image* ring = nullptr;
  Text* ringText = nullptr;
  Image* bar = nullptr;
  void Update() override {
    const float t = static_cast<float>(Time::GameTime());
    // Swings between 0.45 and 0.95.
    const float f = 0.7f + 0.25f * std::sin(t * 1.3f);
    ring->SetFillAmount(f);
    // Adding 0.5 before the cast rounds to the nearest whole number: 0.697 gives 70.2, cut to
    // "70%", where plain truncation would show 69.
    ringText->SetText(Str(static_cast<int>(f * 100 + 0.5f), "%"));
    // Runs from 0.2 to 0.9 with its own rate and phase, so the bar and the ring don't move in
    // step.
    bar->SetFillAmount(0.55f + 0.35f * std::sin(t * 0.9f + 1));
  }
};

// ---- the demo's own pictures ----

float HeartShape(Vector2 q) {
  // Lowering the sample point raises the shape: the tip at -0.86 ends up at -0.78.
  q.y -= 0.08f;
  // Distances are negative inside. Two circles make the lobes and a triangle the body; taking 0.02
  // off the triangle's distance grows it by that much.
  return sdf::Union(sdf::Union(sdf::Circle(q, {-0.36f, 0.2f}, 0.4f), sdf::Circle(q, {0.36f, 0.2f}, 0.4f)),
                    sdf::Polygon(q, {{-0.74f, 0.1f}, {0.74f, 0.1f}, {0, -0.86f}}) - 0.02f);
}

// Paints from back to front, each fill covering the one before: a dark heart grown by 0.05, the
// face that leaves this margin showing as a rim, then the highlight.
void Heart(SdfPainter& p) {
  p.Fill([](Vector2 q) { return HeartShape(q) - 0.05f; }, Color::Hex(0x8e1b2a));
  // The gradient maps y from -0.8 to 0.8 onto 0 to 1, so the middle at y = 0 gets an even mix of
  // both reds.
  p.Fill([](Vector2 q) { return HeartShape(q); },
         [](Vector2 q) { return Color::Lerp(Color::Hex(0xd63447), Color::Hex(0xff7a8a), (q.y + 0.8f) / 1.6f); });
  p.Fill([](Vector2 q) { return sdf::Circle(q, {-0.4f, 0.38f}, 0.12f); }, Color(1, 1, 1, 0.45f));
}

// The shape functions below hold both point lists by reference, so they are valid only until Gem
// returns.
void Gem(SdfPainter& p) {
  const std::vector<Vector2> outline = {{-0.85f, 0.3f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.85f, 0.3f}, {0, -0.85f}};
  const std::vector<Vector2> table = {{-0.45f, 0.3f}, {-0.22f, 0.6f}, {0.22f, 0.6f}, {0.45f, 0.3f}, {0, -0.55f}};
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, outline); }, Color::Hex(0x1c5fa8));
  // Adding to a distance shrinks the shape, here by 0.06, which leaves the darker fill beneath
  // visible as a rim.
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, outline) + 0.06f; },
         [](Vector2 q) { return Color::Lerp(Color::Hex(0x2f86e0), Color::Hex(0x9fe0ff), (q.y + 0.6f) / 1.3f); });
  p.Fill([&](Vector2 q) { return sdf::Polygon(q, table); }, Color(1, 1, 1, 0.3f));
}

// A lit token for the scroll view, in one of eight looks: plain, bands, quadrants, spots, a
// spiral, a star, rings or a checker, in its accent colour.
Color TokenColor(int look, Color base, Color accent, Vector2 q) {
  // Polar coordinates of the sample, with the angle from -pi to pi; the spiral uses both and the
  // rings just the radius.
  const float r = glm::length(q), a = std::atan2(q.y, q.x);
  bool second = false;
  switch (look % 8) {
    case 1: second = std::fabs(q.y) < 0.2f; break;
    case 2: second = q.x * q.y > 0; break;
    // Scales -1..1 to 0..4 and keeps the fraction, which gives a 4 by 4 grid with a spot in the
    // middle of each cell. At q = (0.25, 0.25) the scaled value is 2.5, its fraction 0.5, the
    // distance 0, so it lies in a spot. The radius of 0.22 is in cell units, 0.11 in q's.
    case 3: second = glm::length(glm::fract((q + 1.0f) * 2.0f) - 0.5f) < 0.22f; break;
    // Doubling the angle gives two arms and the radius term bends them. Where the angle jumps from
    // pi to -pi the doubled value changes by two whole turns, so no seam shows; an odd half factor
    // would make one.
    case 4: second = std::sin(a * 2 + r * 7) > 0.45f; break;
    case 5: second = sdf::Polygon(q, sdf::StarPoints({0, 0}, 0.6f, 0.26f)) < 0; break;
    // One ring every 2 pi / 14, about 0.45: they start near r = 0.02 and 0.47, and the next one
    // would begin outside the token's face.
    case 6: second = std::sin(r * 14) > 0.3f; break;
    // Squares 0.4 wide. floor keeps the cells on both sides of zero apart, where a bare cast would
    // merge them. The test is "!= 0" because a negative odd sum leaves -1: q = (-0.1, 0.1) gives
    // -1 + 0, remainder -1, and takes the accent.
    case 7: second = (static_cast<int>(std::floor(q.x * 2.5f)) + static_cast<int>(std::floor(q.y * 2.5f))) % 2 != 0; break;
    default: break;
  }
  Color c = second ? accent : base;
  // Treats the disc as a dome whose normal leans outwards with q, lit from the upper left. The
  // shade runs from 0.55 facing away to 1.05 facing the light; the centre gets about 0.88.
  const float shade = 0.55f + 0.5f * std::max(0.0f, glm::dot(glm::normalize(Vector3(q, 0.8f)), glm::normalize(Vector3(-0.5f, 0.6f, 0.7f))));
  return {c.r * shade, c.g * shade, c.b * shade, 1};
}

// Painted once per look: the key is the look's number.
Sprite Token(int look, Color base, Color accent) {
  // The painter copies its captures, so it stays valid if it runs after Token has returned. The
  // colours are not part of the key, so a look has to keep the same pair of colours wherever it is
  // used.
  return Sprites::Painted(Str("demo token ", look), 128, 128, [=](SdfPainter& p) {
    // A darkened disc of radius 0.96 goes down first; the face of radius 0.9 covers all but its
    // outer 0.06.
    p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.96f); }, Color::Lerp(base, Color::Black(), 0.6f));
    p.Fill([](Vector2 q) { return sdf::Circle(q, {0, 0}, 0.9f); }, [=](Vector2 q) { return TokenColor(look, base, accent, q); });
  });
}

// The sprite's name also becomes the object's name. The box is square, and keeping the aspect
// stops a picture of another shape from being stretched into it.
Image* Icon(Object* parent, const char* sprite, float size, Vector2 at, Vector2 anchor = {0.5f, 0.5f}) {
  Image* img = CreateImage(parent, sprite, {size, size}, sprite);
  img->SetPreserveAspect(true);
  RectTransform::Of(img->GetObject())->Place(anchor, {size, size}, at);
  return img;
}

// Makes white text in a fixed box and returns it, so a caller can add best fit, spacing or another
// colour. Every object made here is called "Label", so a search by name cannot tell two under one
// parent apart.
Text* Label(Object* parent, std::string text, int size, Vector2 box, Vector2 anchor, Vector2 at,
            TextAnchor align = TextAnchor::MiddleCenter, bool bold = false) {
  Text* t = CreateText(parent, "Label", std::move(text), size, box, Color::White(), bold);
  t->SetAlignment(align);
  RectTransform::Of(t->GetObject())->Place(anchor, box, at);
  return t;
}

void CounterBar(Object* canvas) {
  Image* bar = CreateImage(canvas, "CounterBar", {0, 64}, "pill", Color(0, 0, 0, 0.35f));
  RectTransform* r = RectTransform::Of(bar->GetObject());
  // Anchored to both top corners, the bar follows the canvas's width. The size delta of -24 then
  // leaves 12 free on each side, and the pivot on the top edge makes the -12 offset a gap above
  // it.
  r->SetAnchors({0, 1}, {1, 1});
  r->SetPivot({0.5f, 1});
  r->SetSizeDelta({-24, 64});
  r->SetAnchoredPosition({0, -12});
  struct Item {
    const char* icon;
    std::string text;
  };
  const Item items[] = {{"demo_gem", FormatN0(12345)}, {"star", FormatN0(-20)}, {"demo_heart", "5/5"}};
  for (int i = 0; i < 3; ++i) {
    Object* slot = CreateUIObject(bar->GetObject(), items[i].icon);
    // Slots start at 12, 217 and 422. They are 190 wide on a pitch of 205, so 15 stays free
    // between neighbours.
    RectTransform::Of(slot)->Place({0, 0.5f}, {190, 56}, {12 + 205.0f * static_cast<float>(i), 0});
    Icon(slot, items[i].icon, 48, {4, 0}, {0, 0.5f});
    // Best fit may take the size down from 26 to 14, so a longer number stays within the 88 units
    // between the icon and the plus button.
    Label(slot, items[i].text, 26, {88, 48}, {0, 0.5f}, {56, 0}, TextAnchor::MiddleLeft, true)->SetBestFit(true, 14, 26);
    Button* plus = CreateButton(slot, "Plus", "", {40, 40}, kGreen);
    RectTransform::Of(plus->GetObject())->Place({1, 0.5f}, {40, 40}, {-2, 0});
    // The icon lies on top of its button, so it is left out of hit testing to let the press reach
    // the button.
    Icon(plus->GetObject(), "plus", 26, {0, 0})->SetRaycastTarget(false);
  }
}

// Everything here hangs from the panel's top centre, so the rows are told apart by their negative
// y: buttons at -44, toggles at -140, sliders at -206. A taller row means moving those below it,
// in Fills, Texts and IconRow too.
void Controls(Object* panel) {
  // Buttons: normal, normal, and a locked one that cannot be pressed.
  const struct {
    const char* name;
    const char* label;
    Color color;
  } buttons[] = {{"PlayBtn", "PLAY", kGreen}, {"ShopBtn", "SHOP", kBlue}, {"LockedBtn", "LOCKED", kOrange}};
  for (int i = 0; i < 3; ++i) {
    Button* b = CreateButton(panel, buttons[i].name, buttons[i].label, {170, 72}, buttons[i].color, 30);
    // Centres at -185, 0 and 185 with buttons 170 wide leave gaps of 15.
    RectTransform::Of(b->GetObject())->Place({0.5f, 1}, {170, 72}, {-185 + 185.0f * static_cast<float>(i), -44});
    // The handler runs after this function has returned, so it holds its own copy of the name, not
    // a reference to the local table.
    const std::string name = buttons[i].name;
    b->onClick.Subscribe([name] { Log::Line(Str("ui-demo: ", name, " clicked")); });
  }
  // Found by the name in the table above and used without a check, so both names have to change
  // together.
  Button* locked = panel->Find("LockedBtn")->GetComponent<Button>();
  locked->SetInteractable(false);
  Icon(locked->GetObject(), "lock", 34, {14, 2}, {0, 0.5f})->SetRaycastTarget(false);
  // The icon takes the left edge up to 14 + 34 = 48; the caption's left margin of 50 keeps clear
  // of it.
  RectTransform::Of(locked->GetObject()->Find("Text"))->Stretch({50, 8}, {12, 4});

  // A toggle group (one of two) and a check box of its own.
  auto* group = panel->AddComponent<ToggleGroup>();
  const char* options[] = {"Easy", "Hard"};
  for (int i = 0; i < 2; ++i) {
    // Just the first option starts switched on, so the group takes over a valid one-of-two state.
    Toggle* t = CreateToggle(panel, options[i], options[i], {160, 44}, i == 0);
    RectTransform::Of(t->GetObject())->Place({0.5f, 1}, {160, 44}, {-200 + 180.0f * static_cast<float>(i), -140});
    t->SetGroup(group);
  }
  Toggle* check = CreateToggle(panel, "Vibrate", "Vibrate", {170, 44}, true);
  RectTransform::Of(check->GetObject())->Place({0.5f, 1}, {170, 44}, {190, -140});

  // An on/off slider (whole numbers 0..1) and a continuous one.
  Label(panel, "Music", 26, {100, 40}, {0.5f, 1}, {-230, -206}, TextAnchor::MiddleLeft);
  Slider* onOff = CreateSlider(panel, "MusicBar", {110, 44}, 0, 1, true);
  RectTransform::Of(onOff->GetObject())->Place({0.5f, 1}, {110, 44}, {-115, -206});
  onOff->SetValue(1);
  Slider* volume = CreateSlider(panel, "Volume", {300, 44}, 0, 1, false, kBlue);
  RectTransform::Of(volume->GetObject())->Place({0.5f, 1}, {300, 44}, {125, -206});
  volume->SetValue(0.65f);
}

// Builds a ring and a heart bar whose amounts FillSwing drives, and a vertical bar that stays at
// 0.6.
void Fills(Object* panel, Scene& scene) {
  // The track is the same ring picture at low opacity; the filled ring is its child, so the
  // unfilled part still shows as a faint circle.
  Image* track = CreateImage(panel, "RingTrack", {96, 96}, "ring", Color(1, 1, 1, 0.15f));
  RectTransform::Of(track->GetObject())->Place({0.5f, 1}, {96, 96}, {-220, -280});
  Image* ring = CreateImage(track->GetObject(), "Ring", {96, 96}, "ring", kOrange);
  ring->SetType(Image::Type::Filled);
  ring->SetFillMethod(Image::FillMethod::Radial360);
  ring->SetFillOrigin(Image::FillOrigin::Top);
  // A starting text only: FillSwing writes the current percentage over it.
  Text* pct = Label(track->GetObject(), "70%", 24, {90, 40}, {0.5f, 0.5f}, {0, 0}, TextAnchor::MiddleCenter, true);

  Icon(panel, "demo_heart", 44, {-130, -282}, {0.5f, 1});
  Image* barBack = CreateImage(panel, "HeartBar", {300, 30}, "pill", Color(0, 0, 0, 0.45f));
  RectTransform::Of(barBack->GetObject())->Place({0.5f, 1}, {300, 30}, {50, -290});
  Image* bar = CreateImage(barBack->GetObject(), "Fill", {300, 30}, "white", kGreen);
  // The margins of 4 replace the size given at creation and leave the dark back visible as a
  // frame.
  RectTransform::Of(bar->GetObject())->Stretch({4, 4}, {4, 4});
  bar->SetType(Image::Type::Filled);
  bar->SetFillMethod(Image::FillMethod::Horizontal);
  bar->SetFillOrigin(Image::FillOrigin::Left);
  Image* vtrack = CreateImage(panel, "VerticalTrack", {30, 96}, "white", Color(0, 0, 0, 0.45f));
  RectTransform::Of(vtrack->GetObject())->Place({0.5f, 1}, {30, 96}, {250, -280});
  Image* vbar = CreateImage(vtrack->GetObject(), "Vertical", {22, 88}, "white", kBlue);
  vbar->SetType(Image::Type::Filled);
  vbar->SetFillMethod(Image::FillMethod::Vertical);
  vbar->SetFillAmount(0.6f);

  auto* swing = scene.CreateObject("FillSwing")->AddComponent<FillSwing>();
  swing->ring = ring;
  swing->ringText = pct;
  swing->bar = bar;
}

void Texts(Object* panel) {
  Image* box = CreateImage(panel, "TextBox", {560, 96}, "frame", Color(1, 1, 1, 0.08f));
  RectTransform::Of(box->GetObject())->Place({0.5f, 1}, {560, 96}, {0, -370});
  Text* t = Label(box->GetObject(), "Are you sure to pay  <color=#c3ff55><b>1,200</b></color>  coins to skip this mission?", 26,
                  {520, 84}, {0.5f, 0.5f}, {0, 0});
  t->SetLineSpacing(1.05f);
  // Size 40 is more than the box's height of 36, so the text relies on best fit, down to 12, to
  // stay inside.
  Text* small = Label(panel, "<i>Perfect!</i> Let’s try other game mode!", 40, {560, 36}, {0.5f, 1}, {0, -474});
  small->SetBestFit(true, 12, 40);
  small->SetColor(Color::Hex(0xffe27a));
}

void IconRow(Object* panel) {
  const char* icons[] = {"demo_gem", "demo_heart", "lock", "star", "star_empty", "arrow_left", "arrow_right", "arrow_up",
                         "arrow_down", "tick", "cross", "plus", "pause", "play", "replay", "gear"};
  const int n = static_cast<int>(std::size(icons));
  for (int i = 0; i < n; ++i) {
    // Sixteen icons on a pitch of 35 run from -262.5 to 262.5. The start is half of 15 x 35, so
    // another icon in the list needs a new start to stay centred.
    Image* img = Icon(panel, icons[i], 32, {-262.5f + 35.0f * static_cast<float>(i), -522}, {0.5f, 1});
    // Made into a string so that the characters are compared, not the two pointers.
    if (std::string(icons[i]) == "tick") img->SetColor(kGreen);
    if (std::string(icons[i]) == "cross") img->SetColor(Color::Hex(0xe74c3c));
  }
}

// The eight tokens take 608 units even without gaps, more than the view's 600, so there is
// something to scroll. They get no position here; that is left to the view's content.
void Tokens(Object* canvas) {
  ScrollRect* row = CreateScrollView(canvas, "Tokens", {600, 100}, false);
  RectTransform::Of(row->GetObject())->Place({0.5f, 1}, {600, 100}, {0, -728});
  const struct {
    uint32_t base, accent;
  } colours[] = {{0xe8742a, 0xffffff}, {0x2a6fe8, 0xffffff}, {0xd92b2b, 0xf5d90a}, {0x222222, 0xff7a00},
                 {0x8a2be2, 0x3ad1ff}, {0x1a8f4a, 0xffe04a}, {0xf0f0f0, 0x3a3a3a}, {0xffb400, 0x7a3b00}};
  for (int i = 0; i < 8; ++i) {
    Image* token = CreateImage(row->Content()->GetObject(), "Token", {76, 76});
    // The index picks the colours, the pattern in TokenColor and the picture's key together, so
    // reordering the table pairs the colours with other patterns.
    token->SetSprite(Token(i, Color::Hex(colours[i].base), Color::Hex(colours[i].accent)));
  }
}

// Five rows of 56 come to 280 in a view 120 high, so the list scrolls.
void List(Object* canvas) {
  ScrollRect* list = CreateScrollView(canvas, "Missions", {600, 120});
  RectTransform::Of(list->GetObject())->Place({0.5f, 0}, {600, 120}, {0, 8});
  const char* rows[] = {"Score 30 points in Arcade", "Make 5 clean goals", "Win a classic match",
                        "Hit 3 bonuses", "Reach a combo of 8"};
  for (int i = 0; i < 5; ++i) {
    Image* row = CreateImage(list->Content()->GetObject(), "Row", {560, 56}, "button_flat", Color(1, 1, 1, 0.12f));
    Icon(row->GetObject(), i % 2 == 0 ? "star" : "star_empty", 40, {10, 0}, {0, 0.5f})->SetRaycastTarget(false);
    Label(row->GetObject(), rows[i], 24, {360, 48}, {0, 0.5f}, {62, 0}, TextAnchor::MiddleLeft);
    Button* go = CreateButton(row->GetObject(), "Go", "GO", {90, 44}, kGreen, 24);
    RectTransform::Of(go->GetObject())->Place({1, 0.5f}, {90, 44}, {-8, 0});
  }
}

void Build(Scene& scene) {
  // The two pictures are always defined together, so asking for one answers for both. This comes
  // before the widgets that name them.
  if (!Sprites::Has("demo_gem")) {  // once: a second definition would paint them again
    Sprites::Define("demo_gem", 128, 128, Gem);
    Sprites::Define("demo_heart", 128, 128, Heart);
  }
  Canvas* canvas = CreateCanvas(scene);
  CreateEventSystem(scene);
  Object* root = canvas->GetObject();
  // Created first, so the widgets added later lie over it. It covers the whole canvas and so must
  // not take presses.
  Image* bg = CreateImage(root, "Background", {0, 0}, "white", Color::Hex(0x1b2a4a));
  RectTransform::Of(bg->GetObject())->Stretch();
  bg->SetRaycastTarget(false);

  CounterBar(root);
  Text* title = Label(root, "Hoop <color=#ffb400>Flick</color>  UI", 48, {600, 60}, {0.5f, 1}, {0, -84},
                      TextAnchor::MiddleCenter, true);
  title->SetOutline(Color(0, 0, 0, 0.6f), 2);
  title->SetShadow(Color(0, 0, 0, 0.4f), {3, -4});

  Object* panel = CreatePanel(root, "Panel", {604, 570});
  RectTransform::Of(panel)->Place({0.5f, 1}, {604, 570}, {0, -150});
  Controls(panel);
  Fills(panel, scene);
  Texts(panel);
  IconRow(panel);
  // The animator sits on the panel and moves all that is inside it; the tokens and the list hang
  // from the root and stay still. Setting "Open" at once makes the panel come in as the scene
  // starts.
  auto* anim = panel->AddComponent<Animator>();
  anim->SetController(AnimatorController::Panel(0.3f));
  anim->SetBool("Open", true);

  Tokens(root);
  List(root);
}

HF_REGISTER_SCENE("ui-demo", Build);

}  // namespace
}  // namespace engine::demos
