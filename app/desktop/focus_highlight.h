#pragma once

namespace lumivar {

class Game;
class ShapePainter;

// Draws where the keys' focus is (FocusNavigator): a warm double frame a
// little outside the focused control, or around the chosen row while its
// dropdown's list is open. Nothing while the mouse or a finger has taken
// over. Called last, over the interface.
void DrawFocusHighlight(ShapePainter& shapes, const Game& game);

}  // namespace lumivar
