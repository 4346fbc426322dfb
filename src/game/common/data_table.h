#pragma once
// DataTable: how the game reads its authored tables (data/*.json). A table that cannot be read
// never stops the game: the reader opens only a regular file of at most kMaxBytes, parses it
// without exceptions, and hands back the list under `listKey` (at most kMaxEntries entries, the
// rest skipped with one log line). Any failure is one log line naming the file and the reason,
// and the caller falls back to its built-in table.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace game {

struct DataTable {
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;  ///< 1 MiB
  static constexpr std::size_t kMaxEntries = 500;

  /// The document of `file` (empty: `name` in the content folder), or nullopt after one log line
  /// "<tag>: <path>: <why>; <fallback>".
  static std::optional<nlohmann::json> ReadDocument(std::string_view tag, std::string_view name,
                                                    const std::filesystem::path& file,
                                                    std::string_view fallback);

  /// The array under `listKey` of that document, cut to kMaxEntries; nullopt (after one log line)
  /// when the document is missing, is not an object or has no non-empty array there.
  static std::optional<nlohmann::json> ReadList(std::string_view tag, std::string_view name,
                                                std::string_view listKey, const std::filesystem::path& file,
                                                std::string_view fallback);
};

}  // namespace game
