#pragma once
// Rich-text colour tags: "<color=#rrggbb>...</color>" (also #rrggbbaa and the names red, green,
// blue, white, black, yellow, orange, grey/gray), nested as deep as wanted. A tag that does not
// parse, an opening tag never closed and a closing tag never opened are shown as plain text,
// exactly as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine::ui {

struct RichTextRun {
  std::string text;  ///< UTF-8
  Color color;
  bool operator==(const RichTextRun&) const = default;
};

/// The text split into runs of one colour each (adjacent runs of the same colour are merged);
/// text outside any tag has `base`.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color base);
/// The text without its well-formed tags.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
