#pragma once
// The text-file side of the window: the save question PanelExit, the find dialog and its note
// PanelSINFO, the word-wrap memo MemoWW, the font panel PanelFont, and the dialogs the output
// commands ask through. The main window composes it and routes the menu items here.

#include <QHash>
#include <QObject>
#include <functional>
#include <memory>

#include "app/shared_state.h"
#include "text/output_commands.h"

class QLineEdit;
class QPushButton;
class QLabel;
class QFrame;
class QWidget;
class QDialog;

namespace ordvik {

class EditorView;
class WrappedMemoView;

class TextFileView : public QObject {
  Q_OBJECT

 public:
  using Runner = std::function<void(const std::function<void()>&)>;

  TextFileView(QWidget* area, SharedState& state, EditorView* editor, ProcessStarter& starter,
               FileDialogs& dialogs, Runner run);
  ~TextFileView() override;

  /// Adds the handlers of the menu items this part of the window serves.
  void RegisterHandlers(QHash<QString, std::function<void()>>& handlers);
  void ShowState(const SharedState& s);
  void SetFontDialog(FontDialog* dialog) { fontDialog_ = dialog; }
  OutputContext Context();

 private:
  void BuildExitPanel(QWidget* area);
  void BuildFindDialog(QWidget* area);
  void BuildFontPanel(QWidget* area);
  void EditorTextChanged();
  void MemoTextChanged();
  void ApplyFonts(const FontPanelState& f);

  SharedState& s_;
  EditorView* editor_;
  ProcessStarter& starter_;
  FileDialogs& dialogs_;
  Runner run_;
  QWidget* area_;
  std::unique_ptr<FontDialog> qtFontDialog_;
  FontDialog* fontDialog_ = nullptr;
  bool syncing_ = false;
  int shownFontApplications_ = 0;

  QFrame* PanelExit = nullptr;
  QLabel* PanelExitTitle = nullptr;
  QLabel* LabelPExit1 = nullptr;
  QPushButton *ButtonPExit1a = nullptr, *ButtonPExit1b = nullptr, *ButtonPExit2 = nullptr,
              *ButtonPExit3 = nullptr;
  QDialog* FindDialog2 = nullptr;
  QLineEdit* findText_ = nullptr;
  QFrame* PanelSINFO = nullptr;
  QLabel *LabelPSINFO1 = nullptr, *LabelPSINFO2 = nullptr;
  WrappedMemoView* MemoWW = nullptr;
  QFrame* PanelFont = nullptr;
  QLineEdit *EditPF1 = nullptr, *EditPF2 = nullptr, *EditPF3 = nullptr, *EditPF4 = nullptr;
};

}  // namespace ordvik
