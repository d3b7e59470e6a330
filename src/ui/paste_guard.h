#pragma once
// Pasting or dropping nothing must do nothing. Under X11 with no clipboard owner Qt hands a text
// box clipboard data without a single format, and the text widgets crash on it; this guard stops
// every paste and drop gesture that carries no text before a box sees it.

#include <QClipboard>
#include <QObject>

class QMimeData;

namespace ordvik {

/// Whether the data holds text a box can take; null data holds none.
bool HoldsText(const QMimeData* data);
/// Whether the clipboard (or the X11 selection) holds text to paste.
bool ClipboardHoldsText(QClipboard::Mode mode = QClipboard::Clipboard);

/// Installed once on the application: swallows the paste key, the middle click and drops into
/// a text box while they carry no text.
class PasteGuard : public QObject {
 public:
  explicit PasteGuard(QObject* parent) : QObject(parent) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ordvik
