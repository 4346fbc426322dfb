/*
 * Turns the host's answer texts into numbers, friend lists and picture records, or into nullopt
 * when they cannot be read. Both JSON readers go through Read, which applies the size and depth
 * caps before parsing, then walk the document with First and Member. These pass a null pointer
 * along when something is absent, so a whole path is looked up first and checked once at its end.
 * The pointers lead into the parsed document, which must outlive them.
 */
#include "game/bridge/answer_parser.h"

#include <charconv>
#include <climits>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using json = nlohmann::ordered_json;  // members in the order sent: "the first member" means that one

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The reader's callbacks cannot stop a parse without an exception, so the nesting is measured
// before it runs: brackets outside strings, escapes skipped.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string:
      // in ["a\"["] the inner bracket stays text and the depth is 1.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
    else if (c == ']' || c == '}') --depth;
  }
  return deepest;
}

std::optional<json> Read(std::string_view text, std::string& error) {
  // Also clears whatever error the caller passed in, since an accepted text gives an empty string.
  // Empty text passes here and is refused by the parser.
  error = AnswerParser::RefuseJson(text);
  if (!error.empty()) return std::nullopt;
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  return doc;
}

// The first element of an array, or the first member's value of an object; null otherwise.
const json* First(const json& doc) {
  if ((doc.is_array() || doc.is_object()) && !doc.empty()) return &*doc.begin();
  return nullptr;
}

const json* Member(const json* v, const char* key) {
  if (!v || !v->is_object()) return nullptr;
  const auto it = v->find(key);
  return it == v->end() ? nullptr : &*it;
}

// Ids are texts; a host that sends them as whole numbers still means the same friend.
std::optional<std::string> Text(const json* v) {
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get_ref<const std::string&>();
  // Unsigned is tested first because is_number_integer is also true for unsigned values, and one
  // above the int64 range would come out negative.
  if (v->is_number_unsigned()) return std::to_string(v->get<std::uint64_t>());
  if (v->is_number_integer()) return std::to_string(v->get<std::int64_t>());
  return std::nullopt;
}

std::optional<int> Int(const json* v) {
  if (!v) return std::nullopt;
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    // 2147483648 is refused here rather than wrapping to a negative score.
    if (u > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v->is_number_integer()) {
    const auto i = v->get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> AnswerParser::Number(std::string_view text) {
  text = Trim(text);
  // from_chars takes a minus sign but no plus, so "+12" needs its plus removed.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12abc" converts without an error but stops at the a, while 2147483648
  // is read to its end and reports out of range.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string AnswerParser::RefuseJson(std::string_view text) {
  // Length goes first so that the depth scan never runs over more than 65536 bytes.
  if (text.size() > kMaxJsonBytes) return "longer than " + std::to_string(kMaxJsonBytes) + " bytes";
  if (NestingDepth(text) > kMaxJsonDepth) return "nested deeper than " + std::to_string(kMaxJsonDepth);
  return {};
}

std::optional<std::vector<FacebookUserInfo>> AnswerParser::FriendsScores(std::string_view text, std::string& error) {
  const std::optional<json> doc = Read(text, error);
  if (!doc) return std::nullopt;
  std::vector<FacebookUserInfo> friends;
  const json* data = Member(First(*doc), "data");
  if (!data || !data->is_array()) return friends;
  for (const json& e : *data) {
    const json* user = Member(&e, "user");
    auto id = Text(Member(user, "id"));
    const json* nameValue = Member(user, "name");
    auto score = Int(Member(&e, "score"));
    if (!id || !nameValue || !nameValue->is_string() || !score) continue;
    friends.push_back({std::move(*id), nameValue->get<std::string>(), *score, {}});
  }
  return friends;
}

std::optional<AnswerParser::Picture> AnswerParser::UserPicture(std::string_view text, std::string& error) {
  const std::optional<json> doc = Read(text, error);
  if (!doc) return std::nullopt;
  const json* u = First(*doc);
  auto id = Text(Member(u, "id"));
  const json* url = Member(Member(Member(u, "picture"), "data"), "url");
  if (!id || !url || !url->is_string()) {
    // Read left the error empty because the text was JSON, so the reason has to be set here.
    error = "no id or no picture URL";
    return std::nullopt;
  }
  return Picture{std::move(*id), url->get<std::string>()};
}

}  // namespace game
