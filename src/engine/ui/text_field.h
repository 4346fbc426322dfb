#pragma once
// TextField: a line of text the player types. A tap gives it focus (and asks the platform for
// text entry: the keyboard, SDL's text events); typing adds characters the filter allows, up to
// the length cap, backspace removes the last character, a paste adds the clipboard's text as if
// typed, Enter submits (onSubmit) and lets go, Escape puts back the text the field had when it
// took focus and lets go, and a tap elsewhere lets go keeping the text. While focused a caret
// blinks after the text; an empty field shows its placeholder. One field has focus at a time.
//
// The text is shown by the child Text "Text" (shaped like every label), the placeholder by the
// child "Placeholder"; both are made by CreateTextField.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Text;

class TextField final : public Selectable, public IPointerClickHandler {
 public:
  /// Characters (not bytes) the field holds at most.
  std::size_t maxLength = 64;
  /// Whether a typed character is kept (every printable one when unset); Unicode code points.
  std::function<bool(char32_t)> allowed;
  /// The text changed by typing.
  Event<const std::string&> onChanged;
  /// Enter was pressed: the text as it stands.
  Event<const std::string&> onSubmit;

  Ref<Text> textLabel;
  Ref<Text> placeholderLabel;

  const std::string& Value() const { return value_; }
  /// Sets the text (cut to maxLength characters and filtered as typing would be).
  void SetValue(const std::string& text);
  bool Focused() const;
  void Focus();
  void Blur();
  /// The field with focus, if any.
  static TextField* Current();

  void OnPointerClick(PointerEventData& e) override;
  void Update() override;
  void OnDisable() override;

  /// `text` with what the field keeps of `typed` added: allowed characters only, no control
  /// characters, no more than `maxLength` characters in all. UTF-8 in and out; malformed bytes
  /// are dropped.
  static std::string Append(const std::string& text, const std::string& typed, std::size_t maxLength,
                            const std::function<bool(char32_t)>& allowed);
  /// `text` without its last `n` characters (whole UTF-8 characters).
  static std::string DropLast(const std::string& text, int n);

 private:
  void Show();
  std::string value_, before_;
  float blink_ = 0;
  bool clickedThisFrame_ = false;
};

}  // namespace engine::ui
