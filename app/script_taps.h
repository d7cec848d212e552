#pragma once

namespace lumivar {

class Game;
class ScriptPlayer;

// Aims the input script's `tap NAME` lines at the world: at the centre of the
// first collider of the active object of that name, through the physics
// world's tap, so the tap reaches whatever collider is topmost there, as a
// finger's would. A name with no live collider, or a tap that reaches no
// collider, is a miss of the script (ScriptPlayer::Misses).
void AimScriptTaps(Game& game, ScriptPlayer& player);

}  // namespace lumivar
