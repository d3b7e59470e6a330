// A word's picture, a web proposal and the HTML reader in a real window, offscreen.

#include <QAction>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>

#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

// Checks the pictures, web proposals and HTML page that the window shows or passes on, together
// with the timers that drive the pictures. For every test init writes lexicons, one picture and a
// web list into a new folder before the window starts, and a test adds further files through
// Picture when it needs them. Lookups are started by setting the text of Edit1, and results are
// read from controls, from timers found by name and from files the window writes.
class MediaWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void aPictureShowsAndGoesAfterTwoSeconds();
  void aHoldFrameStandsThreeSecondsAndTheNextHalfASecond();
  void aWebProposalGoesToThePageViewer();
  void theReaderShowsTheOutputFileAndTheRedLineRefreshesIt();

 private:
  // Saves an 18 by 12 image of one colour, in the format given by the file suffix. With a single
  // colour, one pixel is enough to tell which picture is showing.
  void Picture(const QString& relative, Qt::GlobalColor colour) {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QImage image(18, 12, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(Path(relative)));
  }
  QAction* Action(const char* name) {
    return window_->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
  }
};

void MediaWindowTest::init() {
  OpenFolder();
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/sven/halt.lex"), CrLf({".h", "h", ".hund", "dog", ".hus", "house", "home",
                                             ".h\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/ensv/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/sven/kalt.lex"),
            CrLf({".k", "k", ".katt", "cat", ".k\xFF\xFF\xFF", "Filslutsindikering"}));
  Picture("lex/sven/bild/hund.jpg", Qt::red);
  // The first lines pair a byte with its percent form; the last is the proposal, an address to
  // which the looked-up word is added. The word "hus" contains neither byte and goes in unchanged.
  WriteFile(Path("lex/sven/web/web.txt"),
            CrLf({"\xC3=%C3", "\xB6=%B6", "<\"https://sv.wiktionary.org/wiki/\"\""}));
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MediaWindowTest::aPictureShowsAndGoesAfterTwoSeconds() {
  auto* panel = Find<QWidget>("PanelBild");
  QVERIFY(!panel->isVisible());
  QVERIFY(!Action("Bildbort1")->isEnabled());
  // setText sends no key events, so the lookup has to follow from the change of text.
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hund"));
  QVERIFY(panel->isVisible());
  const QPixmap shown = Find<QLabel>("ImagePBild1")->pixmap();
  QVERIFY(!shown.isNull());
  const QColor pixel = shown.toImage().pixelColor(1, 1);  // a JPEG: red, give or take
  QVERIFY(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60);
  auto* timer5 = window_->findChild<QTimer*>(QStringLiteral("Timer5"));
  QVERIFY(timer5 && timer5->isActive());
  QCOMPARE(timer5->interval(), 2000);
  QVERIFY(Action("Bildbort1")->isEnabled());
  // Polls until the panel is gone; 4000 ms leaves room for a slow machine beyond the 2000 ms of
  // the timer.
  QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible(), 4000);
  QCOMPARE(Action("Bildbort1")->text(), QStringLiteral("Visa bild"));

  // "Visa bild" brings it back to stay.
  Action("Bildbort1")->trigger();
  QVERIFY(panel->isVisible());
  // Longer than the 2000 ms interval, so a picture still on the timer would have gone by now.
  QTest::qWait(2300);
  QVERIFY(panel->isVisible());
}

void MediaWindowTest::aHoldFrameStandsThreeSecondsAndTheNextHalfASecond() {
  // The leading digit orders the frames and the "!" marks the one that is held longer. BMP keeps
  // colours exactly, so these frames can be compared without a tolerance.
  Picture("lex/sven/bild/0!katt.bmp", Qt::green);
  Picture("lex/sven/bild/1katt.bmp", Qt::blue);
  Picture("lex/sven/bild/2katt.bmp", Qt::yellow);
  // Fetches the pixmap anew on each call, which lets the polling checks below see the frame
  // change.
  auto colour = [this] { return Find<QLabel>("ImagePBild1")->pixmap().toImage().pixelColor(1, 1); };
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("katt"));
  QCOMPARE(colour(), QColor(Qt::green));
  Action("Bildbort1")->trigger();  // "Dölj bild": the picture stays, the frames step
  QCOMPARE(Action("Bildbort1")->text(), QStringLiteral("Dölj bild"));
  auto* timer6 = window_->findChild<QTimer*>(QStringLiteral("Timer6"));
  QVERIFY(timer6 && timer6->isActive());
  QCOMPARE(timer6->interval(), 3000);
  QElapsedTimer clock;
  clock.start();
  QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::blue), 4500);
  // The clock starts a little after the timer and coarse timers may fire early, so 2700 ms is
  // accepted for the nominal 3000.
  QVERIFY2(clock.elapsed() >= 2700, QByteArray::number(clock.elapsed()).constData());
  QCOMPARE(timer6->interval(), 500);
  clock.restart();
  QTRY_COMPARE_WITH_TIMEOUT(colour(), QColor(Qt::yellow), 2000);
  // The limit lies well above 500 ms but below 3000, so a second long hold would fail here.
  QVERIFY2(clock.elapsed() < 1500, QByteArray::number(clock.elapsed()).constData());
}

void MediaWindowTest::aWebProposalGoesToThePageViewer() {
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hus"));
  // Two content lines, then the web proposal in the third box.
  auto* box = Find<QLineEdit>("EditPAlt3");
  QCOMPARE(box->text(), QStringLiteral("<\"https://sv.wiktionary.org/wiki/\"\""));
  QTest::mouseClick(box, Qt::LeftButton);
  const QByteArray ini = ReadFile(Path("Sidvisare.ini"));
  // The word has replaced the closing quotes of the proposal. Only the start is compared, which
  // leaves the rest of the file open.
  QVERIFY2(ini.startsWith("https://sv.wiktionary.org/wiki/hus\r\n"), ini.constData());
}

void MediaWindowTest::theReaderShowsTheOutputFileAndTheRedLineRefreshesIt() {
  Picture("text/bild/katt.png", Qt::blue);
  WriteFile(Path("text/sida.htm"), "<p>Katten sover.</p><img src=\"bild/katt.png\">");
  // Names the output file directly in the state, so no file dialog is needed.
  window_->State().OutputFileName = Path("text/sida.htm").toStdString();
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  const int fullHeight = editor->height();
  Action("HTML1")->trigger();
  auto* reader = Find<QTextBrowser>("IpHtmlPanel1");
  QVERIFY(reader->isVisible());
  QVERIFY(reader->toPlainText().contains(QStringLiteral("Katten sover.")));
  // Asks with the same relative address as the page uses; it must resolve against the page's own
  // folder, text, to reach text/bild/katt.png.
  const QVariant image = reader->document()->resource(QTextDocument::ImageResource,
                                                      QUrl(QStringLiteral("bild/katt.png")));
  QVERIFY(image.isValid());
  QCOMPARE(qvariant_cast<QImage>(image).pixelColor(1, 1), QColor(Qt::blue));
  QCOMPARE(editor->height(), fullHeight - 112);
  auto* line = Find<QWidget>("EditUppdat");
  QVERIFY(line->isVisible());
  QVERIFY(Find<QWidget>("PanelVarning")->isVisible());

  editor->setPlainText(QStringLiteral("<p>Hunden vaknar.</p>"));
  // Entering the red line with the pointer first saves the editor text and then reloads the
  // reader, so both the file and the page must show the new sentence.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(line, &enter);
  // The editor text has no line end; saving adds CR LF after the last line.
  QCOMPARE(ReadFile(Path("text/sida.htm")), QByteArray("<p>Hunden vaknar.</p>\r\n"));
  QVERIFY(reader->toPlainText().contains(QStringLiteral("Hunden vaknar.")));

  // The same item closes the reader, and the editor gets back the 112 pixels it gave up.
  Action("HTML1")->trigger();
  QVERIFY(!reader->isVisible());
  QVERIFY(!line->isVisible());
  QCOMPARE(editor->height(), fullHeight);
}

QTEST_MAIN(MediaWindowTest)
#include "media_test.moc"
