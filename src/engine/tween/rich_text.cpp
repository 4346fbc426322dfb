/*
 * Scans a text once into tokens that are views of it, then derives the visible length and the
 * visible prefix from those tokens. A '<' that begins no valid tag stays in the surrounding run,
 * so the raw parts joined in order give the text back. The scanner and VisiblePrefix each keep a
 * stack of open tag names, and the views in both hold only as long as the caller's text.
 */
#include "engine/tween/rich_text.h"

#include "engine/math/color.h"

namespace engine {
namespace {

bool IsDigits(std::string_view s) {
  // Without this test the loop would accept an empty value, and "<size=>" would count as a tag.
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsLetters(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  return true;
}

bool KnownName(std::string_view name) {
  return name == "color" || name == "b" || name == "i" || name == "size";
}

// Parses the inside of <...> as an opening tag; false when it is not one.
bool ParseOpen(std::string_view body, RichTextToken& out) {
  // With no '=' eq is npos, and substr(0, npos) then takes the whole body as the name.
  const std::size_t eq = body.find('=');
  const std::string_view name = body.substr(0, eq);
  if (!KnownName(name)) return false;
  if (eq == std::string_view::npos) {
    // A bare "<color>" or "<size>" is refused, since both need a value.
    if (name != "b" && name != "i") return false;
    out.name = name;
    return true;
  }
  const std::string_view value = body.substr(eq + 1);
  if (name == "color") {
    Color parsed;
    // A name is checked for letters only, not against a list of colours, so "<color=abc>" is
    // hidden as a tag too.
    const bool ok = value.starts_with('#') ? Color::Parse(value, parsed) : IsLetters(value);
    if (!ok) return false;
  } else if (name == "size") {
    if (!IsDigits(value)) return false;
  } else {
    // Bold and italic take no value: "<b=1>" stays text.
    return false;
  }
  out.name = name;
  out.value = value;
  return true;
}

}  // namespace

// The index must lie inside the text. The result is at least 1, so loops that step by it always
// move on.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t expected = 1;
  // The lead byte sets the length: 0xE2 announces 3 bytes, while ASCII and a stray continuation
  // byte such as 0x80 keep 1.
  if (lead >= 0xF0 && lead <= 0xF7) expected = 4;
  else if (lead >= 0xE0) expected = lead <= 0xEF ? 3 : 1;
  else if (lead >= 0xC0) expected = 2;
  // Only the continuation bytes actually present belong to it, so a broken sequence never
  // swallows the next character.
  std::size_t n = 1;
  while (n < expected && at + n < text.size() &&
         (static_cast<unsigned char>(text[at + n]) & 0xC0) == 0x80)
    ++n;
  return n;
}

std::vector<RichTextToken> TokenizeRichText(std::string_view text, bool richText) {
  std::vector<RichTextToken> tokens;
  if (!richText) {
    if (!text.empty()) tokens.push_back({RichTextToken::Kind::Text, text, {}, {}});
    return tokens;
  }
  std::vector<std::string_view> open;  // names of the tags open at this point
  std::size_t textStart = 0;
  auto flushText = [&](std::size_t end) {
    if (end > textStart)
      tokens.push_back({RichTextToken::Kind::Text, text.substr(textStart, end - textStart), {}, {}});
  };
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) break;  // no tag can start here or later
    const std::string_view body = text.substr(i + 1, close - i - 1);
    if (body.find('<') != std::string_view::npos) {  // "<<b>": the first '<' is text
      ++i;
      continue;
    }
    RichTextToken tag;
    tag.raw = text.substr(i, close - i + 1);
    bool isTag = false;
    if (body.starts_with('/')) {
      const std::string_view name = body.substr(1);
      for (std::size_t k = open.size(); k-- > 0;) {
        if (open[k] == name) {
          // In "<b><i>x</b></i>" the "</b>" empties the stack, so the "</i>" finds no open tag and
          // is shown as text.
          open.resize(k);  // closing an outer tag ends the unclosed ones inside it
          tag.kind = RichTextToken::Kind::Close;
          tag.name = name;
          isTag = true;
          break;
        }
      }
    } else if (ParseOpen(body, tag)) {
      tag.kind = RichTextToken::Kind::Open;
      open.push_back(tag.name);
      isTag = true;
    }
    if (!isTag) {
      // Only the '<' is passed and textStart stays put, so the rejected tag joins the run in
      // progress.
      ++i;
      continue;
    }
    flushText(i);
    tokens.push_back(tag);
    i = close + 1;
    textStart = i;
  }
  flushText(text.size());
  return tokens;
}

namespace {
int CountVisible(const std::vector<RichTextToken>& tokens) {
  int count = 0;
  for (const RichTextToken& t : tokens) {
    if (t.kind != RichTextToken::Kind::Text) continue;
    for (std::size_t i = 0; i < t.raw.size(); i += Utf8SequenceLength(t.raw, i)) ++count;
  }
  return count;
}
}  // namespace

int VisibleLength(std::string_view text, bool richText) {
  return CountVisible(TokenizeRichText(text, richText));
}

std::string VisiblePrefix(std::string_view text, int count, bool richText) {
  if (count <= 0) return {};
  const std::vector<RichTextToken> tokens = TokenizeRichText(text, richText);
  // The early return also keeps unclosed tags unclosed; only a real cut adds closing tags.
  if (count >= CountVisible(tokens)) return std::string(text);
  std::string out;
  std::vector<std::string_view> open;
  int shown = 0;
  for (const RichTextToken& t : tokens) {
    // Tested before each token, so "<b>ab</b>c" cut at 2 drops the written "</b>" and gets its
    // closing tag from the loop at the end.
    if (shown == count) break;  // tags after the last shown character are left out
    switch (t.kind) {
      case RichTextToken::Kind::Open:
        out += t.raw;
        open.push_back(t.name);
        break;
      case RichTextToken::Kind::Close:
        out += t.raw;
        for (std::size_t k = open.size(); k-- > 0;) {
          if (open[k] == t.name) {
            open.resize(k);
            break;
          }
        }
        break;
      case RichTextToken::Kind::Text: {
        std::size_t i = 0;
        while (i < t.raw.size() && shown < count) {
          i += Utf8SequenceLength(t.raw, i);
          ++shown;
        }
        out += t.raw.substr(0, i);
        break;
      }
    }
  }
  // Innermost first: with b and then i open, this writes "</i></b>".
  for (std::size_t k = open.size(); k-- > 0;) {
    out += "</";
    out += open[k];
    out += '>';
  }
  return out;
}

}  // namespace engine
