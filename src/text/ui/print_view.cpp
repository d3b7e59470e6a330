#include "text/ui/print_view.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>
#include <memory>

#include "base/atomic_file_writer.h"
#include "text/print_pages.h"
#include "ui/control_view.h"

namespace ordvik {

PrintView::PrintView(QPlainTextEdit* editor, SharedState& state, FileDialogs& dialogs)
    : QObject(editor), editor_(editor), s_(state), dialogs_(dialogs) {}

// The text flows over the pages below a line for the title and above one for the number.
void PrintView::Paint(QPagedPaintDevice& device) const {
  QPainter painter(&device);
  if (!painter.isActive()) return;
  // The editor's font in points, so paper shows it at the size the screen does.
  QFont font = editor_->font();
  if (font.pointSizeF() <= 0) font.setPointSizeF(font.pixelSize() * 72.0 / editor_->logicalDpiY());
  std::unique_ptr<QTextDocument> document(editor_->document()->clone());
  document->setDefaultFont(font);
  document->documentLayout()->setPaintDevice(&device);
  painter.setFont(font);
  // A paged device measures the part of the page inside its margins.
  const QRect area(0, 0, device.width(), device.height());
  const qreal line = QFontMetricsF(font, &device).lineSpacing();
  const QRectF body(0, 0, area.width(), area.height() - 4 * line);
  document->setPageSize(body.size());
  const int pages = std::max(1, document->pageCount());
  const QString title = ToQString(PrintTitle(s_));
  for (int page = 0; page < pages; ++page) {
    if (page > 0) device.newPage();
    painter.save();
    painter.drawText(QRectF(0, 0, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, title);
    painter.drawText(QRectF(0, area.height() - line, area.width(), line), Qt::AlignHCenter,
                     ToQString(PrintPageFooter(page + 1, pages)));
    painter.translate(0, 2 * line - page * body.height());
    document->drawContents(&painter, QRectF(0, page * body.height(), body.width(), body.height()));
    painter.restore();
  }
}

void PrintView::Print1Click() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(ToQString(PrintTitle(s_)));
  QPrintPreviewDialog preview(&printer, editor_->window());
  preview.setObjectName(QStringLiteral("PrintPreview"));
  preview.setWindowTitle(QStringLiteral("Skriv ut Utfil"));
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [this](QPrinter* device) { Paint(*device); });
  preview.exec();
}

QByteArray PrintView::PdfBytes() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setTitle(ToQString(PrintTitle(s_)));
    writer.setCreator(QStringLiteral("Ordvik"));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 15, 20, 15), QPageLayout::Millimeter);
    Paint(writer);
  }
  return bytes;
}

// The PDF is written whole beside its target and put in place, as every file the user keeps.
void PrintView::SavePdf1Click() {
  const auto path = dialogs_.Choose(PdfSaveRequest(s_));
  if (!path) return;
  const QByteArray bytes = PdfBytes();
  try {
    AtomicFileWriter writer(*path);
    writer.Write(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    writer.Commit();
  } catch (const FileWriteError& e) {
    Tell(s_, e.what());
  }
}

}  // namespace ordvik
