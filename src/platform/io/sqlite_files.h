// A SQLite database's files on disk: its side files, and moving a damaged one aside under a free name.
#pragma once

#include <string>
#include <vector>

namespace pim::sqlite {

// The journal and shared-memory files that travel with a database file.
inline constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

// Renames a damaged database and its side files to one free name, "PATH.damaged-<UTC time>" with "-2", "-3"
// ... added when taken. Returns that name, or empty with the reason in error; a side file that would not move
// is named in sideErrors. Writes no log line, so the queue's worker thread may call it too.
std::string MoveAsideDamaged(const std::string& path, std::string& error, std::vector<std::string>& sideErrors);

}  // namespace pim::sqlite
