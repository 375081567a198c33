// Files of the desktop by path (the level editor's own files): bounded reads and writes that never leave half a file.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/resources.h"

namespace pim {

class Files {
 public:
  // One open, one size check, one read of a regular file (a FIFO, device or socket is Unreadable, without
  // waiting on it); status says why there is no text (RefusedName is never given here). Logs nothing itself.
  static ResourceText Read(const std::string& path, std::size_t maxBytes);
  // Writes a new file of its own beside the target (hidden, named after the target and this process, made
  // with O_EXCL, so nothing already there is opened or written through), checking every write, the sync and
  // the close, and renames it over the target. False, with the reason in why, when the text could not be
  // written in full or the target is not a regular file (a device, a pipe, a folder); the target is then as
  // it was and no temporary file is left. A temporary that a killed writer left beside the same target goes.
  static bool WriteAtomically(const std::string& path, std::string_view text, std::string& why);
  // For a folder the game owns, as it starts: removes the temporary files that writes killed part way left
  // in it, those of WriteAtomically's own pattern whose writer has ended (never one of a running process,
  // nor anything else), and says in one log line how many went. Returns how many.
  static int RemoveStaleTemporaries(const std::string& dir);
};

}  // namespace pim
