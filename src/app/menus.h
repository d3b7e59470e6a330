#pragma once
// The main menu and the editor's context menu as data: the window builds its menus from these
// tables, so a caption or an item's availability is changed here and nowhere else.

#include <string>
#include <string_view>
#include <vector>

namespace ordvik {

struct SharedState;

struct MenuItem {
  std::string Name;     ///< the item's own name; also its handler's name without "Click"
  std::string Caption;  ///< exactly as shown, double blanks included
  std::string Handler;  ///< the handler run by a click, e.g. "Lex1ValClick"
  bool Enabled = true;  ///< false while the item's feature is not in the program
};

/// A top-level menu. A menu without items acts itself when its Handler is not empty.
struct Menu {
  std::string Name;
  std::string Caption;
  std::string Handler;
  bool Enabled = true;
  std::vector<MenuItem> Items;
};

/// The main menu for the current state, menus left to right, items top to bottom.
std::vector<Menu> MainMenu(const SharedState& s);

/// The key that runs the item of that name from anywhere in the window ("Ctrl+S"); empty for
/// an item without one.
std::string_view MenuShortcut(std::string_view itemName);

/// The editor's context menu for the current state.
std::vector<MenuItem> EditorContextMenu(const SharedState& s);

}  // namespace ordvik
