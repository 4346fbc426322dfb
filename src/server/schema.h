#pragma once
// The one schema of both backends, as numbered migrations: a database holds the number of the
// last one it ran (schema_version) and Migrate runs those after it, each in its own transaction,
// so a server of a newer build moves an older database forward and never back.
#include "server/database.h"

namespace server {

class Schema {
 public:
  /// Runs the migrations the database has not seen; returns its version after them. Throws
  /// DatabaseError when the database is newer than this build.
  static int Migrate(Database& db);
  static int Latest();
};

}  // namespace server
