#pragma once
// Spelling in the window: the editor's misspelled words underlined, the menu's switches, and the
// suggestions of a word in the editor's context menu. Only the lines in sight are checked, after
// each change of the text, the view or the core's spelling state, so a key costs the same in a
// long text as in a short one.

#include <QObject>
#include <QPoint>
#include <QTimer>
#include <functional>

#include "base/file_dialog.h"
#include "spell/spelling.h"
#include "state/shared_state.h"
#include "ui/control_view.h"

class QAction;
class QMenu;
class QPlainTextEdit;

namespace ordvik {

class SpellingView : public QObject {
  Q_OBJECT

 public:
  SpellingView(QPlainTextEdit* editor, SharedState& state, FileDialogs& dialogs, Runner run);

  /// Marks the text again when the spelling state changed.
  void ShowState();
  /// Puts the suggestions for the misspelled word at `at` (the editor's viewport coordinates),
  /// "Lägg till i ordlistan" and "Ignorera" at the top of `menu`; RemoveFromMenu takes them out.
  void AddToMenu(QMenu* menu, const QPoint& at);
  void RemoveFromMenu(QMenu* menu);

  /// The misspelled words marked now, as the editor's text shows them (for tests and readers).
  QStringList MarkedWords() const;
  /// The dictionaries of the session, which the menu's word-list command fills too.
  SpellingSession& Session() { return session_; }

 private:
  void MarkVisibleLines();
  void ReplaceWord(int position, int length, const QString& replacement);

  QPlainTextEdit* editor_;
  SharedState& s_;
  FileDialogs& dialogs_;
  Runner run_;
  SpellingSession session_;
  QTimer pending_;  // one marking after a burst of changes, not one per change
  std::string shownDictionary_;
  unsigned shownRevision_ = 0;
  QList<QAction*> menuActions_;
};

}  // namespace ordvik
