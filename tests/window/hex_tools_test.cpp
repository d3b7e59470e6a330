// The hex tools in the window: menu items, panels and picture boxes reach the core's handlers,
// with scripted answers in place of the file dialogs.

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <memory>

#include "app/ui/main_window.h"
#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::MainWindow;
using ordvik::window_testing::WriteFile;

namespace {

// The value of each byte gives its offset modulo 256: offset 384 holds 0x80, since 384 = 256 +
// 128. The hex strings expected further down are worked out from this pattern, so a change here
// changes them too.
QByteArray Counting(int size) {
  QByteArray bytes(size, '\0');
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

}  // namespace

// Qt Test runs the private slots on one object, in the order declared, with init before each test
// and cleanup after it. Members therefore live on from test to test, while init starts a new
// window each time.
class HexToolsWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void byToHexShowsItsOptionsAndAddsLines();
  void byToHexOfAFifoSaysSoWithoutWaiting();
  void refusedFirstLineShowsTheAlertUntilTheTextChanges();
  void blockCopyAsksForTheNumberAndCopies();
  void pictureShowsEditsAndSaves();

 private:
  std::string Path(const char* name) const { return WindowTest::Path(name).toStdString(); }

  // The window has to refer to this very object, as the tests fill in the answers after UseDialogs
  // has been called.
  ordvik::testing::ScriptedDialogs dialogs_;
  // Belongs to the window; init looks it up again because each test has a new window.
  QPlainTextEdit* editor_ = nullptr;
};

void HexToolsWindowTest::init() {
  OpenFolder();
  StartWindow();
  window_->UseDialogs(dialogs_);
  editor_ = Find<QPlainTextEdit>("SynEdit2");
  // The gutter has to start hidden for its appearance after a conversion to mean anything.
  QVERIFY(Find<QWidget>("SynEdit2Gutter")->isHidden());
  // An answer that an earlier test left unused would otherwise go to this test's first dialog.
  dialogs_.answers.clear();
}

void HexToolsWindowTest::cleanup() {
  CloseWindow();
}

void HexToolsWindowTest::byToHexShowsItsOptionsAndAddsLines() {
  WriteFile(folder_->path() + "/f.bin", "ABC");
  // Removes the introduction, so that the whole text can be compared with the tool's output.
  editor_->clear();
  dialogs_.answers = {Path("f.bin")};
  Trigger("ByToHex2");
  auto* panel = Find<QFrame>("PanelByHex");
  QVERIFY(!panel->isHidden());
  auto* ascii = Find<QCheckBox>("CheckBoxByHex1");
  QCOMPARE(ascii->text(), QStringLiteral("Med ASCII-tecken"));
  QCOMPARE(Find<QCheckBox>("CheckBoxByHex2")->text(), QStringLiteral("Bara små bokstäver"));
  ascii->click();
  Find<QPushButton>("ButtonPByHex1")->click();
  QVERIFY(panel->isHidden());
  QString line;
  // A line holds 32 bytes. The file has 3, and its last byte, 43 with the character C, is repeated
  // 29 times to fill the line before the closing full stop.
  for (int i = 0; i < 29; ++i) line += "43C";
  QCOMPARE(editor_->toPlainText(), "41A42B43C" + line + ".");
  QVERIFY(!window_->State().Lex2Enabled);
  QVERIFY(Find<QLabel>("Label14")->isHidden());
  QVERIFY(window_->State().SynEdit2GutterVisible);
  QVERIFY(!Find<QWidget>("SynEdit2Gutter")->isHidden());
}

// A FIFO nobody writes to is refused at once with a message; the window goes on.
void HexToolsWindowTest::byToHexOfAFifoSaysSoWithoutWaiting() {
  // Opening a FIFO for reading normally waits for a writer, so a plain open would hang the window
  // here.
  QVERIFY(::mkfifo(Path("rör").c_str(), 0600) == 0);
  const QString before = editor_->toPlainText();
  dialogs_.answers = {Path("rör")};
  Trigger("ByToHex2");
  ::alarm(20);  // ends the test program should the window wait after all
  Find<QPushButton>("ButtonPByHex1")->click();
  ::alarm(0);
  QCOMPARE(ShownMessages().size(), 1);
  QVERIFY2(ShownMessages().first().contains(QStringLiteral("ingen vanlig fil")),
           qPrintable(ShownMessages().first()));
  QCOMPARE(editor_->toPlainText(), before);
  // The flags that a successful conversion changes keep their starting values after a refusal.
  QVERIFY(window_->State().Lex2Enabled);
  QVERIFY(!window_->State().SynEdit2GutterVisible);
}

void HexToolsWindowTest::refusedFirstLineShowsTheAlertUntilTheTextChanges() {
  dialogs_.answers = {Path("out.bin")};
  Trigger("HexToBy2");  // the editor still holds its introduction
  auto* alert = Find<QFrame>("PanelAlert");
  QVERIFY(!alert->isHidden());
  QCOMPARE(Find<QLabel>("LabelPA3")->text(), QStringLiteral("Fel på första raden"));
  QCOMPARE(Find<QLabel>("LabelPA1")->text(),
           QStringLiteral("Åtgärden avbryts! Denna ruta försvinner när du skriver i Utfilrutan."));
  // The refusal comes before the output file is created, so not even an empty one is left behind.
  QVERIFY(!QFile::exists(QString::fromStdString(Path("out.bin"))));
  editor_->setFocus();
  QTest::keyClicks(editor_, "x");
  QVERIFY(alert->isHidden());
}

void HexToolsWindowTest::blockCopyAsksForTheNumberAndCopies() {
  WriteFile(folder_->path() + "/f.bin", Counting(4096));
  editor_->clear();
  dialogs_.answers = {Path("f.bin")};
  Trigger("Klippblock1");
  QVERIFY(!Find<QFrame>("PanelKlipp")->isHidden());
  // 4096 bytes / 2048 = 2 blocks.
  QCOMPARE(Find<QLabel>("LabelPK1")->text(), QStringLiteral("Filen består av 2 block."));
  QCOMPARE(Find<QLabel>("LabelPK2")->text(),
           QStringLiteral("Ange nummer på det block du vill kopiera"));
  QCOMPARE(Find<QLabel>("LabelPK3")->text(), QStringLiteral("Ett block är 2 kB=2048 bytes"));
  auto* number = Find<QLineEdit>("EditPK1");
  // Without the selection, the typed "2" would be added to whatever the box already holds.
  number->selectAll();
  QTest::keyClicks(number, "2");
  Find<QPushButton>("ButtonPK1")->click();
  QVERIFY(Find<QFrame>("PanelKlipp")->isHidden());
  const QStringList lines = editor_->toPlainText().split('\n');
  // 2048 bytes at 32 to a line give 64 lines. The last byte has offset 4095, and 4095 % 256 = 255,
  // which is FF.
  QCOMPARE(lines.size(), 64);
  // Block 2 starts at offset 2048, whose byte is 0.
  QVERIFY(lines[0].startsWith("00 01 02 "));
  QVERIFY(lines[63].endsWith("FF ."));
}

void HexToolsWindowTest::pictureShowsEditsAndSaves() {
  WriteFile(folder_->path() + "/f.bin", Counting(1000));
  window_->State().Hack1.Enabled = true;  // as a save of the text leaves it
  // Carries the changed State over to the menu item before Trigger uses it.
  window_->ShowState();
  dialogs_.answers = {Path("f.bin")};
  Trigger("Hack1");
  auto* hex = Find<QPlainTextEdit>("MemoHack1");
  QVERIFY(!Find<QFrame>("PanelHack")->isHidden());
  QVERIFY(!hex->isHidden() && !Find<QPlainTextEdit>("MemoHack2")->isHidden());
  QCOMPARE(Find<QLabel>("LabelPH2")->text(), QString::fromStdString(Path("f.bin")));
  QCOMPARE(hex->toPlainText().split('\n').size(), 25);

  auto* from = Find<QLineEdit>("EditPH1");
  auto* save = Find<QPushButton>("ButtonPH3");
  from->selectAll();
  // Rows count from 0 and hold 16 bytes, so row 24 starts at offset 24 * 16 = 384, where the byte
  // is 80. Typing the number does not yet enable saving; the button after it does.
  QTest::keyClicks(from, "24");
  QVERIFY(!save->isEnabled());
  Find<QPushButton>("ButtonPH5")->click();
  QVERIFY(save->isEnabled());
  QCOMPARE(hex->toPlainText(),
           QStringLiteral("000024  80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F"));

  hex->setPlainText("000024  41 42");
  dialogs_.answers = {Path("g.bin")};
  save->click();
  QFile saved(QString::fromStdString(Path("g.bin")));
  QVERIFY(saved.open(QIODevice::ReadOnly));
  QByteArray expected = Counting(1000);
  // The edited row replaces its 16 bytes as a whole, even though it now has two: the saved file is
  // 14 bytes shorter, 986 in all, and the bytes around the row are unchanged.
  expected.replace(384, 16, "AB");
  QCOMPARE(saved.readAll(), expected);
  QCOMPARE(window_->State().output.LastSavedFile, Path("g.bin"));

  Find<QPushButton>("ButtonPH1")->click();
  QVERIFY(Find<QFrame>("PanelHack")->isHidden() && hex->isHidden());
}

// The class is declared in a .cpp file, so the moc output has to be included after it for Q_OBJECT
// to link.
QTEST_MAIN(HexToolsWindowTest)
#include "hex_tools_test.moc"
