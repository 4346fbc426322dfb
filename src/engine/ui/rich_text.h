#pragma once
// Rich-text tags: "<color=#rrggbb>...</color>" (also #rrggbbaa and the names red, green, blue,
// white, black, yellow, orange, grey/gray), "<b>...</b>", "<i>...</i>" and "<size=N>...</size>"
// (N in design units), nested as deep as wanted. A tag that does not parse, an opening tag
// never closed and a closing tag never opened are shown as plain text, exactly as typed.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

namespace engine::ui {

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
/// The text without its well-formed tags.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
