#pragma once

#include <ostream>

#include "app/command_line.h"

namespace lumivar {

// `lumivar map FILE.png [--scene N | SCENE-FILE] [--script S --at T] [--width PX]`:
// loads the scene through the game's own loader (prefabs and split files
// included), plays it headless to T when asked, and writes the level
// overview (see MapPicture). A scene that does not load gives the loader's
// `file:line` messages on `err`, exit 1 and no picture; preferences stay in
// memory, so drawing never touches a player's store.
int RunMapCommand(const MapCommand& command, std::ostream& out, std::ostream& err);

}  // namespace lumivar
