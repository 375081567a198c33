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
  // Writes beside the target, checking every write, the sync and the close, and renames it over the
  // target. False, with the reason in why, when the text could not be written in full or the target is not
  // a regular file (a device, a pipe, a folder); the target is then as it was and no temporary file is left.
  static bool WriteAtomically(const std::string& path, std::string_view text, std::string& why);
};

}  // namespace pim
