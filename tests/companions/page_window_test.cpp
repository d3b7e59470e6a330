// The page viewer's window, offscreen: a local page with its picture, shown again when the file
// is replaced on disk, and the count of open windows in Sidvisare.ini.

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTextBrowser>
#include <QtTest>

#include "base/atomic_file_writer.h"
#include "base/line_reader.h"
#include "media/companions.h"
#include "page_window.h"
#include "support/temp_lexicon.h"
#include "viewer_settings.h"

namespace ordvik {

class PageWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsALocalPageWithItsPicture();
  void AWebAddressIsHandedOn();
  void APictureIsShownAsAPicture();
  void BelowAMainWindowLowOnTheScreenItTakesTheTop();
  void ASecondStartOfTheSameAddressRaisesTheOpenViewer();
};

namespace {

std::string FirstLine(const std::filesystem::path& file) {
  std::string first;
  ForEachLine(ReadWholeFile(file), [&](std::string_view line) {
    if (first.empty()) first = line;
  });
  return first;
}

// The file with its line 2, the address, replaced as the program's rewrite would.
std::string WithAddress(const std::string& bytes, const std::string& address) {
  std::vector<std::string> lines;
  ForEachLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
  if (lines.size() < 2) lines.resize(2);
  lines[1] = address;
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

void Replace(const std::filesystem::path& file, std::string_view bytes) {
  AtomicFileWriter writer(file);
  writer.Write(bytes);
  writer.Commit();
}

}  // namespace

void PageWindowTest::ShowsALocalPageWithItsPicture() {
  testing::TempDir dir;
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::red);
  std::filesystem::create_directories(dir.path() / "text" / "bild");
  QVERIFY(picture.save(QString::fromStdString((dir.path() / "text/bild/katt.png").string())));
  const auto page = dir.Write("text/sida.htm",
                              "<html><body><p>Katten sover.</p><img src=\"bild/katt.png\"></body>"
                              "</html>");
  dir.Write("Sidvisare.ini", testing::CrLf({"0", page.string(), "100", "10", "300", "400"}));

  auto* window = new PageWindow(dir.path());
  window->show();
  QVERIFY(window->Page()->toPlainText().contains(QStringLiteral("Katten sover.")));
  QCOMPARE(FirstLine(dir.path() / "Sidvisare.ini"), std::string("1"));
  QCOMPARE(window->geometry().size(), QSize(400, 300));
  const QVariant image = window->Page()->document()->resource(
      QTextDocument::ImageResource,
      QUrl::fromLocalFile(QString::fromStdString((dir.path() / "text/bild/katt.png").string())));
  QVERIFY2(image.isValid() && !qvariant_cast<QImage>(image).isNull(),
           "the picture beside the page is loaded");

  // The program writes the page anew: the viewer shows the new text by itself.
  Replace(page, "<p>Hunden vaknar.</p>");
  QTRY_VERIFY_WITH_TIMEOUT(window->Page()->toPlainText().contains(QStringLiteral("Hunden vaknar.")),
                           5000);

  window->close();
  QCOMPARE(FirstLine(dir.path() / "Sidvisare.ini"), std::string("0"));
  delete window;
}

void PageWindowTest::AWebAddressIsHandedOn() {
  testing::TempDir dir;
  // Stand-ins for the desktop's opener: one that takes the address (and records what it was
  // given), one that finds no browser, and one that is not there.
  const auto taking = dir.Write("taking", "#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.args\"\n");
  const auto refusing = dir.Write("refusing", "#!/bin/sh\nexit 3\n");
  std::filesystem::permissions(taking, std::filesystem::perms::owner_all);
  std::filesystem::permissions(refusing, std::filesystem::perms::owner_all);
  const std::string address = "https://sv.wiktionary.org/wiki/hund;$(touch x)";
  dir.Write("Sidvisare.ini", address + "\r\n1\r\n2\r\n300\r\n400\r\n");
  struct Case {
    std::string opener;
    const char* says;
  };
  const Case cases[] = {
      {taking.string(), "Adressen lämnades till webbläsaren: "},
      {refusing.string(), "Ingen webbläsare kunde öppna adressen: "},
      {(dir.path() / "saknas").string(), "kan inte startas"},
  };
  for (const Case& c : cases) {
    qputenv("ORDVIK_URL_OPENER", QByteArray::fromStdString(c.opener));
    PageWindow window(dir.path());
    QTRY_VERIFY2_WITH_TIMEOUT(window.Status().contains(QString::fromUtf8(c.says)),
                              qPrintable(window.Status()), 5000);
    QVERIFY(window.Status().contains(QString::fromStdString(address)));
    window.close();
  }
  qunsetenv("ORDVIK_URL_OPENER");
  // The address is the opener's one argument; nothing in it ran.
  QCOMPARE(ReadWholeFile(taking.string() + ".args"), address + "|");
  QVERIFY(!std::filesystem::exists(dir.path() / "x"));
  QCOMPARE(FirstLine(dir.path() / "Sidvisare.ini"), std::string("0"));
  QCOMPARE(ReadViewerSettings(ReadWholeFile(dir.path() / "Sidvisare.ini")).address, address);
}

void PageWindowTest::APictureIsShownAsAPicture() {
  testing::TempDir dir;
  QImage picture(8, 6, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  const std::string jpg = (dir.path() / "katt.jpg").string();
  QVERIFY(picture.save(QString::fromStdString(jpg), "JPEG"));
  dir.Write("Sidvisare.ini", testing::CrLf({"0", jpg, "100", "10", "300", "400"}));
  PageWindow window(dir.path());
  QVERIFY2(window.Status().startsWith(QStringLiteral("Visar ")), qPrintable(window.Status()));
  // No bytes of the file as text: the page holds the picture.
  QVERIFY(window.Page()->toPlainText().trimmed().size() <= 1);
  const QVariant shown = window.Page()->document()->resource(
      QTextDocument::ImageResource, QUrl(QStringLiteral("sidvisare-bild")));
  QVERIFY(shown.isValid());
  const QColor pixel = qvariant_cast<QImage>(shown).pixelColor(2, 2);
  QVERIFY(pixel.blue() > 200 && pixel.red() < 60);
  window.close();
}

void PageWindowTest::BelowAMainWindowLowOnTheScreenItTakesTheTop() {
  testing::TempDir dir;
  const auto page = dir.Write("sida.txt", "text");
  // What the program writes for a main window whose bottom is 20 pixels above the screen's.
  dir.Write("Sidvisare.ini", testing::CrLf({"0", page.string(), "520", "50", "-60", "700"}));
  PageWindow window(dir.path());
  const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
  QCOMPARE(window.geometry().top(), free.top());
  QCOMPARE(window.geometry().left(), 50);
  QCOMPARE(window.geometry().height(), 300);
  window.close();
}

// Two starts of one address (a double click on a web link) give one viewer, which comes to the
// front, and the count of open viewers is kept under the lock by starts at the same moment.
void PageWindowTest::ASecondStartOfTheSameAddressRaisesTheOpenViewer() {
  testing::TempDir dir;
  const auto start = [&](const std::string& address) {
    dir.Write("Sidvisare.ini",
              ReadWholeFile(dir.path() / "Sidvisare.ini").empty()
                  ? testing::CrLf({"0", address})
                  : WithAddress(ReadWholeFile(dir.path() / "Sidvisare.ini"), address));
    auto* viewer = new QProcess(this);
    viewer->setWorkingDirectory(QString::fromStdString(dir.str()));
    viewer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    viewer->start(QStringLiteral(SIDVISARE), {});
    return viewer;
  };
  dir.Write("Sidvisare.ini", "");
  const auto a = dir.Write("a.txt", "a").string();
  QProcess* first = start(a);
  QTRY_COMPARE_WITH_TIMEOUT(FirstLine(dir.path() / "Sidvisare.ini"), std::string("1"), 20000);
  QProcess* second = start(a);
  QVERIFY(second->waitForFinished(20000));
  QCOMPARE(second->exitCode(), 0);
  QCOMPARE(FirstLine(dir.path() / "Sidvisare.ini"), std::string("1"));
  QCOMPARE(first->state(), QProcess::Running);

  // Another address is counted under the lock: while the program holds it (rewriting the file),
  // the viewer waits, and then counts in the file as it stands.
  QProcess* other = nullptr;
  {
    const SidvisareIniLock held(dir.path());
    QVERIFY(held.Held());
    other = start(dir.Write("b.txt", "b").string());
    QTest::qWait(1500);
    QCOMPARE(FirstLine(dir.path() / "Sidvisare.ini"), std::string("1"));
  }
  QTRY_COMPARE_WITH_TIMEOUT(FirstLine(dir.path() / "Sidvisare.ini"), std::string("2"), 20000);
  other->kill();
  first->kill();
  other->waitForFinished(5000);
  first->waitForFinished(5000);
}

}  // namespace ordvik

QTEST_MAIN(ordvik::PageWindowTest)
#include "page_window_test.moc"
