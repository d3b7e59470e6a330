/*
 * Reports a left click on release, and paints the text itself only when elision is on and the text
 * is too wide.
 */
#include "ui/clickable_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace ordvik {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Dragging off the label before releasing cancels the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

void ClickableLabel::SetElided(bool elided) {
  elided_ = elided;
  update();
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
  const QRect room = contentsRect();
  const QFontMetrics metrics(font());
  const bool tooWide = elided_ && metrics.horizontalAdvance(text()) > room.width();
  setToolTip(tooWide ? text() : QString());
  if (!tooWide) {
    QLabel::paintEvent(event);
    return;
  }
  // Only the drawing is shortened; text() stays whole, so a widened label shows it all again.
  QPainter painter(this);
  painter.setPen(palette().color(foregroundRole()));
  painter.drawText(room, static_cast<int>(alignment()),
                   metrics.elidedText(text(), Qt::ElideMiddle, room.width()));
}

}  // namespace ordvik
