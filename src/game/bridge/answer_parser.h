#pragma once
// AnswerParser: reads the texts the host activity answers with. The host lies outside the game
// and its texts may be anything (empty, garbled, huge, deeply nested), so every reader here
// bounds what it accepts and says why it refused, never throws and never reads a value of the
// wrong type. Pure functions: no engine, no log (the fuzz targets run them alone).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/bridge/facebook_user_info.h"

namespace game {

class AnswerParser {
 public:
  /// Longest JSON answer read, in bytes (64 KiB).
  static constexpr std::size_t kMaxJsonBytes = 64 * 1024;
  /// Deepest nesting of arrays and objects read.
  static constexpr int kMaxJsonDepth = 32;

  /// A whole decimal int ("12", "-3", spaces around allowed); nullopt for anything else ("",
  /// "1.5", "12abc", out of int range).
  static std::optional<int> Number(std::string_view text);

  /// The friends of a score answer: [ { "data": [ { "user": {"id", "name"}, "score" } ] } ]
  /// (or the same under an object's first member). An entry with a key missing or of the
  /// wrong type is skipped; a missing, empty or non-array "data" gives an empty list. nullopt
  /// (with `error`) when the text is no JSON or passes the caps.
  static std::optional<std::vector<FacebookUserInfo>> FriendsScores(std::string_view text, std::string& error);

  struct Picture {
    std::string id;
    std::string url;
  };
  /// A user-info answer: [ { "id", "picture": { "data": { "url" } } } ]. nullopt (with `error`)
  /// when the text is no JSON, passes the caps or lacks the id or the URL.
  static std::optional<Picture> UserPicture(std::string_view text, std::string& error);

  /// Why `text` may not be handed to the JSON reader (too long, too deep); empty when it may.
  static std::string RefuseJson(std::string_view text);
};

}  // namespace game
