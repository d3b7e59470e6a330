#pragma once
// The one entry that runs a menu command, for the window's menus and for ordvik-lex type alike.

#include <string_view>

#include "app/command.h"

namespace ordvik {

struct SharedState;
struct HelpMemos;
class EditorBuffer;
class FileDialogs;
class ProcessStarter;
class SpellingSession;
class WrappedMemo;

/// What a command needs that only its front end has: the text widget's own editing (its
/// clipboard and undo history), printing, and showing the state part-way through a long tool.
class FrontEndCommands {
 public:
  virtual ~FrontEndCommands() = default;
  /// Runs a command for which RunsInFrontEnd is true.
  virtual void RunOwn(Command command) = 0;
  /// Shows the state now, while a tool is still writing into the editor.
  virtual void Repaint() {}
};

/// Everything a command may reach besides the state.
struct CommandContext {
  SharedState& s;
  EditorBuffer& editor;  ///< the output box SynEdit2
  WrappedMemo& memo;     ///< the word-wrap memo MemoWW
  FileDialogs& dialogs;
  ProcessStarter& starter;
  HelpMemos& help;
  SpellingSession& spelling;
  FrontEndCommands& frontEnd;
};

/// The commands the text widget or the printer carries out: cut, copy, paste, select all, undo,
/// redo, print and PDF.
bool RunsInFrontEnd(Command command);

/// Runs a menu command as a click on its item does. A command without an action does nothing.
void RunCommand(CommandContext c, Command command);

}  // namespace ordvik
