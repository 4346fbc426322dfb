/*
 * Splits tagged UTF-8 text into styled runs, and measures or cuts it by drawn characters. ReadTag
 * recognises a single tag and PairedTags keeps those that have a partner. ParseRichText,
 * VisibleLength and VisiblePrefix all walk that same list and treat the text between its tags as
 * content, so they agree on what is drawn. Nothing is kept between calls.
 */
#include "engine/core/rich_text.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

namespace engine {

// The lead byte's high bits give the length and the first payload bits; each continuation byte
// then adds six more. For E2 80 99 the value goes 0x2, 0x80, 0x2019.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at, char32_t* codePoint) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  const unsigned char c = s[at];
  std::size_t len = 0;
  char32_t cp = 0;
  if (c < 0x80) { len = 1; cp = c; }
  else if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
  else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
  else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
  // Checking the length against the end first keeps the loop from reading past it. A sequence cut
  // short by the end of the text counts as bad.
  bool ok = len > 0 && at + len <= n;
  for (std::size_t k = 1; ok && k < len; ++k) {
    if ((s[at + k] & 0xC0) != 0x80) ok = false;
    else cp = (cp << 6) | (s[at + k] & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters either.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  // kMin is indexed by sequence length. C0 80 decodes to 0, below the 0x80 that two bytes must
  // reach, so it is refused and its bytes count one by one.
  if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
  // A bad byte is one character alone, so a broken sequence never swallows the next character.
  if (!ok) {
    len = 1;
    cp = U'\uFFFD';
  }
  if (codePoint) *codePoint = cp;
  return len;
}

namespace {

// The values index kClosing and the stacks in PairedTags, so this order, the order of kClosing and
// the array size of 4 must change together.
enum class Kind { Color = 0, Bold, Italic, Size };
constexpr const char* kClosing[] = {"</color>", "</b>", "</i>", "</size>"};

struct Tag {
  std::size_t begin = 0, end = 0;  // [begin, end) in the text, '<' to '>' included
  Kind kind = Kind::Color;
  bool closing = false;
  Color color;
  int size = 0;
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

// Removes one pair of matching quotes. A lone or mismatched quote stays in the value, which
// ReadTag then refuses as a number or a colour.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// The tag starting at text[i] == '<', if it is one of ours. Its inside never holds a '<', so
// a cut text followed by the closing tags VisiblePrefix adds never reads as a new tag.
std::optional<Tag> ReadTag(std::string_view text, std::size_t i) {
  const std::size_t close = text.find('>', i);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view inner = text.substr(i + 1, close - i - 1);
  Tag tag;
  tag.begin = i;
  tag.end = close + 1;
  struct Plain {
    std::string_view name;
    Kind kind;
    bool closing;
  };
  static constexpr Plain kPlain[] = {{"/color", Kind::Color, true}, {"b", Kind::Bold, false},
                                     {"/b", Kind::Bold, true},      {"i", Kind::Italic, false},
                                     {"/i", Kind::Italic, true},    {"/size", Kind::Size, true}};
  // Names must match exactly: "<B>" and "< b>" are not tags.
  for (const Plain& p : kPlain)
    if (inner == p.name) {
      tag.kind = p.kind;
      tag.closing = p.closing;
      return tag;
    }
  constexpr std::string_view kSize = "size=";
  if (inner.substr(0, kSize.size()) == kSize) {
    const std::string_view digits = Unquote(inner.substr(kSize.size()));
    // Three digits at most keep n within 999, so the sum below cannot overflow. "size=1000" is
    // refused here and "size=0" after the loop.
    if (digits.empty() || digits.size() > 3) return std::nullopt;
    int n = 0;
    for (char ch : digits) {
      if (!std::isdigit(static_cast<unsigned char>(ch))) return std::nullopt;
      n = n * 10 + (ch - '0');
    }
    if (n <= 0) return std::nullopt;
    tag.kind = Kind::Size;
    tag.size = n;
    return tag;
  }
  constexpr std::string_view kColor = "color=";
  if (inner.substr(0, kColor.size()) != kColor) return std::nullopt;
  const std::string_view value = Unquote(inner.substr(kColor.size()));
  tag.kind = Kind::Color;
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    // Length and digits are checked before Color::Parse, so nothing but six or eight hex digits
    // reaches it.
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

// The tags that take effect: each closing tag paired with the nearest opening tag of its kind
// still open. Unpaired tags are left out and so stay in the text as typed.
std::vector<Tag> PairedTags(std::string_view text) {
  std::vector<Tag> all;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '<') continue;
    // After a refusal the scan moves on by a single byte, so the "<b>" in "<x<b>" is still found.
    if (auto tag = ReadTag(text, i)) {
      all.push_back(*tag);
      // The loop's own increment then lands on the byte after '>'.
      i = tag->end - 1;
    }
  }
  std::vector<bool> keep(all.size(), false);
  // One stack per kind, holding indexes into all. In "<b>a<b>c</b>" the closing tag pops the
  // second "<b>"; the first is never marked and stays as text.
  std::array<std::vector<std::size_t>, 4> open;
  for (std::size_t k = 0; k < all.size(); ++k) {
    auto& stack = open[static_cast<std::size_t>(all[k].kind)];
    if (!all[k].closing) {
      stack.push_back(k);
    } else if (!stack.empty()) {
      keep[stack.back()] = true;
      keep[k] = true;
      stack.pop_back();
    }
  }
  std::vector<Tag> out;
  for (std::size_t k = 0; k < all.size(); ++k)
    if (keep[k]) out.push_back(all[k]);
  return out;
}

int CountCharacters(std::string_view text) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text, i)) ++count;
  return count;
}

struct Style {
  std::vector<Color> colors;
  int bold = 0, italic = 0;
  std::vector<int> sizes;
};

// Grows the last run when the style is unchanged, else adds a new one. s.colors must not be empty;
// ParseRichText puts base at the bottom and never pops it.
void Append(std::vector<RichTextRun>& runs, std::string_view text, const Style& s) {
  if (text.empty()) return;
  RichTextRun run{std::string(text), s.colors.back(), s.bold > 0, s.italic > 0, s.sizes.empty() ? 0 : s.sizes.back()};
  if (!runs.empty()) {
    RichTextRun& last = runs.back();
    if (last.color == run.color && last.bold == run.bold && last.italic == run.italic && last.size == run.size) {
      last.text.append(text);
      return;
    }
  }
  runs.push_back(std::move(run));
}

}  // namespace

// Each round emits the text before a tag in the style so far, then applies the tag. "a<b>c</b>"
// gives "a" plain and "c" bold; the empty rest adds no run.
std::vector<RichTextRun> ParseRichText(std::string_view text, Color base) {
  std::vector<RichTextRun> runs;
  Style style;
  style.colors.push_back(base);
  std::size_t at = 0;
  for (const Tag& tag : PairedTags(text)) {
    Append(runs, text.substr(at, tag.begin - at), style);
    const int step = tag.closing ? -1 : 1;
    switch (tag.kind) {
      case Kind::Color:
        if (!tag.closing) style.colors.push_back(tag.color);
        else if (style.colors.size() > 1) style.colors.pop_back();
        break;
      case Kind::Bold: style.bold += step; break;
      case Kind::Italic: style.italic += step; break;
      case Kind::Size:
        if (!tag.closing) style.sizes.push_back(tag.size);
        else if (!style.sizes.empty()) style.sizes.pop_back();
        break;
    }
    at = tag.end;
  }
  Append(runs, text.substr(at), style);
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const RichTextRun& run : ParseRichText(text, Color::White())) out += run.text;
  return out;
}

int VisibleLength(std::string_view text, bool richText) {
  if (!richText) return CountCharacters(text);
  int count = 0;
  std::size_t at = 0;
  // Each stretch between tags is counted on its own, as VisiblePrefix does, so a byte sequence
  // broken by a tag gives the same count in both.
  for (const Tag& tag : PairedTags(text)) {
    count += CountCharacters(text.substr(at, tag.begin - at));
    at = tag.end;
  }
  return count + CountCharacters(text.substr(at));
}

// For "<b>ab</b>c" and a count of 1, "<b>" is copied, "a" is taken, the loop stops at the closing
// tag and the tail adds "</b>", giving "<b>a</b>".
std::string VisiblePrefix(std::string_view text, int count, bool richText) {
  if (count <= 0) return {};
  if (count >= VisibleLength(text, richText)) return std::string(text);
  std::string out;
  int shown = 0;
  auto take = [&](std::string_view part) {
    std::size_t i = 0;
    while (i < part.size() && shown < count) {
      i += Utf8SequenceLength(part, i);
      ++shown;
    }
    out += part.substr(0, i);
  };
  if (!richText) {
    take(text);
    return out;
  }
  // The pairs still open at the cut, innermost last. An unpaired opening tag of the same kind
  // always lies below them, so the closing tags added here pair exactly as in the whole text.
  std::vector<Kind> open;
  std::size_t at = 0;
  for (const Tag& tag : PairedTags(text)) {
    take(text.substr(at, tag.begin - at));
    if (shown == count) break;  // tags after the last shown character are left out
    out += text.substr(tag.begin, tag.end - tag.begin);
    if (!tag.closing) {
      open.push_back(tag.kind);
    } else {
      // Pairs may cross, so the match need not be last: in "<b><i>x</b>y</i>" the "</b>" removes
      // the entry below the italic one.
      for (std::size_t k = open.size(); k-- > 0;)
        if (open[k] == tag.kind) {
          open.erase(open.begin() + static_cast<std::ptrdiff_t>(k));
          break;
        }
    }
    at = tag.end;
  }
  // Characters are still missing only if the loop went through all the pairs, so at is then the
  // end of the last one, or 0 without tags.
  if (shown < count) take(text.substr(at));
  for (std::size_t k = open.size(); k-- > 0;) out += kClosing[static_cast<std::size_t>(open[k])];
  return out;
}

}  // namespace engine
