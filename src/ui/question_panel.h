#pragma once
// A small panel that asks a question with "Ja" and "Nej": the teck.tab question PanelTab1 and
// the page viewer's question PanelBrN.

#include <QFrame>
#include <vector>

#include "state/controls.h"
#include "ui/control_view.h"

class QLabel;
class QPushButton;

namespace ordvik {

class QuestionPanel : public QFrame {
  Q_OBJECT

 public:
  /// A control of the panel with the name its widget gets.
  struct Part {
    const Control& control;
    const char* name;
  };
  struct Parts {
    Part panel;
    QString accessibleName;
    std::vector<Part> labels;
    Part yes;
    Part no;
  };
  QuestionPanel(QWidget* parent, const Parts& parts);

  void ShowState() const { bindings_.Show(); }
  /// Stands in the lower right corner of `box` (the editor), clear of the lookup boxes above it
  /// and of the text's first lines, where typing goes on.
  void PlaceInCornerOf(const QRect& box);

 signals:
  void YesClicked();
  void NoClicked();

 private:
  ControlBindings bindings_;
};

}  // namespace ordvik
