#pragma once
// A small panel that asks a question with "Ja" and "Nej": the teck.tab question PanelTab1 and
// the page viewer's question PanelBrN.

#include <QFrame>
#include <initializer_list>
#include <vector>

#include "app/controls.h"

class QLabel;
class QPushButton;

namespace ordvik {

class QuestionPanel : public QFrame {
  Q_OBJECT

 public:
  struct Names {
    const char* panel;
    QString accessibleName;
    std::vector<const char*> labels;
    const char* yes;
    const char* no;
  };
  QuestionPanel(QWidget* parent, const Names& names);

  void ShowState(const Control& panel, std::initializer_list<const Control*> labels,
                 const Control& yes, const Control& no);

 signals:
  void YesClicked();
  void NoClicked();

 private:
  std::vector<QLabel*> labels_;
  QPushButton* yes_;
  QPushButton* no_;
};

}  // namespace ordvik
