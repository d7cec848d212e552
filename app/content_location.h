#pragma once

#include <filesystem>
#include <string>

namespace lumivar {

// Where the game finds its content: beside the executable (a copied game
// folder, and the build tree, where the build links content/ beside the
// programs), else in the installed data folder that the install puts at
// <bindir>/<LUMIVAR_DATA_FROM_BIN>/content (../share/lumivar/content). The
// first of those that is a folder; the one beside the executable when none
// is, so that the error names a real place.
std::filesystem::path FindContentRoot(const std::filesystem::path& executableFolder);

// The folder of the running executable (/proc/self/exe), or the working
// folder when the system cannot say.
std::filesystem::path ExecutableFolder();

}  // namespace lumivar
