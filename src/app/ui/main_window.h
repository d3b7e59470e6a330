#pragma once

#include <QMainWindow>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/commands.h"
#include "app/help_texts.h"
#include "app/menus.h"
#include "app/startup.h"
#include "editor/keystroke.h"
#include "media/sound_file_player.h"
#include "state/shared_state.h"
#include "ui/control_view.h"
#include "ui/platform_services.h"

class QPlainTextEdit;

namespace ordvik {

class ClickableLabel;
class EditorView;
class HelpMemosView;
class HexToolsView;
class LexiconToolsView;
class LookupAreaView;
class PhraseView;
class RecoveryView;
class OutputCommandsView;
class EditorSearchView;
class FocusKeeper;
class WordWrapView;
class FontPanelView;
class OnScreenKeyboardView;
class MouseWritingView;
class LexiconPanel;
class MediaView;
class PagePreviewView;
class SpellingView;
class PrintView;
class MenuView;
class QuestionPanel;
class SpelledSpeechView;

/// Form1, the one window of the program. It forwards each event to the core handler of the same
/// name and then shows the state the core left.
class MainWindow : public QMainWindow, private FrontEndCommands {
  Q_OBJECT

 public:
  /// Runs the start-up in the current folder, which is the program folder.
  explicit MainWindow(QWidget* parent = nullptr);
  /// Runs the start-up with `choices`, the program folder and lexicons a caller names: its
  /// first half now, the first activation at the window's first activation.
  explicit MainWindow(const StartupChoices& choices, QWidget* parent = nullptr);

  /// The core's state, for those who drive the window from outside (tests).
  SharedState& State() { return state_; }
  /// Copies every control's state to its widget.
  void ShowState();
  /// The file dialogs are answered by `dialogs` from now on (tests script them).
  void UseDialogs(FileDialogs& dialogs) { fileDialogs_.AnswerWith(dialogs); }
  /// How often the lookup area has been fitted to the window: an idle window does not.
  int LayoutFits() const { return layoutFits_; }

 protected:
  bool event(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitLayout();
  /// Fits the layout once the events at hand are handled.
  void RequestFit();
  void RaiseQuestions();
  void KeepOverlaysInside();
  void BuildOverlays(QWidget* area);
  void ConnectEditor();
  /// After every handler, or after a key's only when the rules say the screen changed.
  enum class ShowAfter { Always, Revision };
  /// Runs a core handler; a failure that stops it is shown, and the state is shown after it as
  /// `show` says.
  void Run(const std::function<void()>& handler, ShowAfter show = ShowAfter::Always);
  /// A menu item's command, through the core's one entry.
  void RunMenuCommand(Command command);
  void RunOwn(Command command) override;
  void Repaint() override;
  void ReportGeometry();
  void ShowPendingMessage();
  struct LexiconPanelRules;

  SharedState state_;
  HelpMemos help_;
  QtFileDialogs fileDialogs_{this};
  QtProcessStarter starter_;
  KlangboxSoundPlayer soundPlayer_{starter_};
  int shownFocusRequests_ = 0;
  unsigned shownRevision_ = 0;  ///< the rules' show revision when the state was last shown
  std::vector<MenuItem> shownLiveMenu_, shownContextMenu_;   ///< what the menus last showed
  std::vector<std::pair<std::string, QWidget*>> questions_;  ///< the questions' widgets by name

  MenuView* menus_ = nullptr;
  // What the editor's frame and margins add to its lines.
  static constexpr int kEditorFrame = 12;
  bool fitting_ = false;
  bool fitPending_ = false;
  bool fittedKeyboard_ = false;  ///< whether the on-screen keyboard was open at the last fit
  int layoutFits_ = 0;
  bool running_ = false;  ///< a handler runs; others wait in deferred_
  bool fitDeferred_ = false;
  std::vector<std::function<void()>> deferred_;
  LookupAreaView* lookup_ = nullptr;
  EditorView* SynEdit2 = nullptr;
  std::vector<LexiconPanel*> lexiconPanels_;
  QuestionPanel* PanelTab1 = nullptr;
  QuestionPanel* PanelBrN = nullptr;
  HelpMemosView* helpMemos_ = nullptr;
  HexToolsView* hexTools_ = nullptr;
  LexiconToolsView* lexiconTools_ = nullptr;
  OutputCommandsView* outputCommands_ = nullptr;
  EditorSearchView* search_ = nullptr;
  WordWrapView* wordWrap_ = nullptr;
  FontPanelView* fontPanel_ = nullptr;
  OnScreenKeyboardView* keyboard_ = nullptr;
  MouseWritingView* mouseWriting_ = nullptr;
  PhraseView* phrases_ = nullptr;
  RecoveryView* recovery_ = nullptr;
  FocusKeeper* focus_ = nullptr;
  SpelledSpeechView* speech_ = nullptr;
  MediaView* media_ = nullptr;
  PagePreviewView* preview_ = nullptr;
  SpellingView* spelling_ = nullptr;
  PrintView* print_ = nullptr;
  // Last, so it stops watching the editor before anything it reaches goes.
  std::optional<KeystrokeWatcher> keystrokeWatcher_;
};

}  // namespace ordvik
