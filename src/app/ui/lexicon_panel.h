#pragma once
// PanelLex1 and PanelLex2: choosing a lexicon from the language list or by its file.

#include <QFrame>

#include "state/controls.h"
#include "ui/control_view.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ordvik {

class ClickableLabel;

/// The controls of one panel in the state.
struct LexiconPanelControls {
  Control& panel;
  const int& panelHeight;
  Control& caption;    // LabelPLex1
  Control& fileLabel;  // LabelPLex2, "Filnamn:"
  Control& hint;       // LabelPLex3
  ListBoxControl& list;
  Control& fileBox;  // typed into by the user
  Control& browse;
  Control& ok;
  Control& cancel;
};

class LexiconPanel : public QFrame {
  Q_OBJECT

 public:
  /// `lexicon` is 1 or 2; the widgets get the names of that lexicon's panel and show `controls`.
  LexiconPanel(QWidget* parent, int lexicon, const LexiconPanelControls& controls);
  void ShowState();

 signals:
  void ListClicked(int row);
  void FileLabelClicked();
  void BrowseClicked();
  void OkClicked();
  void CancelClicked();

 private:
  LexiconPanelControls controls_;
  ControlBindings bindings_;
  QListWidget* list_;
  ClickableLabel* fileLabel_;
  QLineEdit* fileBox_;
  QPushButton* browse_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace ordvik
