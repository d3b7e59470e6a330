// The window in a prepared program folder, driven the way a user drives it.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/ui/main_window.h"
#include "ui/platform_services.h"
#include "window_fixture.h"

using ordvik::MainWindow;
using ordvik::window_testing::CrLf;
using ordvik::window_testing::WriteFile;

// Drives a real MainWindow through simulated keys, clicks and menu triggers, then reads the result
// from widgets found by object name or from the window's own state. QTest runs init before a test
// slot and cleanup after it, so a test gets its own temporary program folder, lexicon files and
// window, and nothing carries over. The lexicon files written in init are the expected values'
// source: a change there moves the answers of the lookup tests. Several tests leave the window
// unshown and therefore ask isHidden(), which tells a widget's own flag, instead of isVisible().
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The order matters: the files have to exist and the folder has to be current before MainWindow
  // is constructed, because the default lexicons are already in place when the constructor is
  // done.
  void init();
  // Undoes init in reverse, and also runs when a check in init or in the test has failed.
  void cleanup();

  void startsWithStartupCaptionsAndDefaultLexicons();
  void menuBarFollowsTheCoreTable();
  void typingIntoEdit1LooksUp();
  void lettersBeyondAsciiReachTheLookup();
  void bytesOutsideUtf8ShowAsLatin1();
  void helpMemoOpensFromItsItemAndClosesOnDoubleClick();
  void clickOnLanguageChoosesThePair();
  void closingLexicon2HidesItsLabels();
  void searchingTheTextShowsLexicon2Off();
  void editorContextMenuOffersItsItems();
  void processStarterReportsAProgramThatCannotStart();

 private:
  template <typename W>
  W* Find(const char* name) {
    // The window is handed over on each call because init builds a new one for each test; a widget
    // pointer must not be kept across tests.
    return ordvik::window_testing::FindControl<W>(window_.get(), name);
  }
  // Searches all levels below the menu bar, so entries inside submenus are found as well. A
  // missing name ends the program through qFatal, which is why callers use the result without a
  // null check.
  QAction* Item(const char* name) {
    auto* action = window_->menuBar()->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) qFatal("Menyvalet %s saknas", name);
    return action;
  }
  void Type(QWidget* widget, const QString& text);

  std::unique_ptr<QTemporaryDir> folder_;
  // Holds the folder that was current before init changed it, so that cleanup can go back there.
  QString oldCurrent_;
  std::unique_ptr<MainWindow> window_;
};

void MainWindowTest::init() {
  folder_ = std::make_unique<QTemporaryDir>();
  QVERIFY(folder_->isValid());
  const QString root = folder_->path();
  // Lexicon 1: a full lexicon with its header and end records in each letter file.
  WriteFile(root + "/lex/sven/aalt.lex",
            CrLf({".a", "a", ".a\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  // The lines after a headword, up to the next one starting with a dot, are its content: .hund has
  // dog and hound, which fill two proposal boxes. The end record's UTF-8 bytes C3 BF are the
  // letter ÿ, so its headword is shown as .hÿÿÿ.
  WriteFile(root + "/lex/sven/halt.lex",
            CrLf({".h", "h", ".hund", "dog", "hound", ".hundar", "dogs",
                  ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  // 8-bit text: the letter ä is the byte 0xE4, and its file is named by the character ä.
  WriteFile(root + QString::fromUtf8("/lex/sven/äalt.lex"),
            CrLf({".\xE4", "\xE4", ".\xE4gg", "egg", ".\xE4\xFF\xFF\xFF", "Filslutsindikering"}));
  // A lone byte 0xB0 is not UTF-8 and passes the code-page conversion unchanged.
  WriteFile(root + "/lex/sven/galt.lex",
            CrLf({".g", "g", ".grad", "\xB0 Celsius", ".g\xFF\xFF\xFF", "Filslutsindikering"}));
  // Here the end record has raw 0xFF bytes, where the Swedish a and h files have UTF-8 pairs, so
  // both forms are loaded in the same run.
  WriteFile(root + "/lex/ensv/aalt.lex", CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(root + "/lex/ensv/dalt.lex",
            CrLf({".d", "d", ".dog", "hund", ".d\xFF\xFF\xFF", "Filslutsindikering"}));
  // Two heading lines come first, then one line per language pair with the file of lexicon 1
  // before that of lexicon 2. The paths use backslashes and are relative to the program folder.
  WriteFile(
      root + "/lex/lexlista.tab",
      CrLf({"Språkpar", "Lista", "Svenska-Engelska\"lex\\sven\\aalt.lex\" \"lex\\ensv\\aalt.lex\"",
            "Engelska-Svenska\"lex\\ensv\\aalt.lex\" \"lex\\sven\\aalt.lex\""}));
  oldCurrent_ = QDir::currentPath();
  // The program runs in its program folder: the current folder at start.
  QVERIFY(QDir::setCurrent(root));
  // A warning that matches this text makes the running test fail. It is set before the window is
  // built so that warnings from the constructor count too, and in init because Qt drops the
  // pattern when a test function ends.
  QTest::failOnWarning(QRegularExpression("ingen hanterare"));
  window_ = std::make_unique<MainWindow>();
}

void MainWindowTest::cleanup() {
  // The window goes first, while its folder still exists and is current. The current folder is
  // then moved away before the temporary one is deleted, so the process does not stand in a
  // removed folder.
  window_.reset();
  QDir::setCurrent(oldCurrent_);
  folder_.reset();
}

// QTest::keyClicks sends ASCII only; other letters go as key events carrying their text.
void MainWindowTest::Type(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    // The key code is 0 and the letter travels as the event's text, which is what a line edit
    // inserts. The event is delivered directly and handled before sendEvent returns, so neither
    // focus nor an event loop is needed.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

void MainWindowTest::startsWithStartupCaptionsAndDefaultLexicons() {
  QCOMPARE(window_->objectName(), QStringLiteral("Form1"));
  QCOMPARE(window_->geometry().size(), QSize(950, 500));
  QCOMPARE(window_->pos(), QPoint(50, 20));
  QCOMPARE(Find<QLineEdit>("Edit1")->text(), QStringLiteral("Inordruta"));
  QCOMPARE(Find<QLineEdit>("Edit2")->text(), QStringLiteral("Uppslagsord"));
  for (const char* box : {"EditPAlt1", "EditPAlt2", "EditPAlt3"}) {
    QCOMPARE(Find<QLineEdit>(box)->text(), QStringLiteral("Utordruta"));
  }
  QCOMPARE(Find<QLabel>("LabelPAlt1")->text(), QStringLiteral("Återgå"));
  // The window has not been shown here, so isVisible() would be false for every widget and prove
  // nothing.
  QVERIFY(Find<QLabel>("LabelPAlt1")->isHidden());
  QCOMPARE(Find<QLabel>("LabelPAlt2")->text(), QStringLiteral("Fler Alternativ"));
  QCOMPARE(Find<QLabel>("Label1")->text(), QStringLiteral("Lex1:"));
  QCOMPARE(Find<QLabel>("Label13")->text(), QStringLiteral("Lex2:"));
  QCOMPARE(Find<QLabel>("Label22")->text(), QString());
  for (const char* hidden : {"VisaLex1", "Button2", "EditCom1", "PanelLex1", "PanelLex2",
                             "PanelTab1", "PanelBrN", "MemoBruks", "MemoByToHex"}) {
    // The name is passed as the failure message, since the line alone would not tell which widget
    // of the loop failed.
    QVERIFY2(Find<QWidget>(hidden)->isHidden(), hidden);
  }

  // The default pair, chosen as a user's "OK" would: full lexicons show in black.
  const QLabel* label2 = Find<QLabel>("Label2");
  QVERIFY2(label2->text().endsWith(QStringLiteral("lex/sven")), qPrintable(label2->text()));
  // Compared with the current folder and not with folder_->path(), since the two can be spelled
  // differently when the temporary path runs through a symbolic link.
  QVERIFY(label2->text().startsWith(QDir::currentPath()));
  QCOMPARE(label2->palette().color(QPalette::WindowText), QColor(0, 0, 0));
  const QLabel* label14 = Find<QLabel>("Label14");
  QVERIFY2(label14->text().endsWith(QStringLiteral("lex/ensv")), qPrintable(label14->text()));
  QCOMPARE(label14->palette().color(QPalette::WindowText), QColor(0, 0, 0));

  const auto* editor = Find<QPlainTextEdit>("SynEdit2");
  QCOMPARE(editor->geometry(), QRect(0, 129, 950, 320));
  QVERIFY(editor->toPlainText().contains(QStringLiteral(",,hund")));
  QCOMPARE(editor->font().pixelSize(), 13);
  // Fixed pitch: a narrow and a wide letter take the same room.
  const QFontMetrics metrics(editor->font());
  QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')),
           metrics.horizontalAdvance(QLatin1Char('W')));

  // Names for the accessibility interface: description = the control's name, name = a label.
  const auto* box2 = Find<QLineEdit>("EditPAlt2");
  // Checked with the second box because its name carries a number, Utordruta 2, that its visible
  // text Utordruta lacks.
  QCOMPARE(box2->accessibleDescription(), QStringLiteral("EditPAlt2"));
  QCOMPARE(box2->accessibleName(), QStringLiteral("Utordruta 2"));
  QCOMPARE(Find<QLineEdit>("Edit1")->accessibleName(), QStringLiteral("Inordruta"));
  QCOMPARE(editor->accessibleName(), QStringLiteral("Utfilruta"));
}

void MainWindowTest::menuBarFollowsTheCoreTable() {
  // The titles are gathered in menu order, so a swapped, added or dropped menu fails the
  // comparison just as a changed text does.
  QStringList titles;
  for (QAction* action : window_->menuBar()->actions()) titles << action->text();
  QCOMPARE(titles, (QStringList{"Arkiv", "Redigera", "Lexikonval", "Options", "Lexikonhantering",
                                "Bruksanvisningar", "Musskrift", "Tangentbord", "Spelled speech",
                                "Internet", "Tecken/Stavning", "Översätt", "ByToHex"}));
  // Two spaces stand before Utfil here, while the editor's context menu has one in its similar
  // item; the texts are compared exactly.
  QCOMPARE(Item("GetANSI1")->text(), QStringLiteral("Hämta ANSI-kodad  Utfil"));
  QCOMPARE(Item("SaveCtrlS1")->text(), QStringLiteral("Spara Utfil  Ctrl-S"));
  // Only what the program can do is offered.
  QVERIFY(Item("GetANSI1")->isEnabled());
  QVERIFY(Item("SaveCtrlS1")->isEnabled());
  // The one item in this group that has to be disabled; it shows that enabling depends on the
  // item.
  QVERIFY(!Item("GetFiltrerad1")->isEnabled());
  QVERIFY(Item("Musskrift")->isEnabled());
  QVERIFY(Item("Exit1")->isEnabled());
  QVERIFY(Item("Lex1Val")->isEnabled());
  QVERIFY(Item("ByToHexbruk1")->isEnabled());

  auto* bruks = window_->menuBar()->findChild<QMenu*>(QStringLiteral("Bruksanvisningar"));
  QVERIFY(bruks);
  QStringList help;
  for (QAction* action : bruks->actions()) help << action->text();
  QCOMPARE(help, (QStringList{"Bruksanvisning", "Lexikonhantering", "Hjälpprogram", "Wubi",
                              "Internet", "Om Frasmod", "Tangentbord", "ByToHex"}));

  // Shown first so that the last check means something: an unshown window is invisible whether
  // Exit1 works or not.
  window_->show();
  Item("Exit1")->trigger();
  QVERIFY(!window_->isVisible());
}

void MainWindowTest::typingIntoEdit1LooksUp() {
  auto* edit1 = Find<QLineEdit>("Edit1");
  // The box starts with the text Inordruta. Without clearing it the typed letters would be added
  // to that and the lookup would be for another word.
  edit1->clear();
  QTest::keyClicks(edit1, "hund");
  QCOMPARE(Find<QLineEdit>("Edit2")->text(), QStringLiteral(".hund"));
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("dog"));
  QCOMPARE(Find<QLineEdit>("EditPAlt2")->text(), QStringLiteral("hound"));
  // .hund has two content lines, so boxes one and two are in use and the third is put away.
  QVERIFY(!Find<QLineEdit>("EditPAlt2")->isHidden());
  QVERIFY(Find<QLineEdit>("EditPAlt3")->isHidden());
  const QColor window = QApplication::palette().color(QPalette::Base);
  QCOMPARE(Find<QLineEdit>("Edit2")->palette().color(QPalette::Base), window);
  // A lookup in lexicon 1 colours the panel with the light caption colour.
  QCOMPARE(Find<QWidget>("PanelAlt1")->palette().color(QPalette::Window), QColor(185, 209, 234));
  // Showing the state does not disturb the typing.
  QCOMPARE(edit1->text(), QStringLiteral("hund"));
  // Four typed letters leave the cursor at 4. If showing the state rewrote the box carelessly, the
  // cursor could move and the next letters would land in the wrong place.
  QCOMPARE(edit1->cursorPosition(), 4);

  // Past the last headword: the end record, its headword in yellow.
  QTest::keyClicks(edit1, "zz");
  // The box now holds hundzz. It sorts after .hundar, as z follows a, and before .hÿÿÿ, so the
  // lookup ends at the end record.
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("Filslutsindikering"));
  QCOMPARE(Find<QLineEdit>("Edit2")->text(), QString::fromUtf8(".hÿÿÿ"));
  QCOMPARE(Find<QLineEdit>("Edit2")->palette().color(QPalette::Base), QColor(255, 255, 0));
  // The end record has a single content line, so the second box, filled by hound a moment ago, has
  // to be hidden again.
  QVERIFY(Find<QLineEdit>("EditPAlt2")->isHidden());
}

void MainWindowTest::lettersBeyondAsciiReachTheLookup() {
  auto* edit1 = Find<QLineEdit>("Edit1");
  edit1->clear();
  // The typed ä is Unicode, the file name has it in UTF-8 and the records have it as the byte
  // 0xE4; the lookup succeeds when all three are brought together.
  Type(edit1, QString::fromUtf8("ägg"));
  QCOMPARE(edit1->text(), QString::fromUtf8("ägg"));
  QCOMPARE(Find<QLineEdit>("Edit2")->text(), QString::fromUtf8(".ägg"));
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("egg"));
}

void MainWindowTest::bytesOutsideUtf8ShowAsLatin1() {
  auto* edit1 = Find<QLineEdit>("Edit1");
  edit1->clear();
  QTest::keyClicks(edit1, "grad");
  // The stored byte 0xB0 comes out as the character with the same number, U+00B0, the degree sign,
  // instead of a replacement character.
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QString::fromUtf8("° Celsius"));
}

void MainWindowTest::helpMemoOpensFromItsItemAndClosesOnDoubleClick() {
  window_->show();
  auto* memo = Find<QPlainTextEdit>("MemoLexhant");
  QVERIFY(memo->isHidden());
  Item("Lexhant1")->trigger();
  QVERIFY(!memo->isHidden());
  QVERIFY(memo->isReadOnly());
  QVERIFY(memo->toPlainText().startsWith(QStringLiteral("LEXIKONHANTERING")));
  QVERIFY(Find<QPlainTextEdit>("MemoBruks")->isHidden());
  // The double click goes to the viewport, because that is the child widget that receives the
  // mouse in a scrolling text widget.
  QTest::mouseDClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
  QVERIFY(memo->isHidden());
  // Another memo opens as often as it is asked for.
  Item("Bruks1")->trigger();
  QVERIFY(!Find<QPlainTextEdit>("MemoBruks")->isHidden());
}

void MainWindowTest::clickOnLanguageChoosesThePair() {
  window_->show();
  // The last step is about a second activation, so the first one must have happened before the
  // test goes on.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  Item("Lex1Val")->trigger();
  QVERIFY(!Find<QWidget>("PanelLex1")->isHidden());
  auto* list = Find<QListWidget>("ListBoxPLex1");
  QVERIFY(!list->isHidden());
  // The table has four lines; the two heading lines are not offered as languages, which leaves two
  // rows.
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(1)->text(), QStringLiteral("Engelska-Svenska"));

  // The row's rectangle is in viewport coordinates, so the click is sent there. Row 1 is
  // Engelska-Svenska, which swaps the folders shown in Label2 and Label14.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                    list->visualItemRect(list->item(1)).center());
  QVERIFY(Find<QWidget>("PanelLex1")->isHidden());
  QVERIFY(Find<QLabel>("Label2")->text().endsWith(QStringLiteral("lex/ensv")));
  QVERIFY(Find<QLabel>("Label14")->text().endsWith(QStringLiteral("lex/sven")));

  // Lexicon 1 is now English-Swedish.
  auto* edit1 = Find<QLineEdit>("Edit1");
  edit1->clear();
  QTest::keyClicks(edit1, "dog");
  // dog is a headword in lex/ensv and not in lex/sven, so this answer shows that the lookup itself
  // has changed lexicon and not just the labels.
  QCOMPARE(Find<QLineEdit>("EditPAlt1")->text(), QStringLiteral("hund"));

  // A second activation does not read the language list again.
  window_->State().ListBoxPLex1.Items.clear();
  // The emptied list in the state serves as a mark: had this activation read the file again, the
  // two rows would be back.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(window_.get(), &activate);
  QCOMPARE(list->count(), 0);
}

void MainWindowTest::closingLexicon2HidesItsLabels() {
  window_->show();
  // The same action closes and reopens lexicon 2, and its caption names what the next trigger will
  // do.
  QAction* off = Item("Lex2off");
  QCOMPARE(off->text(), QStringLiteral("Stäng Lexikon2"));
  off->trigger();
  QVERIFY(Find<QLabel>("Label13")->isHidden());
  QVERIFY(Find<QLabel>("Label14")->isHidden());
  QVERIFY(!window_->State().Lex2Enabled);
  QVERIFY(off->text() != QStringLiteral("Stäng Lexikon2"));
  off->trigger();
  QVERIFY(!Find<QLabel>("Label13")->isHidden());
  QVERIFY(!Find<QLabel>("Label14")->isHidden());
  QCOMPARE(off->text(), QStringLiteral("Stäng Lexikon2"));
}

// The search switches lexicon 2 off and leaves it off: the lexicon line and the menu say so.
void MainWindowTest::searchingTheTextShowsLexicon2Off() {
  window_->show();
  QVERIFY(window_->State().Lex2Enabled);
  // Lexicon 2 is on beforehand, as checked above, so the change below comes from this trigger.
  Item("Find2")->trigger();
  QVERIFY(!window_->State().Lex2Enabled);
  QVERIFY(Find<QLabel>("Label13")->isHidden());
  QVERIFY(Find<QLabel>("Label14")->isHidden());
  QCOMPARE(Item("Lex2off")->text(), QStringLiteral("Öppna Lexikon2"));
}

void MainWindowTest::editorContextMenuOffersItsItems() {
  // The menu is looked up as a child of the editor and read without being opened, since a popup
  // would wait for input.
  auto* menu = Find<QPlainTextEdit>("SynEdit2")->findChild<QMenu*>(QStringLiteral("PopupMenu1"));
  QVERIFY(menu);
  QStringList items;
  for (QAction* action : menu->actions()) {
    items << action->text();
    QVERIFY(action->isEnabled());
  }
  QCOMPARE(items,
           (QStringList{"Hämta ANSI-kodad Utfil", "Hämta UTF8-kodad Utfil",
                        "Spara UTF8-kodad Utfil som", "Spara ANSI-kodad Utfil som", "Rensa",
                        "Ångra", "Gör om", "Klipp ut", "Kopiera", "Klistra in", "Markera allt"}));
}

void MainWindowTest::processStarterReportsAProgramThatCannotStart() {
  ordvik::QtProcessStarter starter;
  // The temporary folder has no Tillb folder, so the start must fail and be reported as false.
  // /bin/true then shows that a program that exists gives true.
  QVERIFY(!starter.StartDetached((folder_->path() + "/Tillb/Klangbox").toStdString()));
  QVERIFY(starter.StartDetached("/bin/true"));
}

// Supplies main with a QApplication, which widgets need, and runs the private slots of the class.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
