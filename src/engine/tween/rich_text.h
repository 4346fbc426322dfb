#pragma once
// Rich text: the colour, bold, italic and size tags a text may carry, and the prefix of a text
// that shows only its first N visible characters (what a typing effect writes each frame).
//
// Tags: <color=#rrggbb>, <color=#rrggbbaa>, <color=name>, <b>, <i>, <size=N> and the matching
// </color>, </b>, </i>, </size>. Anything that does not parse as one of them, and a closing tag
// with no open tag of its name, is ordinary text and shows as written. Characters are UTF-8
// code points: the typographic apostrophe (3 bytes) is one character.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RichTextToken {
  enum class Kind { Text, Open, Close };
  Kind kind = Kind::Text;
  std::string_view raw;    // the token as written ("<color=#ff0000>", "abc")
  std::string_view name;   // tags only: "color", "b", "i", "size"
  std::string_view value;  // open tags with a value: "#ff0000", "24"
};

/// Splits a text into runs of plain text and tags. With richText false, one Text token.
std::vector<RichTextToken> TokenizeRichText(std::string_view text, bool richText = true);

/// The number of visible characters (code points outside tags).
int VisibleLength(std::string_view text, bool richText = true);

/// The text cut after `count` visible characters, every tag before the cut kept and the tags
/// still open at the cut closed. count <= 0 gives ""; count >= VisibleLength gives the text
/// exactly as it is.
std::string VisiblePrefix(std::string_view text, int count, bool richText = true);

/// The byte length of the UTF-8 sequence starting at text[at] (1 for a stray byte).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at);

}  // namespace engine
