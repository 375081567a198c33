// Small SQLite helpers shared by the settings store and the analytics queue.
#pragma once

#include <sqlite3.h>

#include <string>

namespace pim::sqlite {

// Runs one statement without parameters; the first column of the first row goes to *first when asked.
inline int Exec(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  bool gotFirst = false;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (first && !gotFirst) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      *first = text ? reinterpret_cast<const char*>(text) : "";
      gotFirst = true;
    }
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Only these say the file itself is bad; everything else is trouble around a file that may be sound.
inline bool IsDamage(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace pim::sqlite
