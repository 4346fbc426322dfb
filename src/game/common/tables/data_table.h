#pragma once
// DataTable: how the game reads its authored tables (data/*.json), and the only code that looks
// inside their JSON. Each table has a schema (common/tables/table_schemas.h): every field it may hold,
// its kind and its range. Readers ask for values through the typed getters of DataNode, which
// check them against that schema:
//
// - A table that cannot be read never stops the game: only a regular file of at most kMaxBytes
//   is opened, parsed without exceptions; any failure is one log line naming the file and the
//   reason, and the caller falls back to its built-in table.
// - A value of the wrong kind or outside its range is refused with one log line naming the
//   table, the entry and the field. Per field the schema says what that costs: the whole entry
//   (skipped; its other fields are not read any more) or the field alone (the reader's default
//   stands). A field marked `clamps` takes an out-of-range number at the nearest bound instead,
//   again with one log line.
// - Lists longer than their maximum are cut with one line when they `clamps`, refused otherwise.
// - An absent optional field is silent: the getter gives nullopt and the reader's default stands.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class FieldKind {
  Int,     ///< a whole number (1e3 and 100.0 count; 0.5 does not), in [min, max]
  Number,  ///< any finite number in [min, max]
  Text,    ///< a string of min to max bytes
  Flag,    ///< true or false
  Object,  ///< an object with `fields`
  List,    ///< an array of min to max items, each an `item`
};

struct DataField {
  std::string_view name;
  FieldKind kind = FieldKind::Int;
  double min = 0;
  double max = 0;
  bool required = false;
  /// A refused value skips the entry it belongs to (true) or only leaves the reader's default.
  bool skipsEntry = true;
  /// Out of range: the nearest bound, with a log line (a list: cut to `max` items).
  bool clamps = false;
  /// Int: no two values of this field in one table are the same; a later one is refused (an id).
  bool unique = false;
  /// Object: its fields.
  std::span<const DataField> fields = {};
  /// List: each item.
  const DataField* item = nullptr;
  /// This value is an entry of its own, named so in the log ("\"reward\""): a refusal inside it
  /// skips it alone.
  std::string_view entry = {};
  /// List: each item is an entry, named so with its number from 1 in the log ("ball 3").
  std::string_view itemEntry = {};
};

/// One shipped table: its log tag, its file in the content folder, and its top-level object.
struct TableSchema {
  std::string_view tag;
  std::string_view file;
  std::span<const DataField> fields;
};

/// A value of a table, seen through its field of the schema. Cheap to copy; keeps its table alive.
class DataNode {
 public:
  DataNode() = default;

  bool Present() const { return value_ != nullptr; }
  /// The entry this value belongs to was refused (so nothing more is read from it).
  bool Refused() const;
  /// An owner's own check failed (an unknown name, a value that contradicts another): one log
  /// line "<entry> skipped: <why>" and the entry is refused.
  void Refuse(std::string_view why) const;

  std::optional<int> Int() const;
  std::optional<double> Number() const;
  std::optional<std::string> Text() const;
  std::optional<bool> Flag() const;
  /// The field `name` of an object (the schema must list it; an absent one reads as absent).
  DataNode operator[](std::string_view name) const;
  /// The items of a list; empty when absent or refused.
  std::vector<DataNode> Items() const;

  std::optional<int> Int(std::string_view name) const { return (*this)[name].Int(); }
  std::optional<double> Number(std::string_view name) const { return (*this)[name].Number(); }
  std::optional<std::string> Text(std::string_view name) const { return (*this)[name].Text(); }
  std::optional<bool> Flag(std::string_view name) const { return (*this)[name].Flag(); }
  std::vector<DataNode> Items(std::string_view name) const { return (*this)[name].Items(); }

  /// Reads every field below this value as the schema describes it, the way a reader would
  /// (the fuzz target and the tests of broken tables use it).
  void ReadAll() const;

  struct Doc;
  struct Entry;

 private:
  friend class DataTable;
  DataNode(std::shared_ptr<Doc> doc, const nlohmann::json* value, const DataField* field,
           std::shared_ptr<Entry> entry, std::string path);
  /// Present, of the field's kind and not in a refused entry; otherwise logs (once) and false.
  bool Check(bool kindOk) const;
  void Bad(std::string_view why) const;
  std::string Where() const;

  std::shared_ptr<Doc> doc_;
  const nlohmann::json* value_ = nullptr;
  const DataField* field_ = nullptr;
  std::shared_ptr<Entry> entry_;
  std::string path_;  ///< the field's name as the log shows it: "spots[2].z"
};

class DataTable {
 public:
  static constexpr std::uintmax_t kMaxBytes = 1 << 20;  ///< 1 MiB
  static constexpr std::size_t kMaxEntries = 500;

  /// The table in `file` (empty: the schema's file in the content folder), or nullopt after one
  /// log line "<tag>: <path>: <why>; <fallback>" (unreadable, not JSON, not an object).
  static std::optional<DataTable> Read(const TableSchema& schema, const std::filesystem::path& file,
                                       std::string_view fallback);
  /// The same from a text already in memory; `where` names it in the log.
  static std::optional<DataTable> Parse(const TableSchema& schema, std::string_view text, std::string_view where,
                                        std::string_view fallback);

  /// The top-level object.
  const DataNode& Root() const { return root_; }
  DataNode operator[](std::string_view name) const { return root_[name]; }
  /// Where the table came from, as the log names it.
  const std::string& Where() const;
  /// One log line "<tag>: <path>: <text>" (an owner's note about the table as a whole).
  void Note(std::string_view text) const;

 private:
  explicit DataTable(DataNode root) : root_(std::move(root)) {}
  DataNode root_;
};

}  // namespace game
