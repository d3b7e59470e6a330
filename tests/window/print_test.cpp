// "Spara som PDF" in a real window: the PDF holds the editor's text, Cyrillic, Greek and Chinese
// included, with the output file's name and the page numbers; "Skriv ut Utfil" previews it.

#include <QApplication>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::window_testing::ReadFile;

// Drives the window's PDF and print commands and checks what comes out. For a PDF, a test fills
// the editor, sets the path the save dialog is to answer with, triggers the command and has the
// external program pdftotext turn the written file back into text to search. The answer has to be
// in place before the command is triggered. The print test needs no file: a timer finds the
// preview, notes whether it is visible and closes it.
class PrintTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init() {
    OpenFolder();
    StartWindow();
    window_->UseDialogs(dialogs_);
    // One test object serves all the tests, so answers and recorded questions from the test before
    // are cleared here.
    dialogs_ = {};
  }
  void cleanup() { CloseWindow(); }

  void thePdfHoldsTheTextInEveryScript();
  void aLongTextTakesPagesWithTheirNumbers();
  void printShowsThePreview();

 private:
  // The text pdftotext reads from the file; a test without the program is skipped.
  QString PdfText(const QString& pdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
      return QStringLiteral("<pdftotext saknas>");
    }
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(30000)) return QStringLiteral("<pdftotext svarar inte>");
    return QString::fromUtf8(reader.readAllStandardOutput());
  }
  ordvik::testing::ScriptedDialogs dialogs_;
};

void PrintTest::thePdfHoldsTheTextInEveryScript() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    QSKIP("pdftotext (poppler-utils) saknas");
  }
  const QString text = QStringLiteral(
      "Jag skriver på svenska: åäö ÅÄÖ.\n"
      "По-русски: Привет, мир!\n"
      "Ελληνικά: Καλημέρα κόσμε.\n"
      "中文：你好，世界。");
  Find<QPlainTextEdit>("SynEdit2")->setPlainText(text);
  const QString pdf = Path("text.pdf");
  dialogs_.answers = {pdf.toStdString()};
  Trigger("SavePdf1");
  QCOMPARE(dialogs_.AskedNames(), std::vector<std::string>{"SaveDialogPdf"});
  QCOMPARE(dialogs_.asked[0].fileName, std::string("Namnlös.pdf"));
  QVERIFY(ReadFile(pdf).startsWith("%PDF-"));
  const QString read = PdfText(pdf);
  // pdftotext may lay the characters of a line out with other blanks; the words are what count.
  const auto words = [](const QString& s) { return s.simplified().remove(QLatin1Char(' ')); };
  // simplified() turns line breaks into blanks first, so the four lines are compared as one run of
  // characters; contains() leaves room for the file name and page number around them.
  QVERIFY2(words(read).contains(words(text)), qPrintable(read));
  // The chosen path is text.pdf, so this name does not come from it.
  QVERIFY2(read.contains(QStringLiteral("Namnlös")), qPrintable(read));
  QVERIFY2(read.contains(QStringLiteral("Sida 1 av 1")), qPrintable(read));
}

void PrintTest::aLongTextTakesPagesWithTheirNumbers() {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
    QSKIP("pdftotext (poppler-utils) saknas");
  }
  QStringList lines;
  for (int i = 1; i <= 200; ++i) lines << QStringLiteral("Rad %1").arg(i);
  Find<QPlainTextEdit>("SynEdit2")->setPlainText(lines.join(QLatin1Char('\n')));
  const QString pdf = Path("lång.pdf");
  dialogs_.answers = {pdf.toStdString()};
  Trigger("SavePdf1");
  const QString read = PdfText(pdf);
  // pdftotext ends each page with a form feed, so counting them gives the number of pages.
  const int pages = read.count(QLatin1Char('\f'));
  QVERIFY2(pages >= 3, qPrintable(read));
  QVERIFY(read.contains(QStringLiteral("Sida 1 av %1").arg(pages)));
  // arg() replaces both places: with 4 pages this looks for "Sida 4 av 4".
  QVERIFY(read.contains(QStringLiteral("Sida %1 av %1").arg(pages)));
  // The line break after the number keeps "Rad 1" from being found inside "Rad 10".
  for (const QString& line : lines)
    QVERIFY2(read.contains(line + QLatin1Char('\n')), qPrintable(line));
  // A cancelled dialog writes nothing.
  dialogs_.answers = {std::nullopt};
  Trigger("SavePdf1");
  QVERIFY(!QFile::exists(Path("Namnlös.pdf")));
}

void PrintTest::printShowsThePreview() {
  Find<QPlainTextEdit>("SynEdit2")->setPlainText(QStringLiteral("Hej"));
  bool shown = false;
  // Started before the command, because the timer has to fire while Trigger is still running, in
  // the preview's own event loop. Without reject() the preview would stay open and the test would
  // hang; if no preview is found, shown stays false.
  QTimer::singleShot(100, this, [&] {
    auto* preview = window_->findChild<QPrintPreviewDialog*>(QStringLiteral("PrintPreview"));
    shown = preview && preview->isVisible();
    if (preview) preview->reject();
  });
  Trigger("Print1");
  QVERIFY(shown);
}

QTEST_MAIN(PrintTest)
#include "print_test.moc"
