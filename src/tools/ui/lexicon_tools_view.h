#pragma once
// The lexicon tools in the window: the shared tool panel PanelSam1, the list merge panel
// PanelSamList, the text check panel PanelTxtKontr, the status box Edit3 and the progress bar
// ProgressBar1. Each event goes to the core handler of its name; the widgets show
// SharedState::tools.

#include <QObject>
#include <functional>
#include <utility>
#include <vector>

#include "app/shared_state.h"
#include "tools/tool_panels.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ordvik {

class EditorBuffer;

/// The tools' file dialogs as real dialogs.
class QtToolDialogs : public ToolDialogs {
 public:
  explicit QtToolDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> OpenFile(const std::string& dialog, const std::string& title,
                                      const std::string& initialDir) override;
  std::optional<std::string> SaveFile(const std::string& dialog, const std::string& title) override;

 private:
  QWidget* parent_;
};

class LexiconToolsView : public QObject {
  Q_OBJECT

 public:
  /// Runs a core handler and shows the state it left.
  using Runner = std::function<void(const std::function<void()>&)>;

  /// Builds the panels on `area`; `editor` is the output box the tools write into.
  LexiconToolsView(QWidget* area, SharedState& state, EditorBuffer& editor, Runner run);

  /// The dialogs the tools run from now on: tests put scripted answers here.
  void UseDialogs(ToolDialogs& dialogs) { dialogs_ = &dialogs; }

  /// The menu items' handlers by name: the window's menu calls them.
  std::vector<std::pair<QString, std::function<void()>>> MenuHandlers();

  void ShowState();

 private:
  void BuildSam1(QWidget* area);
  void BuildSamList(QWidget* area);
  void BuildTxtKontr(QWidget* area);
  /// While a tool runs: the bar shows its position and the window repaints.
  void Repaint();

  SharedState& s_;
  EditorBuffer& editor_;
  QtToolDialogs ownDialogs_;
  ToolDialogs* dialogs_ = &ownDialogs_;
  Runner run_;
  int shownEdit3Focus_ = 0;

  QFrame* PanelSam1 = nullptr;
  QLabel* LabelPSam1 = nullptr;
  QLabel* LabelPSam2 = nullptr;
  QLabel* LabelPSam3 = nullptr;
  QLabel* LabelPSam4 = nullptr;
  QLabel* LabelPSam7 = nullptr;
  QLabel* LabelPSam8 = nullptr;
  QLabel* LabelPSam9 = nullptr;
  QLabel* LabelPSam10 = nullptr;
  QLabel* LabelPSam11 = nullptr;
  QLabel* LabelPSam12 = nullptr;
  QLabel* LabelPSam13 = nullptr;
  QLineEdit* EditPSam1 = nullptr;
  QLineEdit* EditPSam2 = nullptr;
  QLineEdit* EditPSam3 = nullptr;
  QLineEdit* EditPSam4 = nullptr;
  QLineEdit* EditPSam5 = nullptr;
  QLineEdit* EditPSam6 = nullptr;
  QPushButton* ButtonPSam1 = nullptr;
  QPushButton* ButtonPSam2 = nullptr;
  QPushButton* ButtonPSam3 = nullptr;
  QPushButton* ButtonPSam4 = nullptr;
  QPushButton* ButtonPSam5 = nullptr;
  QCheckBox* CheckBoxPSam1 = nullptr;
  QCheckBox* CheckBoxPSam2 = nullptr;
  QCheckBox* CheckBoxPSam3 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;

  QFrame* PanelSamList = nullptr;
  std::vector<QLabel*> samListLabels_;  // LabelPSamList1 to LabelPSamList9
  QLineEdit* EditPSamList1 = nullptr;
  QLineEdit* EditPSamList2 = nullptr;
  QLineEdit* EditPSamList3 = nullptr;
  QLineEdit* EditPSamList4 = nullptr;
  QPushButton* ButtonPSamList1 = nullptr;
  QPushButton* ButtonPSamList2 = nullptr;
  QPushButton* ButtonPSamList3 = nullptr;
  QPushButton* ButtonPSamList4 = nullptr;

  QFrame* PanelTxtKontr = nullptr;
  QLabel* LabelTx1 = nullptr;
  QLabel* LabelTx2 = nullptr;
  QLabel* LabelTx3 = nullptr;
  QLineEdit* EditTx1 = nullptr;
  QPushButton* ButtonTx1 = nullptr;
  QPushButton* ButtonTx2 = nullptr;
  QPushButton* ButtonTx3 = nullptr;
  QCheckBox* CheckBoxTx1 = nullptr;
  QCheckBox* CheckBoxTx2 = nullptr;
};

}  // namespace ordvik
