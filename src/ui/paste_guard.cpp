/*
 * Stops paste and drop events that bring no text to a text box, by looking at them before their
 * receiver does. The filter picks out the gesture by event type, checks that a text box would get
 * it, then asks HoldsText about the clipboard, the selection or the dragged data. Other events go
 * on to the base filter.
 */
#include "ui/paste_guard.h"

#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace ordvik {
namespace {

// A plain text box receives its mouse and drop events on its viewport.
bool IsTextBox(QObject* watched) {
  if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QPlainTextEdit*>(watched)) return true;
  QObject* parent = watched->parent();
  return parent && qobject_cast<QPlainTextEdit*>(parent) &&
         static_cast<QAbstractScrollArea*>(static_cast<QPlainTextEdit*>(parent))->viewport() ==
             watched;
}

}  // namespace

bool HoldsText(const QMimeData* data) {
  return data != nullptr && data->hasText();
}

bool ClipboardHoldsText(QClipboard::Mode mode) {
  return HoldsText(QGuiApplication::clipboard()->mimeData(mode));
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && IsTextBox(watched)) {
        // True ends the event here; with text on the clipboard the result is false and the box
        // does the pasting itself.
        return !ClipboardHoldsText();
      }
      break;
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
          QGuiApplication::clipboard()->supportsSelection() && IsTextBox(watched)) {
        return !ClipboardHoldsText(QClipboard::Selection);
      }
      break;
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      if (IsTextBox(watched) && !HoldsText(static_cast<QDropEvent*>(event)->mimeData())) {
        // Ignoring the event before swallowing it tells the drag source that the box does not
        // accept the data.
        event->ignore();
        return true;
      }
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ordvik
