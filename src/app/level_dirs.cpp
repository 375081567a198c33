// The run's level folders, from its options.
#include "app/level_dirs.h"

#include "editor/level_folder.h"

namespace pim {

LevelDirs ChooseLevelDirs(const CommandLine& options, const std::string& dataDir) {
  LevelDirs dirs;
  dirs.editor = options.levelDir.empty() ? LevelFolder::DefaultDir(dataDir) : options.levelDir;
  // The editor's Play plays what it has just saved, so an editor run reads its own folder in any case.
  const bool told = !options.levelDir.empty() || !options.dataDir.empty();
  if ((told || options.editor || !options.RunsHeadless()) && !LevelFolder::IsPackaged(dirs.editor))
    dirs.played = dirs.editor;
  return dirs;
}

}  // namespace pim
