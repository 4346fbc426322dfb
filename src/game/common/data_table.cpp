/*
 * Loads a JSON table in stages, any of which can end in nullopt: file checks, reading, parsing
 * and, for ReadList, finding a non-empty array. ReadSmallRegularFile logs nothing and only gives
 * its reason in `why`; ReadDocument turns that into the log line. ReadList therefore returns
 * silently when ReadDocument fails, which keeps a failure to one line.
 */
#include "game/common/data_table.h"

#include <cstdio>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace game {
namespace {

// Reads the whole file with C stdio: no stream exceptions, and a directory, a FIFO or a device
// is refused before it is opened.
std::optional<std::string> ReadSmallRegularFile(const std::filesystem::path& path, std::string& why) {
  // The error_code overloads report a missing path or a refused permission as a value where the
  // others would throw.
  std::error_code ec;
  const auto status = std::filesystem::status(path, ec);
  if (ec || !std::filesystem::exists(status)) {
    why = "cannot read the file";
    return std::nullopt;
  }
  if (!std::filesystem::is_regular_file(status)) {
    why = "not a regular file";
    return std::nullopt;
  }
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    why = "cannot read the file";
    return std::nullopt;
  }
  // Checked before the buffer is allocated, so the limit also bounds memory. A file of exactly
  // 1048576 bytes still passes.
  if (size > DataTable::kMaxBytes) {
    why = engine::Str("larger than ", DataTable::kMaxBytes / 1024, " KiB");
    return std::nullopt;
  }
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    why = "cannot read the file";
    return std::nullopt;
  }
  std::string text(static_cast<std::size_t>(size), '\0');
  // An empty file skips the read and returns empty text, which ReadDocument then reports as
  // invalid JSON. A file that shrank after its size was taken gives a short count and is refused
  // below.
  const std::size_t got = text.empty() ? 0 : std::fread(text.data(), 1, text.size(), f);
  std::fclose(f);
  if (got != text.size()) {
    why = "cannot read the file";
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<nlohmann::json> DataTable::ReadDocument(std::string_view tag, std::string_view name,
                                                      const std::filesystem::path& file,
                                                      std::string_view fallback) {
  const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / std::string(name) : file;
  std::string why;
  std::optional<std::string> text = ReadSmallRegularFile(path, why);
  if (text) {
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_discarded()) return doc;
    why = "not valid JSON";
  }
  engine::Log::Line(engine::Str(tag, ": ", path.string(), ": ", why, "; ", fallback));
  return std::nullopt;
}

std::optional<nlohmann::json> DataTable::ReadList(std::string_view tag, std::string_view name,
                                                  std::string_view listKey, const std::filesystem::path& file,
                                                  std::string_view fallback) {
  std::optional<nlohmann::json> doc = ReadDocument(tag, name, file, fallback);
  if (!doc) return std::nullopt;
  const std::string key(listKey);
  // The order matters: operator[] would throw on a top-level array and would insert a null for a
  // missing key, so is_object and contains are tested first.
  if (!doc->is_object() || !doc->contains(key) || !(*doc)[key].is_array() || (*doc)[key].empty()) {
    const std::filesystem::path path = file.empty() ? engine::Paths::ContentDir() / std::string(name) : file;
    engine::Log::Line(engine::Str(tag, ": ", path.string(), ": no \"", key, "\" list; ", fallback));
    return std::nullopt;
  }
  nlohmann::json list = std::move((*doc)[key]);
  if (list.size() > kMaxEntries) {
    engine::Log::Line(engine::Str(tag, ": ", list.size(), " entries; only the first ", kMaxEntries, " are read"));
    // With 620 entries the first 500 stay and the last 120 are erased.
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(kMaxEntries), list.end());
  }
  return list;
}

}  // namespace game
