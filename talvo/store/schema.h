// The database's tables and views. The views are the public interface for users' queries;
// the tables beneath them may change with the version in PRAGMA user_version.
#pragma once

namespace talvo {

// "TALV": PRAGMA application_id of every database this analyser writes.
inline constexpr int kApplicationId = 0x54414c56;
// PRAGMA user_version: raised whenever a view's columns or the meaning of the tables change.
inline constexpr int kSchemaVersion = 1;

// Creates the tables and views in an empty database.
extern const char* const kSchemaSql;
// Tables of the analyser's own added since the first databases were written: made in a
// database that lacks them, so that it is used on.
extern const char* const kAddedTablesSql;

}  // namespace talvo
