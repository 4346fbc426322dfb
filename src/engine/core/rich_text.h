#pragma once
// Rich text: the one reading of the tags a text may carry, shared by what draws a text
// (ui::Text) and what types it out a character at a time (the text tween), so a typed text
// always shows exactly the first N characters of what is drawn.
//
// Tags: "<color=#rrggbb>...</color>" (also #rrggbbaa and the names red, green, blue, white,
// black, yellow, orange, grey/gray; the value may be quoted, "..." or '...'), "<b>...</b>",
// "<i>...</i>" and "<size=N>...</size>" (N from 1 to 999 design units), nested as deep as
// wanted. Tags pair by kind: a closing tag goes with the nearest opening tag of its kind still
// open, so crossed pairs ("<b><i>x</b>y</i>") work. A tag that does not parse, an opening tag
// never closed and a closing tag never opened are plain text, shown exactly as typed.
//
// Characters are UTF-8 code points: the typographic apostrophe (3 bytes) is one character, and a
// byte that does not start a well-formed sequence is one character on its own (drawn as U+FFFD).
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine {

struct RichTextRun {
  std::string text;  ///< UTF-8
  Color color;
  bool bold = false;
  bool italic = false;
  int size = 0;  ///< 0: the text's own size
  bool operator==(const RichTextRun&) const = default;
};

/// The text split into runs of one style each (adjacent runs of the same style are merged);
/// text outside any colour tag has `base`.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color base);
/// The text without its tags (those that take effect; the others are text).
std::string StripRichText(std::string_view text);

/// The number of characters drawn (code points outside the tags that take effect). With
/// richText false, every code point counts, tags included.
int VisibleLength(std::string_view text, bool richText = true);

/// The text cut after `count` drawn characters: the text up to that character exactly as
/// written, then a closing tag for each pair still open there. count <= 0 gives ""; count >=
/// VisibleLength gives the text exactly as it is.
std::string VisiblePrefix(std::string_view text, int count, bool richText = true);

/// The byte length of the character starting at text[at] (at < text.size()): a well-formed
/// UTF-8 sequence, else 1. Stores the code point in *codePoint (U+FFFD for a bad byte).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint = nullptr);

}  // namespace engine
