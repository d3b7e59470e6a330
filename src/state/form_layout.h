#pragma once
// Where the editor and the lists at the window's right edge stand: they follow the window's
// size, reported by the window after every resize, and the editor's text changes.

#include "state/shared_state.h"

namespace ordvik {

/// The editor's top when the lookup area above it shows the standard font.
inline constexpr int kEditorTop = 129;
/// The on-screen keyboard's top, and the editor's below it, while a keyboard is shown.
inline constexpr int kKeyboardTop = 140;
inline constexpr int kEditorBelowKeyboard = 120;
/// The least height the editor keeps in a small window.
inline constexpr int kEditorMinHeight = 40;

/// Places the editor below the lookup area and above the window's foot, as wide as the window
/// less the list shown at its right edge; the side lists keep to the right edge and the window's
/// height, and the word-wrap view keeps to the editor's left half.
void FitToForm(SharedState& s);

/// Places the red line and the reader under the editor while they are shown.
void PlacePreview(SharedState& s);

/// The window was resized: its size, the height of its area below the menu bar and the height
/// its lookup area needs with the fonts it shows. True when that placed anything elsewhere (or
/// changed a size it places by), so there is something new to show.
bool FormResize(SharedState& s, int width, int height, int clientHeight, int lookupAreaHeight);

}  // namespace ordvik
