#pragma once
// A label that reports clicks: the lexicon line's labels open the selection panels. A folder
// label too narrow for its text shows it shortened in the middle, so the lexicon's own name at
// its end stays in sight, and the whole text as its tool tip.

#include <QLabel>

namespace ordvik {

class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;
  /// Whether a text too wide for the label is shown shortened in the middle.
  void SetElided(bool elided);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  bool elided_ = false;
};

}  // namespace ordvik
