#pragma once

namespace lumivar {

class Game;
class PreferenceStore;

// Checkpoint numbers, the game-wide places a game can start from.
inline constexpr int kNewGameCheckpoint = -1;
inline constexpr int kLastLevel1Checkpoint = 9;
inline constexpr int kLastCheckpoint = 22;

// Records a reached checkpoint number: "UnlockedCheckpoints" only ever rises
// (to checkpoint + 2), "Continue" follows the last recorder (checkpoint + 1)
// and may move back. Level keys are the recorders' own business. Every
// recorder of the game goes through here.
void RecordReachedCheckpoint(PreferenceStore& preferences, int checkpoint);
// The same on the game's preference store.
void RecordReachedCheckpoint(Game& game, int checkpoint);

}  // namespace lumivar
