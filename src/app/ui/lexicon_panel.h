#pragma once
// PanelLex1 and PanelLex2: choosing a lexicon from the language list or by its file.

#include <QFrame>

#include "app/controls.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ordvik {

class ClickableLabel;

/// The controls of one panel in the state, in the order the panel shows them.
struct LexiconPanelState {
  const Control& panel;
  int panelHeight;
  const Control& caption;    // LabelPLex1
  const Control& fileLabel;  // LabelPLex2, "Filnamn:"
  const Control& hint;       // LabelPLex3
  const ListBoxControl& list;
  const Control& fileBox;
  const Control& browse;
  const Control& ok;
  const Control& cancel;
};

class LexiconPanel : public QFrame {
  Q_OBJECT

 public:
  /// `lexicon` is 1 or 2; the controls get the names of that lexicon's panel.
  LexiconPanel(QWidget* parent, int lexicon);
  void ShowState(const LexiconPanelState& s);

 signals:
  void ListClicked(int row);
  void FileBoxEdited(const QString& text);
  void FileLabelClicked();
  void BrowseClicked();
  void OkClicked();
  void CancelClicked();

 private:
  QLabel* caption_;
  QLabel* hint_;
  QListWidget* list_;
  ClickableLabel* fileLabel_;
  QLineEdit* fileBox_;
  QPushButton* browse_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace ordvik
