/*
 * Emits Clicked when the left button is released inside the label; a release dragged outside emits
 * nothing.
 */
#include "app/ui/clickable_label.h"

#include <QMouseEvent>

namespace ordvik {

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
}

}  // namespace ordvik
