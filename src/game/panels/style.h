#pragma once
// The game's visual language: one palette, one set of type sizes and spacings, one corner
// radius, four kinds of button, one panel frame and the slot the money bar takes, with the
// builders that make them. Every screen and dialog is made from these, so the screens of the
// whole game look like one game.
//
// The design is portrait, 640 x 960 design units. A screen puts its content in the design
// column: 640 wide, centred on the canvas and as tall as it (the canvas is never less than 960
// tall; a phone taller than 2:3 gives it more height, shared by the anchored content). On a
// landscape window the canvas is wider than 640: the bars beside the column show the letterbox
// colour, and on one wide enough for two columns the backdrop fills it and the menus spread over
// the width (PlaceWide, WidenColumn). Main panels take the column's place too, so a screen's panels can be
// children of the canvas (where the other screens look for some of them, "Shop").
//
// Panels opened through a PanelManager carry the panel animator (MakePanelAnimator): "Open"
// scales and fades them in, "Closed" is where they rest. Every button is made with the press
// motion (engine::ui::PressMotion): it gives under the finger and springs back.
#include <string>
#include <string_view>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Animator;
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace game::style {

// ---- palette ----
inline constexpr engine::Color kNavy = engine::Color::Hex(0x1b2a49);       ///< the backdrop
inline constexpr engine::Color kNavyDeep = engine::Color::Hex(0x10192f);   ///< the letterbox bars
inline constexpr engine::Color kCard = engine::Color::Hex(0x283c66);       ///< a card on a panel
inline constexpr engine::Color kGold = engine::Color::Hex(0xffd34d);       ///< the game's name, prizes
inline constexpr engine::Color kText = engine::Color::White();
inline constexpr engine::Color kTextDim = engine::Color::Hex(0xc7d6f2);    ///< body text on dark panels
inline constexpr engine::Color kPrimary = engine::Color::Hex(0x38b54a);    ///< go ahead
inline constexpr engine::Color kSecondary = engine::Color::Hex(0x3a8ee6);  ///< the other choice
inline constexpr engine::Color kClose = engine::Color::Hex(0xd64545);      ///< close and cancel
inline constexpr engine::Color kAccent = engine::Color::Hex(0xf39c12);     ///< the tournament, highlights
inline constexpr engine::Color kScrim = engine::Color(0, 0, 0, 0.6f);      ///< behind a dialog

// ---- type sizes (design units) ----
inline constexpr int kTitleSize = 72;    ///< the game's name
inline constexpr int kHeadingSize = 44;  ///< a panel's title
inline constexpr int kButtonSize = 32;
inline constexpr int kBodySize = 28;
inline constexpr int kSmallSize = 22;

// ---- spacing and shapes (design units) ----
inline constexpr float kGap = 16;          ///< between neighbours
inline constexpr float kPad = 28;          ///< inside a frame, to its content
inline constexpr float kCornerRadius = 24; ///< panels and cards
inline constexpr float kButtonHeight = 88;
inline constexpr float kCloseSize = 64;
inline constexpr float kMoneyBarHeight = 84;

enum class ButtonKind {
  Primary,    ///< the one thing to do next: green, large
  Secondary,  ///< another choice: blue
  Close,      ///< a round red button with a cross, at a frame's upper right
  Icon,       ///< a round button holding a picture
};

/// The colour of a button kind.
engine::Color KindColor(ButtonKind kind);

/// The screen's backdrop: the letterbox colour over the whole canvas and, on it, the design
/// column "Design" in `backdrop`, which it returns.
engine::Object* MakeScreen(engine::Object* canvas, engine::Color backdrop = kNavy);
/// Gives a rect the design column's place: 640 wide, centred, as tall as its parent (the
/// canvas: at least 960).
void PlaceInColumn(engine::Object* o);
/// On a landscape canvas wide enough for two columns (engine::ui::WideLayout), `o` takes this
/// place instead of the one it has now; a menu laid out for the width.
void PlaceWide(engine::Object* o, engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 at);
/// On a wide canvas `o` keeps its place moved by `by` (its size too when `size` is given).
void ShiftWide(engine::Object* o, engine::Vector2 by, engine::Vector2 size = engine::Vector2(0));
/// A card of texts over its buttons that on a wide canvas becomes wide and low, `size`: its
/// buttons move by `buttonsBy` (to a right column), everything else by `textBy` (a left one);
/// the close button keeps its corner. Call it once the card is filled.
void WideCard(engine::Object* frame, engine::Vector2 size, engine::Vector2 textBy, engine::Vector2 buttonsBy);
/// A panel in the design column that takes two columns' width (1280) on a wide canvas, for
/// children placed with PlaceWide.
void WidenColumn(engine::Object* panel);
/// A scrolling list of `row`-sized rows that shows two rows side by side on a wide canvas: the
/// view as wide as two rows, in its place (`wideHeight` tall when given), and its content a grid
/// (engine::ui::WideList).
void WidenList(engine::ui::ScrollRect* scroll, engine::Vector2 row, float wideHeight = 0);
/// The slot the money bar fills ("MoneyBar"): the top `kMoneyBarHeight` of the column.
engine::Object* MakeMoneyBarSlot(engine::Object* parent);

/// A button of a kind. Primary and Secondary carry `label`; Close ignores it and draws a
/// cross; Icon draws the sprite named `label`. The size defaults by kind.
engine::ui::Button* MakeButton(engine::Object* parent, std::string name, ButtonKind kind, std::string label = {},
                               engine::Vector2 size = engine::Vector2(0));
/// A Secondary-sized button in any colour (menu entries with their own colour).
engine::ui::Button* MakeColorButton(engine::Object* parent, std::string name, std::string label, engine::Color color,
                                    engine::Vector2 size, int fontSize = kButtonSize);
/// A close button pinned at the upper right corner of `frame`, half outside it.
engine::ui::Button* MakeCloseButton(engine::Object* frame, std::string name = "CloseBtn");

/// The panel frame: rounded by kCornerRadius, dark fill, light rim; blocks the pointer.
engine::ui::Image* MakeFrame(engine::Object* parent, std::string name, engine::Vector2 size);
/// A plate on a frame (a card, a row): rounded, flat, in `color`.
engine::ui::Image* MakeCard(engine::Object* parent, std::string name, engine::Vector2 size, engine::Color color = kCard);

/// Texts in the sheet's sizes: white bold titles (gold for the game's name), body text that
/// wraps in its rect.
engine::ui::Text* MakeTitle(engine::Object* parent, std::string name, std::string text, engine::Vector2 size,
                            int fontSize = kHeadingSize, engine::Color color = kText);
engine::ui::Text* MakeBody(engine::Object* parent, std::string name, std::string text, engine::Vector2 size,
                           int fontSize = kBodySize, engine::Color color = kTextDim);
/// A picture kept in proportion.
engine::ui::Image* MakeIcon(engine::Object* parent, std::string name, std::string_view sprite, float size,
                            engine::Color tint = engine::Color::White());

/// The panel animator ("Open" / "Closed", 0.25 s each way, real time) on `panel`.
engine::ui::Animator* MakePanelAnimator(engine::Object* panel);
/// A main panel in the design column of `parent`, with the panel animator, inactive until a
/// PanelManager opens it.
engine::ui::Animator* MakeMainPanel(engine::Object* parent, std::string name);
/// The in-play panel of a match: like a main panel, but over the whole canvas rather than the
/// column, so what is anchored to its corners sits in the screen's corners in landscape too (in
/// portrait the canvas is the column's width, and the two are one).
engine::ui::Animator* MakeHudPanel(engine::Object* parent, std::string name);
/// A dialog's frame over a scrim that blocks the pointer: the scrim is the returned object
/// (stretched over `parent`), the frame its child "Frame" of `frameSize`.
engine::Object* MakeDialogBase(engine::Object* parent, std::string name, engine::Vector2 frameSize);

}  // namespace game::style
