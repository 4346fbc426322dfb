/*
 * Edits one line of UTF-8 text and mirrors it into a label and a placeholder. Focus is a single
 * handle shared by the fields, so taking it first blurs the previous holder. Each frame the
 * focused field handles a tap outside, then cancel, then backspaces and typed characters, then
 * Enter. The editing works on plain strings, and Show pushes the result to the labels.
 */
#include "engine/ui/text_field.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

Ref<TextField> g_focused;

// One UTF-8 character from s at i (advancing i); nullopt-like 0xFFFFFFFF for a malformed one.
constexpr char32_t kBad = 0xFFFFFFFF;
// Needs i < s.size(). The lead byte gives the number of continuation bytes, and the mask keeps its
// payload bits: E2 82 AC builds up 0x2, 0x82, 0x20AC. A byte that fails to continue the sequence
// is not consumed, so the next call starts on it.
char32_t Next(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  int more = b >= 0xF0 && b < 0xF5 ? 3 : b >= 0xE0 ? 2 : b >= 0xC2 && b < 0xE0 ? 1 : -1;
  if (more < 0) return kBad;
  char32_t c = b & (0x3F >> more);
  for (; more > 0; --more) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return kBad;
    c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  // Surrogates and overlong forms are refused: E0 9F BF would give 0x7FF, which fits in two bytes.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || (c < 0x80) || (c < 0x800 && (b & 0xF0) == 0xE0) || (c < 0x10000 && (b & 0xF8) == 0xF0))
    return kBad;
  return c;
}

std::size_t Count(const std::string& s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();)
    if (Next(s, i) != kBad) ++n;
  return n;
}

}  // namespace

// The cap stops additions only: a `text` already longer than maxLength comes back whole.
std::string TextField::Append(const std::string& text, const std::string& typed, std::size_t maxLength,
                              const std::function<bool(char32_t)>& allowed) {
  std::string out = text;
  std::size_t n = Count(out);
  for (std::size_t i = 0; i < typed.size() && n < maxLength;) {
    const std::size_t start = i;
    const char32_t c = Next(typed, i);
    if (c == kBad || c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) continue;
    if (allowed && !allowed(c)) continue;
    out.append(typed, start, i - start);
    ++n;
  }
  return out;
}

// For "aé" (61 C3 A9) the scan steps back from A9 to C3, and cutting there leaves "a".
std::string TextField::DropLast(const std::string& text, int n) {
  std::string out = text;
  for (; n > 0 && !out.empty(); --n) {
    std::size_t end = out.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(out[end]) & 0xC0) == 0x80) --end;
    out.resize(end);
  }
  return out;
}

void TextField::SetValue(const std::string& text) {
  value_ = Append({}, text, maxLength, allowed);
  Show();
}

bool TextField::Focused() const { return g_focused.Get() == this; }
TextField* TextField::Current() { return g_focused.Get(); }

void TextField::Focus() {
  if (Focused() || !IsActiveAndEnabled() || !IsInteractable()) return;
  // The other field has to blur before the handle moves, since Blur does nothing without focus.
  if (TextField* other = g_focused.Get()) other->Blur();
  g_focused = Ref<TextField>(this);
  before_ = value_;
  blink_ = 0;
  Input::StartTextInput();
  Show();
}

void TextField::Blur() {
  if (!Focused()) return;
  g_focused = Ref<TextField>();
  Input::StopTextInput();
  Show();
}

void TextField::OnPointerClick(PointerEventData&) {
  clickedThisFrame_ = true;
  Focus();
}

void TextField::OnDisable() {
  Blur();
  Selectable::OnDisable();
}

void TextField::Update() {
  const bool clicked = clickedThisFrame_;
  clickedThisFrame_ = false;
  if (!Focused()) return;
  // A tap elsewhere lets go (the tap on the field itself arrives as its click).
  if (Input::PointerDown() && !clicked)
    if (RectTransform* rt = RectTransform::Of(GetObject()); rt && !rt->ContainsScreenPoint(Input::PointerPosition())) {
      Blur();
      return;
    }
  if (Input::TypingCancelled()) {
    const bool changed = value_ != before_;
    // Restored before Blur and the event, so listeners find the old text in a field already let
    // go.
    value_ = before_;
    Blur();
    if (changed) onChanged.Raise(value_);
    return;
  }
  // Backspaces apply before this frame's characters: "abc" with one backspace and a typed "d"
  // becomes "abd".
  std::string next = DropLast(value_, Input::Backspaces());
  next = Append(next, Input::Typed(), maxLength, allowed);
  if (next != value_) {
    value_ = std::move(next);
    blink_ = 0;
    onChanged.Raise(value_);
  }
  if (Input::KeyDown(Key::Enter)) {
    // A copy, so a handler that calls SetValue does not change the string it was given.
    const std::string submitted = value_;
    Blur();
    onSubmit.Raise(submitted);
    return;
  }
  blink_ += Time::UnscaledDeltaTime();
  Show();
}

void TextField::Show() {
  // The caret: on for half a second, off for half, from the last keystroke.
  const bool caret = Focused() && std::fmod(blink_, 1.0f) < 0.5f;
  if (Text* t = textLabel.Get()) {
    const std::string shown = caret ? value_ + "|" : value_;
    if (t->GetText() != shown) t->SetText(shown);
  }
  if (Text* p = placeholderLabel.Get()) {
    const bool show = value_.empty() && !Focused();
    if (p->GetObject()->ActiveSelf() != show) p->GetObject()->SetActive(show);
  }
}

}  // namespace engine::ui
