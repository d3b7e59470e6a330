// The lexicon tools in the window: menu items open their panels, typed and browsed names move
// the panel on, "Kör" runs the tool on a small lexicon, and the output box, the written files,
// the status box and the progress bar show the result.

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>

#include "app/ui/main_window.h"
#include "support/scripted_dialogs.h"
#include "window_fixture.h"

using ordvik::MainWindow;
using ordvik::window_testing::CrLf;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

namespace {}  // namespace

// Qt Test runs the private slots in the order declared, on one object, with init and cleanup
// around each. The tests drive the tools through the same widgets as a user, then compare the
// output box and the files on disk. A click on a run button returns when the tool has ended, so
// the checks after it see the final state.
class LexiconToolsWindowTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void insertionWalksThePanelAndWritesTheLexicon();
  void reversalBuildsTheTargetAndLogsEachRecord();
  void listToolsWriteIntoTheOutputBox();
  void refusalsStayInTheStatusBox();
  void theFinishedWordLeavesAndALongMessageReadsWhole();
  void listMergeWarnsThenJoinsTwoLists();
  void wordCountAndTextCheckReadLexicon1();
  void noOtherHandlerRunsInsideARun();
  void aForeignJournalIsRefusedWhenTheLexiconIsChosen();

 private:
  // Sends one key at a time, so the window's handlers for changed text run as they do for a user;
  // the panels depend on that to bring up their next row. The selection makes the new text replace
  // the old. An empty text sends no key and leaves the old content in place.
  void Type(const char* box, const QString& text) {
    auto* edit = Find<QLineEdit>(box);
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // Lines are separated by a bare "\n" here, while the lexicon files are compared with CR LF.
  QString Editor() const { return editor_->toPlainText(); }

  // Shared with the window: answers set here after UseDialogs are the ones its dialogs give.
  ordvik::testing::ScriptedDialogs dialogs_;
  // Owned by the window and looked up again by init for each new one.
  QPlainTextEdit* editor_ = nullptr;
};

// The lexicon files have to be on disk before StartWindow, since the window selects its lexicon
// while starting. The dialogs are reset last, so a test begins with no answers queued and no names
// recorded.
void LexiconToolsWindowTest::init() {
  OpenFolder();
  // Lexicon 1, which the start-up selects, for the word count and the text check.
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".apa", "monkey",
                                             ".a\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  // A headword line starts with a full stop and its translations follow on lines of their own. The
  // first record is the letter itself, and the last has three "ÿ" (C3 BF in UTF-8) after the
  // letter. The empty line after "house" is there for the word count, which reports it.
  WriteFile(Path("lex/sven/halt.lex"), CrLf({".h", "h", ".hund", "dog", ".hus", "house", "",
                                             ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  StartWindow();
  window_->UseDialogs(dialogs_);
  editor_ = Find<QPlainTextEdit>("SynEdit2");
  // Clears the recorded names as well as the answers; the insertion test compares AskedNames as a
  // whole.
  dialogs_ = {};
}

void LexiconToolsWindowTest::cleanup() {
  CloseWindow();
}

// Follows one insertion from the menu to the files: the panel shows a row when the one before it
// is filled in, the run reports through the bar and the status box, and the target folder ends up
// with letter files for words and for comments.
void LexiconToolsWindowTest::insertionWalksThePanelAndWritesTheLexicon() {
  // In the first line "/" separates the headword from two translations and the backslash starts a
  // comment. That gives ".hus", "house", "home" in halt.lex and ".hus", "neuter" in hcom.lex. The
  // second line has no comment and goes to kalt.lex.
  WriteFile(Path("list.txt"), CrLf({"hus / house / home \\ neuter", "katt / cat"}));
  Trigger("Insortering1");
  auto* panel = Find<QFrame>("PanelSam1");
  QVERIFY(!panel->isHidden());
  QCOMPARE(Find<QLabel>("LabelPSam4")->text(), QStringLiteral("Insortering i lexikon"));
  // The heading already has its text but is not shown for this tool; the list tools do show it.
  QVERIFY(Find<QLabel>("LabelPSam4")->isHidden());
  QCOMPARE(Find<QLabel>("LabelPSam1")->text(),
           QStringLiteral("Ange namn på filen med insorteringslistan"));
  QVERIFY(!Find<QCheckBox>("CheckBoxPSam3")->isHidden());
  QVERIFY(Find<QCheckBox>("CheckBoxPSam1")->isHidden());
  QVERIFY(!Find<QLineEdit>("EditPSam4")->isHidden());
  QVERIFY(Find<QLineEdit>("EditPSam3")->isHidden());
  QVERIFY(Find<QPushButton>("ButtonPSam4")->isHidden());
  QVERIFY(!window_->State().Lex2Enabled);

  // Typing the list's name brings the target row; browsing the target brings "Kör".
  Type("EditPSam1", Path("list.txt"));
  QVERIFY(!Find<QLineEdit>("EditPSam3")->isHidden());
  QCOMPARE(Find<QLabel>("LabelPSam3")->text(),
           QStringLiteral("Skriv namnet på mappen med det lexikon du vill lägga i eller Bläddra"));
  QVERIFY(Find<QPushButton>("ButtonPSam4")->isHidden());
  // The folder "ny" does not exist yet, so the target is asked for with a save dialog. The user
  // names an entry file, and the box then receives just its folder.
  dialogs_.answers = {Path("ny/aalt.lex").toStdString()};
  Find<QPushButton>("ButtonPSam3")->click();
  QCOMPARE(dialogs_.AskedNames(), std::vector<std::string>{"SaveDialog3"});
  QCOMPARE(Find<QLineEdit>("EditPSam3")->text(), Path("ny"));

  auto* bar = Find<QProgressBar>("ProgressBar1");
  // Has to be connected before the run, since the bar's moves are over when the click returns.
  QSignalSpy moved(bar, &QProgressBar::valueChanged);
  // While the tool runs the status box says so; when it ends, that it has finished.
  auto* status = Find<QLineEdit>("Edit3");
  QVERIFY(status->isHidden());
  QStringList whileRunning;
  // The status text is read from inside the bar's signal, the one moment at which the test can see
  // it during the run. "-" would mean that the box was still hidden at that move.
  connect(bar, &QProgressBar::valueChanged, this,
          [&] { whileRunning << (status->isHidden() ? QStringLiteral("-") : status->text()); });
  Find<QPushButton>("ButtonPSam4")->click();
  QVERIFY(panel->isHidden());
  QVERIFY(bar->isHidden());
  QVERIFY(!whileRunning.isEmpty());
  QCOMPARE(whileRunning.first(), QStringLiteral("Insortering pågår"));
  QVERIFY(!status->isHidden());
  QCOMPARE(status->text(), QStringLiteral("Insortering klar"));
  // The bar moved while the tool ran, not only once at its end.
  QVERIFY2(moved.size() >= 3, qPrintable(QString::number(moved.size())));
  QCOMPARE(moved.last().at(0).toInt(), 100);
  // The lexicon in "ny" is built from the list alone: "hund" from lex/sven is not in it.
  QCOMPARE(ReadFile(Path("ny/halt.lex")),
           CrLf({".h", "h", ".hus", "house", "home", ".h\xC3\xBF\xC3\xBF\xC3\xBF",
                 "Filslutsindikering"}));
  QCOMPARE(ReadFile(Path("ny/hcom.lex")),
           CrLf({".h", "h", ".hus", "neuter", ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  QVERIFY(ReadFile(Path("ny/kalt.lex")).contains(".katt\r\ncat\r\n"));
  // The insertion writes no lines; the output box lost its introduction all the same.
  QCOMPARE(Editor(), QString());
  // A finished run sets the mode back to Idle and the panel's first caption back to its default
  // text.
  QCOMPARE(window_->State().tools.Mode, ordvik::ToolMode::Idle);
  QCOMPARE(Find<QLabel>("LabelPSam1")->text(),
           QStringLiteral("Skriv in namnet på den mapp där huvudlexikonet finns eller Bläddra"));
}

// Turns lex/sven into lex/ensv: each translation becomes a headword, filed under its own first
// letter. So "hund" with "dog" from halt.lex lands in dalt.lex, and "apa" with "monkey" from
// aalt.lex in malt.lex.
void LexiconToolsWindowTest::reversalBuildsTheTargetAndLogsEachRecord() {
  Trigger("Lexomv1");
  QCOMPARE(Find<QLabel>("LabelPSam4")->text(), QStringLiteral("Omvändning av lexikon"));
  QVERIFY(Find<QLineEdit>("EditPSam4")->isHidden());
  QVERIFY(Find<QCheckBox>("CheckBoxPSam3")->isHidden());
  // Nothing runs before the run button: the status box stays away.
  auto* status = Find<QLineEdit>("Edit3");
  QVERIFY(status->isHidden());
  // Browsing the source gives the folder of the chosen entry file.
  dialogs_.answers = {Path("lex/sven/aalt.lex").toStdString()};
  Find<QPushButton>("ButtonPSam1")->click();
  QCOMPARE(Find<QLabel>("LabelPSam1")->text(),
           QStringLiteral("Öppna filen Aalt.lex i den mapp där du har huvudlexikonet"));
  QCOMPARE(Find<QLineEdit>("EditPSam1")->text(), Path("lex/sven"));
  QVERIFY(!Find<QPushButton>("ButtonPSam3")->isHidden());
  Type("EditPSam3", Path("lex/ensv"));
  QVERIFY(!Find<QPushButton>("ButtonPSam4")->isHidden());
  Find<QPushButton>("ButtonPSam4")->click();

  QCOMPARE(ReadFile(Path("lex/ensv/halt.lex")),
           CrLf({".h", "h", ".house", "hus", ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  QVERIFY(ReadFile(Path("lex/ensv/dalt.lex")).contains(".dog\r\nhund\r\n"));
  QVERIFY(ReadFile(Path("lex/ensv/malt.lex")).contains(".monkey\r\napa\r\n"));
  const QStringList log = Editor().split('\n');
  // Six blanks follow the headword whatever its length, so the slashes of the log do not line up.
  QVERIFY2(log.contains(QStringLiteral(".hus      /house")), qPrintable(Editor()));
  QVERIFY(log.contains(QStringLiteral(".hund      /dog")));
  // aalt.lex gives 3 lines (.a, .apa and its end record) and halt.lex gives 4 (.h, .hund, .hus and
  // its end record). The empty line in halt.lex adds none.
  QCOMPARE(log.size(), 7);  // every record of both files, header and end records included
  QCOMPARE(status->text(), QStringLiteral("Lexikonomvändning klar"));
  QVERIFY(!status->isHidden());
  QVERIFY(Find<QProgressBar>("ProgressBar1")->isHidden());
}

// Runs two tools that need no target folder, one after the other in the same window, so the second
// also shows that the panel is set up afresh after the first.
void LexiconToolsWindowTest::listToolsWriteIntoTheOutputBox() {
  Trigger("LexList1");
  QVERIFY(!Find<QLabel>("LabelPSam4")->isHidden());
  QCOMPARE(Find<QLabel>("LabelPSam4")->text(), QStringLiteral("Lexikon till lista"));
  QVERIFY(!Find<QCheckBox>("CheckBoxPSam1")->isHidden());
  QCOMPARE(Find<QCheckBox>("CheckBoxPSam2")->text(), QStringLiteral("Omvandling till UTF8"));
  Type("EditPSam1", Path("lex/sven"));
  // The result goes to the output box, so no target row comes up and the run button follows the
  // source at once.
  QVERIFY(Find<QLineEdit>("EditPSam3")->isHidden());
  Find<QPushButton>("ButtonPSam4")->click();
  // One line for each record, end records included; the empty line in halt.lex is skipped.
  QCOMPARE(Editor(),
           QString::fromUtf8(".a / a\n.apa / monkey\n.aÿÿÿ / Filslutsindikering\n"
                             ".h / h\n.hund / dog\n.hus / house\n.hÿÿÿ / Filslutsindikering"));
  QCOMPARE(Find<QProgressBar>("ProgressBar1")->geometry().topLeft(), QPoint(400, 16));

  // The list reversal reads with the separators of the boxes, blanks deleted.
  WriteFile(Path("list.txt"), CrLf({"hus ; house ; home", "e.g. ; t.ex."}));
  // The second tool's text is compared whole, so the first one's has to go.
  editor_->clear();
  Trigger("Listomv1");
  QCOMPARE(Find<QLabel>("LabelPSam1")->text(),
           QStringLiteral("Ange namn på filen med utgångslistan"));
  Type("EditPSam4", " ; ");
  Type("EditPSam1", Path("list.txt"));
  Find<QPushButton>("ButtonPSam4")->click();
  // A headword with two translations gives two lines. The full stops are treated differently on
  // the two sides: "e.g." loses both and becomes "eg", while "t.ex." loses just the last and
  // becomes "t.ex".
  QCOMPARE(Editor(), QStringLiteral("house / hus\nhome / hus\nt.ex / eg"));
  QCOMPARE(Find<QLineEdit>("Edit3")->text(), QStringLiteral("Listomvändning klar"));
}

// Runs tools that must refuse their input and checks that the reason is in the status box, the
// output box is empty and the mode is Idle again. The same window serves the whole table, so a
// refusal must also leave the panel usable for the next case.
void LexiconToolsWindowTest::refusalsStayInTheStatusBox() {
  // The separator " // " has two characters between its blanks, where one is allowed. " / " is
  // valid, so that case gets as far as looking for the missing list.
  struct Case {
    const char* menu;
    QString separator;
    QString list;
    QString message;
  } cases[] = {
      {"Listomv1", " // ", "list.txt",
       QStringLiteral(
           "Vid listomvändning får textskiljande tecken bara vara ett tecken plus mellanslag.")},
      {"Listomv1", " / ", "saknas.txt", QStringLiteral("Källfilen finns inte")},
      {"Insortering1", " // ", "list.txt",
       QStringLiteral(
           "Vid insortering får textskiljande tecken bara vara ett tecken plus mellanslag.")},
  };
  WriteFile(Path("list.txt"), CrLf({"hus / house"}));
  for (const Case& c : cases) {
    Trigger(c.menu);
    Type("EditPSam4", c.separator);
    Type("EditPSam1", Path(c.list));
    // Insertion needs a target before it can run; the list reversal has no such row to fill in.
    if (QString(c.menu) == "Insortering1") Type("EditPSam3", Path("mål"));
    // Emptied just before the run, so any text found afterwards would come from the tool.
    editor_->clear();
    Find<QPushButton>("ButtonPSam4")->click();
    auto* status = Find<QLineEdit>("Edit3");
    QVERIFY2(!status->isHidden(), c.menu);
    QCOMPARE(status->text(), c.message);
    QCOMPARE(Editor(), QString());
    QCOMPARE(window_->State().tools.Mode, ordvik::ToolMode::Idle);
  }
  // A refused insertion has still created the letter files, and inserted nothing.
  QCOMPARE(ReadFile(Path("mål/halt.lex")),
           CrLf({".h", "h", ".h\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  // "Avbryt" hides the panel, the status box and the bar.
  Trigger("Listomv1");
  Find<QPushButton>("ButtonPSam5")->click();
  QVERIFY(Find<QFrame>("PanelSam1")->isHidden());
  QVERIFY(Find<QLineEdit>("Edit3")->isHidden());
  QVERIFY(Find<QProgressBar>("ProgressBar1")->isHidden());
  // Cancelling hides the controls but leaves the mode that the menu item set, unlike a finished or
  // refused run, which returns to Idle.
  QCOMPARE(window_->State().tools.Mode, ordvik::ToolMode::ListReversal);
}

void LexiconToolsWindowTest::theFinishedWordLeavesAndALongMessageReadsWhole() {
  // Shortened to 50 ms before the run starts the timer, so the test need not wait out the usual
  // interval.
  window_->State().tools.TimerEdit3.Interval = 50;
  WriteFile(Path("list.txt"), CrLf({"hus / house"}));
  Trigger("Listomv1");
  Type("EditPSam1", Path("list.txt"));
  Find<QPushButton>("ButtonPSam4")->click();
  auto* status = Find<QLineEdit>("Edit3");
  QCOMPARE(status->text(), QStringLiteral("Listomvändning klar"));
  QVERIFY(!status->isHidden());
  // The timer can fire only when the event loop runs, so the checks up to here see the box before
  // it is hidden.
  auto* timer = window_->findChild<QTimer*>(QStringLiteral("TimerEdit3"));
  QVERIFY(timer && timer->isActive());
  QTRY_VERIFY_WITH_TIMEOUT(status->isHidden(), 2000);

  // A refusal stays, and a message wider than the box is read whole in its tool tip.
  Trigger("Listomv1");
  Type("EditPSam4", " // ");
  Type("EditPSam1", Path("list.txt"));
  Find<QPushButton>("ButtonPSam4")->click();
  const QString message = QStringLiteral(
      "Vid listomvändning får textskiljande tecken bara vara ett tecken plus mellanslag.");
  QCOMPARE(status->text(), message);
  // Makes sure that the message really is too wide for the box; otherwise the tool tip would not
  // be needed.
  QVERIFY(status->fontMetrics().horizontalAdvance(message) > status->width());
  QCOMPARE(status->toolTip(), message);
  // Four times the timer's interval: a timer started by the refusal would have hidden the box by
  // now.
  QTest::qWait(200);
  QVERIFY(!status->isHidden());
}

// First tries to run without file names, which brings up the warning and keeps the panel open,
// then supplies both names and runs again.
void LexiconToolsWindowTest::listMergeWarnsThenJoinsTwoLists() {
  // The third line has no partner in the second list. The result has two lines, so joining stops
  // where the shorter list ends and "x" is dropped.
  WriteFile(Path("first.txt"), CrLf({"hus", "katt", "x"}));
  WriteFile(Path("second.txt"), CrLf({"house", "cat"}));
  Trigger("SamList1");
  auto* panel = Find<QFrame>("PanelSamList");
  QVERIFY(!panel->isHidden());
  QCOMPARE(Find<QLabel>("LabelPSamList1")->text(), QStringLiteral("Sammanläggning av listor"));
  auto* warning = Find<QLabel>("LabelPSamList7");
  QVERIFY(warning->isHidden());
  Find<QPushButton>("ButtonPSamList4")->click();
  QVERIFY(!warning->isHidden());
  QCOMPARE(warning->text(), QStringLiteral("Du måste ange filnamn för två listor."));
  QVERIFY(!panel->isHidden());

  dialogs_.answers = {Path("first.txt").toStdString()};
  Find<QPushButton>("ButtonPSamList1")->click();
  // Giving a name takes the warning away, even though the second name is still missing.
  QVERIFY(warning->isHidden());
  QCOMPARE(Find<QLineEdit>("EditPSamList1")->text(), Path("first.txt"));
  Type("EditPSamList2", Path("second.txt"));
  Type("EditPSamList3", "5");
  editor_->clear();
  Find<QPushButton>("ButtonPSamList4")->click();
  QVERIFY(panel->isHidden());
  // The slashes line up: "hus" with 4 blanks and "katt" with 3 both take 7 characters.
  QCOMPARE(Editor(), QStringLiteral("hus    /house\nkatt   /cat"));
}

// Both tools read the lexicon chosen at start-up, so neither is asked for a folder; the expected
// counts follow from the two files that init writes.
void LexiconToolsWindowTest::wordCountAndTextCheckReadLexicon1() {
  editor_->clear();
  Trigger("Rknaord1");
  const QStringList counts = Editor().split('\n');
  QCOMPARE(counts.size(), 41);
  QCOMPARE(counts[0], QStringLiteral("A  Uppslagsord     3   Utord    3"));
  // The headwords are .h, .hund, .hus and the end record. The other lines are "h", "dog", "house",
  // the empty one and "Filslutsindikering", so the empty line counts among the 5 and also brings
  // the remark.
  QCOMPARE(counts[7], QStringLiteral("H  Uppslagsord     4   Utord    5  Innehåller tomrad"));
  // The sums are 3 + 4 = 7 and 3 + 5 = 8; the other letters add nothing.
  QCOMPARE(counts[40], QStringLiteral("Summa  Uppslagsord     7   Utord    8"));

  // "Hus" and "Hund" are found as "hus" and "hund". "(mat)" and "12" are not in the lexicon
  // either, yet the result leaves them out; "&#1234" is listed as it stands.
  WriteFile(Path("text.txt"), "Hus apa (mat) zebra, zebra 12 &#1234 Hund\r\n");
  Trigger("Textkontroll1");
  auto* panel = Find<QFrame>("PanelTxtKontr");
  QVERIFY(!panel->isHidden());
  QCOMPARE(Find<QLabel>("LabelTx3")->text(), QStringLiteral("InfilNamn"));
  QCOMPARE(Find<QLineEdit>("EditTx1")->text(), QStringLiteral("OrdvikTrans2Zevaziru.htm"));
  dialogs_.answers = {Path("text.txt").toStdString()};
  Find<QPushButton>("ButtonTx3")->click();
  QCOMPARE(Find<QLineEdit>("EditTx1")->text(), Path("text.txt"));
  Find<QCheckBox>("CheckBoxTx1")->click();
  Find<QPushButton>("ButtonTx2")->click();
  QVERIFY(panel->isHidden());
  // Known words (also through their lower-cased form) are not listed; "zebra" is listed once.
  QCOMPARE(Editor(), QStringLiteral("zebra\n&#1234"));
}

// A tool's run is one handler: neither a timer's tick nor a menu item chosen meanwhile runs
// inside it; both come after it.
void LexiconToolsWindowTest::noOtherHandlerRunsInsideARun() {
  QByteArray list;
  // 3000 entries make the run long enough for the bar to move at least three times and for a 1 ms
  // timer to come due meanwhile.
  for (int i = 0; i < 3000; ++i) list += "hus" + QByteArray::number(i) + " / house\r\n";
  WriteFile(Path("list.txt"), list);
  Trigger("Insortering1");
  Type("EditPSam1", Path("list.txt"));
  dialogs_.answers = {Path("ny/aalt.lex").toStdString()};
  Find<QPushButton>("ButtonPSam3")->click();

  // Timer6 ticks as often as it can.
  ordvik::TimerControl& timer = window_->State().media.Timer6;
  timer.Interval = 1;
  timer.Start();
  // Hands the interval and the started state to the QTimer behind Timer6, whose signal is counted
  // below.
  window_->ShowState();
  auto* bar = Find<QProgressBar>("ProgressBar1");
  int ticksInside = 0;
  int ticksOutside = 0;
  // The bar is visible just while a tool runs, so its visibility tells whether a tick fell inside
  // the run.
  connect(window_->findChild<QTimer*>(QStringLiteral("Timer6")), &QTimer::timeout, this,
          [&] { ++(bar->isHidden() ? ticksOutside : ticksInside); });
  // The timer has to be seen ticking first; with a dead timer, finding no ticks inside the run
  // would prove nothing.
  QTRY_VERIFY(ticksOutside > 0);
  auto* lexiconPanel = Find<QWidget>("PanelLex1");
  QVERIFY(lexiconPanel->isHidden());
  int moves = 0;
  bool panelShownInside = false;
  connect(bar, &QProgressBar::valueChanged, this, [&] {
    // Acts on the second move alone, so the menu item is chosen once, in the middle of the run.
    // The signal is delivered directly, which puts this code inside the tool's own call.
    if (++moves != 2) return;
    Trigger("Lex1Val");
    // Read at once, while the tool is still running: if the item's handler had run on the spot,
    // its panel would be showing.
    panelShownInside = !lexiconPanel->isHidden();
  });
  // Counts from zero again, so the wait at the end shows that the timer went on after the run.
  ticksOutside = 0;
  Find<QPushButton>("ButtonPSam4")->click();
  QVERIFY2(moves >= 3, qPrintable(QString::number(moves)));
  QCOMPARE(Find<QLineEdit>("Edit3")->text(), QStringLiteral("Insortering klar"));
  QCOMPARE(ticksInside, 0);
  QVERIFY(!panelShownInside);
  // No event loop runs between the click and this line, so the postponed item was handled before
  // the click returned.
  QVERIFY(!lexiconPanel->isHidden());  // chosen during the run, it ran after it
  QTRY_VERIFY(ticksOutside > 0);
}

// A lexicon folder handed over with a journal that would replace a file outside it: choosing
// the lexicon (Lexikonval, Lexikon1, OK) shows why the journal was not used, and the outside
// file stays as it was.
void LexiconToolsWindowTest::aForeignJournalIsRefusedWhenTheLexiconIsChosen() {
  const QByteArray secret = "alias ls='ls --color'\n";
  WriteFile(Path("hem/.bashrc"), secret);
  WriteFile(Path("lex/gava/aalt.lex"),
            CrLf({".a", "a", ".a\xC3\xBF\xC3\xBF\xC3\xBF", "Filslutsindikering"}));
  WriteFile(Path("lex/gava/readme.txt"), "evil");
  // The middle line names readme.txt in the lexicon folder and a target path in "hem", outside
  // that folder. Carrying it out would put "evil" in place of the outside file's text.
  const QByteArray journal =
      "ordvik-journal 1\nreadme.txt\t" + Path("hem/.bashrc").toUtf8() + "\t\nslut\n";
  WriteFile(Path("lex/gava/.ordvik-journal"), journal);
  window_->show();
  Trigger("Lex1Val");
  Type("EditPLex1", Path("lex/gava/aalt.lex"));
  QTest::mouseClick(Find<QPushButton>("ButtonPLex2"), Qt::LeftButton);
  const QStringList shown = ShownMessages();
  // Exactly one message, which has to give both the refusal and the name under which the journal
  // was put aside.
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown.front().contains(QStringLiteral("har inte använts")), qPrintable(shown.front()));
  QVERIFY2(shown.front().contains(QStringLiteral(".ordvik-journal.avvisad")),
           qPrintable(shown.front()));
  // Nothing was carried out, not even in part: the outside file keeps its bytes, readme.txt is
  // still in its folder, and the journal keeps its full content under the new name.
  QCOMPARE(ReadFile(Path("hem/.bashrc")), secret);
  QCOMPARE(ReadFile(Path("lex/gava/readme.txt")), QByteArray("evil"));
  QCOMPARE(ReadFile(Path("lex/gava/.ordvik-journal.avvisad")), journal);
}

// Starts a QApplication and runs the slots. The moc output has to come after the class, which is
// declared in this .cpp file.
QTEST_MAIN(LexiconToolsWindowTest)
#include "lexicon_tools_test.moc"
