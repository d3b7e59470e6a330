#pragma once
// "Skriv ut Utfil" and "Spara som PDF": the editor's text on pages in the editor's font, the
// output file's name at the top of each page and its number at the foot; a print preview with
// the system's print dialog, or a PDF file written without a printer.

#include <QByteArray>
#include <QObject>
#include <functional>

#include "base/file_dialog.h"
#include "state/shared_state.h"

class QPagedPaintDevice;
class QPlainTextEdit;

namespace ordvik {

class PrintView : public QObject {
  Q_OBJECT

 public:
  PrintView(QPlainTextEdit* editor, SharedState& state, FileDialogs& dialogs);

  /// The editor's text as a PDF document.
  QByteArray PdfBytes() const;
  /// "Skriv ut Utfil".
  void Print1Click();
  /// "Spara som PDF".
  void SavePdf1Click();

 private:
  void Paint(QPagedPaintDevice& device) const;

  QPlainTextEdit* editor_;
  SharedState& s_;
  FileDialogs& dialogs_;
};

}  // namespace ordvik
