#pragma once
// The main menu and the editor's context menu as data: the window builds its menus from these
// tables, so a caption or an item's availability is changed here and nowhere else.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command.h"

namespace ordvik {

struct SharedState;

struct MenuItem {
  std::string Name;                ///< the item's own name, which the window gives its widget
  std::string Caption;             ///< exactly as shown, double blanks included
  Command Action = Command::None;  ///< what a click runs
  bool Enabled = true;             ///< false while the item's feature is not in the program
  bool operator==(const MenuItem&) const = default;
};

/// A top-level menu. A menu without items acts itself when its Action is not None.
struct Menu {
  std::string Name;
  std::string Caption;
  Command Action = Command::None;
  bool Enabled = true;
  std::vector<MenuItem> Items;
  bool operator==(const Menu&) const = default;
};

/// The main menu for the current state, menus left to right, items top to bottom: a table the
/// same in every state, with the items of LiveMenuItems in their places.
std::vector<Menu> MainMenu(const SharedState& s);

/// The main menu's items whose caption or availability follows the state, as MainMenu shows
/// them: a window that has shown these for the state has shown the whole main menu.
std::vector<MenuItem> LiveMenuItems(const SharedState& s);

/// The key that runs the command from anywhere in the window ("Ctrl+S"); empty for a command
/// without one.
std::string_view MenuShortcut(Command command);

/// The commands of the spelling languages, in the order SpellingLanguageChoices() offers them.
std::span<const Command> SpellingLanguageCommands();

/// The editor's context menu for the current state.
std::vector<MenuItem> EditorContextMenu(const SharedState& s);

/// The items a script names by "caption", by "menu caption|item caption" or by the item's own
/// name, among the items of both menus that run a command (a menu that acts itself counts as
/// an item). A caption is matched as it reads, without the mark of a chosen language. Items
/// that give the same command count once, so more than one item means the name is ambiguous.
std::vector<MenuItem> MenuItemsNamed(const SharedState& s, std::string_view name);

}  // namespace ordvik
