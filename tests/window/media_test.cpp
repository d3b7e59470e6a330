// A word's picture, a web proposal and the HTML reader in a real window, offscreen.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTimer>

#include "media/web_links.h"
#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

// Runs lookups and menu actions in a shown window and checks what appears beside the text:
// pictures, web links and the HTML reader. The base class supplies the temporary folder, the
// window and the widget search; init adds the lexicon files, and a test adds its own pictures or
// pages before the step that needs them. Time is driven by hand: Fire delivers a timer's event at
// once, so intervals are compared as numbers and not waited for. Results are read from the
// widgets, from the window's state and from files the window writes.
class MediaWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void aPictureShowsAndGoesAfterTwoSeconds();
  void aHoldFrameStandsThreeSecondsAndTheNextHalfASecond();
  void aWebProposalGoesToThePageViewer();
  void aPictureNeitherStaysBesideTheNextWordNorCoversTheButtons();
  void aDamagedPictureIsSaidInWords();
  void theWebListShowsTheNewListAndClosesWithEscapeOrAClickElsewhere();
  void theReaderShowsTheOutputFileAndTheRedLineRefreshesIt();
  void theReadersErrorBoxIsSwedish();
  void picturesThatAreFifosAreNotWaitedFor();

 private:
  // Writes a small image of one colour, in the format that the file's extension names, and creates
  // its folder first because saving does not. With one colour, a single pixel near the corner is
  // enough to tell which picture is shown.
  void Picture(const QString& relative, Qt::GlobalColor colour) {
    QDir().mkpath(QFileInfo(Path(relative)).absolutePath());
    QImage image(18, 12, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY(image.save(Path(relative)));
  }
  QAction* Action(const char* name) {
    return window_->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
  }
  // The timer's time is up now, as its event loop would tell it when its interval has passed:
  // the test drives the clock instead of waiting on it.
  static void Fire(QTimer* timer) {
    // A stopped timer has no valid id and the event would be ignored, so the check comes first; it
    // also catches a timer that was not found.
    QVERIFY(timer && timer->isActive());
    QTimerEvent due(timer->timerId());
    QCoreApplication::sendEvent(timer, &due);
  }
  QTimer* Timer(const char* name) { return window_->findChild<QTimer*>(QString::fromLatin1(name)); }
};

void MediaWindowTest::init() {
  OpenFolder();
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  // .hus has two content lines, which leaves the third proposal box for the web link. .h and .hus
  // have no picture of their own.
  WriteFile(Path("lex/sven/halt.lex"), CrLf({".h", "h", ".hund", "dog", ".hus", "house", "home",
                                             ".h\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/ensv/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/sven/kalt.lex"),
            CrLf({".k", "k", ".katt", "cat", ".k\xFF\xFF\xFF", "Filslutsindikering"}));
  // The picture is tied to the word by its file name: hund.jpg belongs to .hund.
  Picture("lex/sven/bild/hund.jpg", Qt::red);
  // Two lines pair a byte with its percent form for use in an address; the last is the link that
  // is offered as a proposal.
  WriteFile(Path("lex/sven/web/web.txt"),
            CrLf({"\xC3=%C3", "\xB6=%B6", "<\"https://sv.wiktionary.org/wiki/\"\""}));
  StartWindow();
  window_->show();
  // The tests ask isVisible(), which is true only when the window itself is shown too.
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MediaWindowTest::aPictureShowsAndGoesAfterTwoSeconds() {
  auto* panel = Find<QWidget>("PanelBild");
  QVERIFY(!panel->isVisible());
  QVERIFY(!Action("Bildbort1")->isEnabled());
  // Sets the whole word in one change, so there is one lookup and not one for each letter.
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hund"));
  QVERIFY(panel->isVisible());
  const QPixmap shown = Find<QLabel>("ImagePBild1")->pixmap();
  QVERIFY(!shown.isNull());
  const QColor pixel = shown.toImage().pixelColor(1, 1);  // a JPEG: red, give or take
  QVERIFY(pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60);
  auto* timer5 = Timer("Timer5");
  QVERIFY(timer5 && timer5->isActive());
  QCOMPARE(timer5->interval(), 2000);
  // The action was disabled before the lookup, as there was no picture to hide or show; now there
  // is one.
  QVERIFY(Action("Bildbort1")->isEnabled());
  Fire(timer5);
  QVERIFY(!panel->isVisible());
  // The caption has turned to what the next trigger does, which is to bring the picture back.
  QCOMPARE(Action("Bildbort1")->text(), QStringLiteral("Visa bild"));

  // "Visa bild" brings it back to stay: no timer runs that would take it away.
  Action("Bildbort1")->trigger();
  QVERIFY(panel->isVisible());
  QVERIFY(!timer5->isActive());
}

void MediaWindowTest::aHoldFrameStandsThreeSecondsAndTheNextHalfASecond() {
  // The leading number gives the order of the frames, and the exclamation mark makes a frame a
  // hold frame. BMP keeps colours exactly, so these can be compared for equality, unlike the JPEG
  // above.
  Picture("lex/sven/bild/0!katt.bmp", Qt::green);
  Picture("lex/sven/bild/1katt.bmp", Qt::blue);
  Picture("lex/sven/bild/2katt.bmp", Qt::yellow);
  // Reads the label anew at each call, so it gives the colour of the frame shown at that moment.
  auto colour = [this] { return Find<QLabel>("ImagePBild1")->pixmap().toImage().pixelColor(1, 1); };
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("katt"));
  QCOMPARE(colour(), QColor(Qt::green));
  Action("Bildbort1")->trigger();  // "Dölj bild": the picture stays, the frames step
  QCOMPARE(Action("Bildbort1")->text(), QStringLiteral("Dölj bild"));
  auto* timer6 = Timer("Timer6");
  QVERIFY(timer6 && timer6->isActive());
  // The hold frame stands for the whole of the first interval, the next frame for half a second.
  QCOMPARE(timer6->interval(), 3000);
  QCOMPARE(colour(), QColor(Qt::green));
  // Green has stood for its 3000 ms; the timer's event brings blue and shortens the interval to
  // 500 ms, and the next event brings yellow.
  Fire(timer6);
  QCOMPARE(colour(), QColor(Qt::blue));
  QVERIFY(timer6->isActive());
  QCOMPARE(timer6->interval(), 500);
  Fire(timer6);
  QCOMPARE(colour(), QColor(Qt::yellow));
}

void MediaWindowTest::aWebProposalGoesToThePageViewer() {
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hus"));
  // Two content lines, then the web proposal in the third box.
  auto* box = Find<QLineEdit>("EditPAlt3");
  QCOMPARE(box->text(), QStringLiteral("<\"https://sv.wiktionary.org/wiki/\"\""));
  QTest::mouseClick(box, Qt::LeftButton);
  // The address is in the file as soon as the click has been handled. It is the link's base with
  // the looked-up word added: .../wiki/ and hus give .../wiki/hus, ended by CR LF.
  const QByteArray ini = ReadFile(Path("Sidvisare.ini"));
  QVERIFY2(ini.startsWith("https://sv.wiktionary.org/wiki/hus\r\n"), ini.constData());
}

void MediaWindowTest::aPictureNeitherStaysBesideTheNextWordNorCoversTheButtons() {
  auto* panel = Find<QWidget>("PanelBild");
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hund"));
  QVERIFY(panel->isVisible());
  // The picture lies clear of the right-hand column's button and message box.
  auto* right = Find<QWidget>("RightColumn");
  // Both rectangles are converted to window coordinates; geometry() is relative to the parent, and
  // two widgets with different parents could not be compared by it.
  const QRect picture(panel->mapTo(window_.get(), QPoint(0, 0)), panel->size());
  const QRect column(right->mapTo(window_.get(), QPoint(0, 0)), right->size());
  QVERIFY2(!picture.intersects(column), qPrintable(QStringLiteral("%1,%2 %3x%4 over %5")
                                                       .arg(picture.x())
                                                       .arg(picture.y())
                                                       .arg(picture.width())
                                                       .arg(picture.height())
                                                       .arg(column.x())));
  // The next word has no picture: the dog goes all the same, when its time is up.
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("hus"));
  // The timer was started by hund and must still be running after the lookup of hus; Fire fails
  // the test if the new word stopped it and left the picture standing.
  Fire(Timer("Timer5"));
  QVERIFY(!panel->isVisible());
}

void MediaWindowTest::aDamagedPictureIsSaidInWords() {
  // The first four bytes are a JPEG's opening markers, but no image data follows, so the file
  // looks like a picture and still cannot be decoded.
  WriteFile(Path("lex/sven/bild/katt.jpg"), "\xFF\xD8\xFF\xE0 inte mer av bilden");
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("katt"));
  auto* message = Find<QLineEdit>("Edit5");
  // Waits with the event loop running, so the message may also arrive a little after the lookup.
  QTRY_VERIFY(message->isVisible());
  QVERIFY2(message->text().startsWith(QStringLiteral("Bilden katt.jpg kan inte visas")),
           qPrintable(message->text()));
  // The box is narrower than the message: the whole of it is its tool tip.
  QCOMPARE(message->toolTip(), message->text());
  QVERIFY(message->text().contains(QStringLiteral("katt.jpg")));
  QVERIFY(!Find<QWidget>("PanelBild")->isVisible());
}

void MediaWindowTest::theWebListShowsTheNewListAndClosesWithEscapeOrAClickElsewhere() {
  auto& s = window_->State();
  auto* list = Find<QListWidget>("ListBoxWebLista");
  // Follows the order a real change takes: the file is written, the state reads it through its
  // path, and ShowState carries the state over to the widgets. Without the last call the list
  // widget would keep its old rows.
  const auto showList = [&](const QByteArray& link) {
    WriteFile(Path("lex/sven/web/weblista.txt"), CrLf({link}));
    s.media.WebListPath = Path("lex/sven/web/weblista.txt").toStdString();
    ordvik::LoadWebList(s);
    window_->ShowState();
  };
  showList("<  #Engelska \"https://en.wikipedia.org/wiki/\"\"");
  QVERIFY(list->isVisible());
  QCOMPARE(list->item(0)->text(),
           QStringLiteral("<  #Engelska \"https://en.wikipedia.org/wiki/\"\""));
  // Another list of as many links shows its own.
  showList("<  #Svenska \"https://sv.wikipedia.org/wiki/\"\"");
  // Still one row: the new list replaces the old one and is not added to it. As the count is
  // unchanged, a refresh that compared counts alone would miss the new text.
  QCOMPARE(list->count(), 1);
  QCOMPARE(list->item(0)->text(),
           QStringLiteral("<  #Svenska \"https://sv.wikipedia.org/wiki/\"\""));

  // The key goes to the editor and not to the list, so Escape has to work while the user is in the
  // text.
  QTest::keyClick(Find<QPlainTextEdit>("SynEdit2"), Qt::Key_Escape);
  QVERIFY(!list->isVisible());
  // The state has to agree with the widget, or the next ShowState would bring the list up again.
  QVERIFY(!s.media.ListBoxWebLista.Visible);

  showList("<  #Svenska \"https://sv.wikipedia.org/wiki/\"\"");
  QVERIFY(list->isVisible());
  QTest::mouseClick(Find<QPlainTextEdit>("SynEdit2")->viewport(), Qt::LeftButton);
  QVERIFY(!list->isVisible());
  // A followed link leaves its address in this file, so its absence shows that the click closed
  // the list and did nothing more.
  QVERIFY2(!QFile::exists(Path("Sidvisare.ini")), "nothing was opened");
}

void MediaWindowTest::theReaderShowsTheOutputFileAndTheRedLineRefreshesIt() {
  // The page names the picture as bild/katt.png, relative to its own folder text, so the file has
  // to lie in text/bild.
  Picture("text/bild/katt.png", Qt::blue);
  WriteFile(Path("text/sida.htm"), "<p>Katten sover.</p><img src=\"bild/katt.png\">");
  window_->State().OutputFileName = Path("text/sida.htm").toStdString();
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  // Taken before the reader opens; the heights below are measured against it, 112 pixels less
  // while open and the same again after closing.
  const int fullHeight = editor->height();
  Action("HTML1")->trigger();
  auto* reader = Find<QTextBrowser>("IpHtmlPanel1");
  QVERIFY(reader->isVisible());
  QVERIFY(reader->toPlainText().contains(QStringLiteral("Katten sover.")));
  // Asks the document for the image under the address written in the page, which shows that the
  // relative path was resolved and the file loaded.
  const QVariant image = reader->document()->resource(QTextDocument::ImageResource,
                                                      QUrl(QStringLiteral("bild/katt.png")));
  QVERIFY(image.isValid());
  QCOMPARE(qvariant_cast<QImage>(image).pixelColor(1, 1), QColor(Qt::blue));
  QCOMPARE(editor->height(), fullHeight - 112);
  auto* line = Find<QWidget>("EditUppdat");
  QVERIFY(line->isVisible());
  QVERIFY(Find<QWidget>("PanelVarning")->isVisible());

  editor->setPlainText(QStringLiteral("<p>Hunden vaknar.</p>"));
  // Built by hand because no real pointer moves here; entering the line is what saves the text and
  // reloads the page.
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(line, &enter);
  // The editor's text has no line end, but the saved file ends with CR LF.
  QCOMPARE(ReadFile(Path("text/sida.htm")), QByteArray("<p>Hunden vaknar.</p>\r\n"));
  QVERIFY(reader->toPlainText().contains(QStringLiteral("Hunden vaknar.")));

  // The same action closes the reader, and the red line goes with it.
  Action("HTML1")->trigger();
  QVERIFY(!reader->isVisible());
  QVERIFY(!line->isVisible());
  QCOMPARE(editor->height(), fullHeight);
}

// A picture named after the word, or in a page, that is a FIFO nobody writes to shows nothing;
// the window does not wait for it.
void MediaWindowTest::picturesThatAreFifosAreNotWaitedFor() {
  QDir().mkpath(Path("lex/sven/bild"));
  // Opening a FIFO for reading normally blocks until someone opens it for writing, so an ordinary
  // attempt to load this picture would stop the window. The folder has to exist before mkfifo is
  // called.
  QVERIFY(::mkfifo(Path("lex/sven/bild/katt.jpg").toLocal8Bit().constData(), 0600) == 0);
  QDir().mkpath(Path("text/bild"));
  QVERIFY(::mkfifo(Path("text/bild/katt.png").toLocal8Bit().constData(), 0600) == 0);
  ::alarm(20);  // ends the test program should the window wait after all
  Find<QLineEdit>("Edit1")->setText(QStringLiteral("katt"));
  // The lookup has returned and the label is empty: the FIFO counts as no picture.
  QVERIFY(Find<QLabel>("ImagePBild1")->pixmap().isNull());

  WriteFile(Path("text/sida.htm"), "<p>Katten sover.</p><img src=\"bild/katt.png\">");
  window_->State().OutputFileName = Path("text/sida.htm").toStdString();
  Action("HTML1")->trigger();
  ::alarm(0);
  auto* reader = Find<QTextBrowser>("IpHtmlPanel1");
  // The page's text is shown although its picture is not.
  QVERIFY(reader->toPlainText().contains(QStringLiteral("Katten sover.")));
}

QTEST_MAIN(MediaWindowTest)
void MediaWindowTest::theReadersErrorBoxIsSwedish() {
  // A fresh folder: the output file, the communication file, is not there yet.
  QFile::remove(Path("OrdvikTrans2Zevaziru.htm"));
  // The path is set although no such file exists, so opening the reader must end in the error box.
  window_->State().OutputFileName = Path("OrdvikTrans2Zevaziru.htm").toStdString();
  Action("HTML1")->trigger();
  QMessageBox* box = nullptr;
  // The test gets here after trigger() has returned, so the box must not hold up that call. The
  // inner parentheses make the assignment the tested value: null means not found yet, and the
  // search is repeated until the time limit.
  QTRY_VERIFY((box = window_->findChild<QMessageBox*>(QStringLiteral("MessageBox"))));
  QCOMPARE(box->windowTitle(), QStringLiteral("Kan inte öppna HTML-filen"));
  QVERIFY2(box->text().startsWith(QStringLiteral("HTML-fil: ")), qPrintable(box->text()));
  QVERIFY2(box->text().contains(QStringLiteral("\nFel: ")), qPrintable(box->text()));
  box->close();
  Action("HTML1")->trigger();
}

#include "media_test.moc"
