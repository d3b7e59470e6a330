#pragma once
// A label that reports clicks: the lexicon line's labels open the selection panels.

#include <QLabel>

namespace ordvik {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace ordvik
