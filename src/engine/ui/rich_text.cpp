/*
 * Splits text into coloured runs by its colour tags. ReadTag recognises a single tag, PairedTags
 * keeps the ones that have a partner, and ParseRichText cuts the text at those while a stack
 * tracks the current colour. Since only paired tags are cut out, the others remain in the text of
 * the runs.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <optional>

namespace engine::ui {

namespace {

struct Tag {
  std::size_t begin = 0, end = 0;  // [begin, end) in the text, '<' to '>' included
  bool closing = false;
  Color color;
};

std::optional<Color> NamedColor(std::string_view name) {
  struct Entry {
    const char* name;
    std::uint32_t rgb;
  };
  static const Entry kNames[] = {{"red", 0xff0000},    {"green", 0x008000}, {"blue", 0x0000ff},
                                 {"white", 0xffffff},  {"black", 0x000000}, {"yellow", 0xffff00},
                                 {"orange", 0xffa500}, {"grey", 0x808080},  {"gray", 0x808080}};
  for (const Entry& e : kNames)
    if (name == e.name) return Color::Hex(e.rgb);
  return std::nullopt;
}

// The tag starting at text[i] == '<', if it is one we understand.
std::optional<Tag> ReadTag(std::string_view text, std::size_t i) {
  const std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inner = text.substr(i + 1, close - i - 1);
  Tag tag;
  tag.begin = i;
  tag.end = close + 1;
  if (inner == "/color") {
    tag.closing = true;
    return tag;
  }
  constexpr std::string_view kOpen = "color=";
  if (inner.substr(0, kOpen.size()) != kOpen) return std::nullopt;
  std::string_view value = inner.substr(kOpen.size());
  // Quotes must match at both ends; the length check keeps a lone quote from serving as both.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char ch : hex)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return std::nullopt;
    if (!Color::Parse(value, tag.color)) return std::nullopt;
    return tag;
  }
  if (auto named = NamedColor(value)) {
    tag.color = *named;
    return tag;
  }
  return std::nullopt;
}

// Tags that pair up: each opening tag with the first closing tag after it at the same depth.
// Unpaired tags are left out and so stay in the text as typed.
std::vector<Tag> PairedTags(std::string_view text) {
  std::vector<Tag> all;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    if (auto tag = ReadTag(text, i)) {
      all.push_back(*tag);
      // Resumes after the tag. An unrecognised '<' advances by one character only, so in
      // "a<b<color=red>" the second '<' is still found.
      i = tag->end - 1;
    }
  }
  std::vector<bool> keep(all.size(), false);
  std::vector<std::size_t> open;
  for (std::size_t k = 0; k < all.size(); ++k) {
    if (!all[k].closing) {
      open.push_back(k);
    } else if (!open.empty()) {
      // The closing tag takes the latest tag still open: in "<color=red>a<color=blue>b</color>"
      // blue is paired and red stays as text.
      keep[open.back()] = true;
      keep[k] = true;
      open.pop_back();
    }
  }
  std::vector<Tag> out;
  for (std::size_t k = 0; k < all.size(); ++k)
    if (keep[k]) out.push_back(all[k]);
  return out;
}

void Append(std::vector<RichTextRun>& runs, std::string_view text, const Color& color) {
  // An empty piece adds no run, so adjacent tags leave nothing behind.
  if (text.empty()) return;
  if (!runs.empty() && runs.back().color == color) {
    runs.back().text.append(text);
    return;
  }
  runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<RichTextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<RichTextRun> runs;
  std::vector<Color> stack{base};
  std::size_t at = 0;
  for (const Tag& tag : PairedTags(text)) {
    Append(runs, text.substr(at, tag.begin - at), stack.back());
    if (tag.closing) {
      // The base colour stays at the bottom, so back() is valid throughout.
      if (stack.size() > 1) stack.pop_back();
    } else {
      stack.push_back(tag.color);
    }
    at = tag.end;
  }
  // The rest after the last tag: "a<color=red>b</color>c" ends with "c" in the base colour.
  Append(runs, text.substr(at), stack.back());
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // Only the runs' text is used, so the colour given here has no effect on the result.
  for (const RichTextRun& run : ParseRichText(text, Color::White())) out += run.text;
  return out;
}

}  // namespace engine::ui
