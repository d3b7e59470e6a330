// A whole text loaded into the editor widget, as opening a file does, and its lines read back
// for a save: the same text as an edit would give, a new document without undo, and a large
// text put in a piece at a time under a progress bar.

#include <QApplication>
#include <QProgressBar>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "editor/ui/editor_view.h"
#include "text/output_file.h"

using ordvik::EditorBuffer;
using ordvik::EditorView;

class EditorLoadTest : public QObject {
  Q_OBJECT

 private slots:
  void loadGivesTheTextAnEditGives();
  void loadedTextIsANewDocument();
  void largeTextGoesInWholeUnderAProgressBar();
  void linesOfTheWidgetAreTheLinesOfItsText();
};

namespace {

std::vector<std::string> LinesOf(const EditorBuffer& editor) {
  std::vector<std::string> lines;
  editor.ForEachLine([&](std::string_view line) { lines.emplace_back(line); });
  return lines;
}

// Swedish and Russian words in lines of varying length with CR LF between them, `size` bytes or
// a little more.
std::string LongText(size_t size) {
  std::string text;
  for (int n = 0; text.size() < size; ++n) {
    if (n > 0) text += "\r\n";
    for (int w = 0; w < 1 + n % 23; ++w) text += n % 3 == 0 ? "слово " : "ord på svenska ";
    text += std::to_string(n);
  }
  return text;
}

}  // namespace

// What a file's text becomes in the editor: a load and an insertion into an empty editor agree
// on every kind of line end and on bytes outside UTF-8, which go in as Latin-1 characters.
void EditorLoadTest::loadGivesTheTextAnEditGives() {
  const std::string cases[] = {
      "",
      "en rad",
      "a\r\nb\r\nc",
      "slut med radslut\r\n",
      "\r\n\r\n",
      "bara LF\noch CR\rblandat\r\n",
      "åäö и ё \xF0\x9F\x98\x80",
      "8-bitars \xE4\xE5\xF6 och \xC3 ensam",
  };
  for (const std::string& text : cases) {
    EditorView loaded(nullptr);
    loaded.Buffer().Insert("det som fanns förut\r\nrad 2");
    loaded.Buffer().Load(text);
    EditorView inserted(nullptr);
    inserted.Buffer().Insert(text);
    QCOMPARE(loaded.Buffer().Text(), inserted.Buffer().Text());
    QCOMPARE(loaded.document()->blockCount(), inserted.document()->blockCount());
    QCOMPARE(loaded.Buffer().SelStart(), 1);
    QCOMPARE(loaded.Buffer().SelLength(), 0);
  }
}

// Nothing of the text that was there comes back with an undo; what is typed afterwards does.
void EditorLoadTest::loadedTextIsANewDocument() {
  EditorView editor(nullptr);
  editor.Buffer().Insert("gammal text");
  QVERIFY(editor.document()->isUndoAvailable());
  editor.Buffer().Load("ny text");
  QVERIFY(!editor.document()->isUndoAvailable());
  editor.undo();
  QCOMPARE(editor.Buffer().Text(), std::string("ny text"));
  editor.Buffer().Insert("x");
  QCOMPARE(editor.Buffer().Text(), std::string("xny text"));
  editor.undo();
  QCOMPARE(editor.Buffer().Text(), std::string("ny text"));
}

// Over four million characters go in as pieces cut after line feeds: the text arrives whole,
// no CR LF is cut in two, the watchers hear of it as of one text, the progress bar is gone
// afterwards, and the scroll bar put up for the long text goes again once the lines fit.
void EditorLoadTest::largeTextGoesInWholeUnderAProgressBar() {
  EditorView editor(nullptr);
  editor.resize(600, 400);
  editor.show();
  QVERIFY(QTest::qWaitForWindowExposed(&editor));
  const std::string text = LongText(size_t{6} << 20);
  editor.Buffer().Insert("förut");
  // Those who watch the widget hear of the text in one or two changes, not one per piece (the
  // wrap box copies the whole text at each), and of its final count of lines.
  int changes = 0, lastCount = 0;
  connect(&editor, &QPlainTextEdit::textChanged, this, [&] { ++changes; });
  connect(&editor, &QPlainTextEdit::blockCountChanged, this, [&](int n) { lastCount = n; });
  editor.Buffer().Load(text);
  QVERIFY2(changes >= 1 && changes <= 2, qPrintable(QString::number(changes)));
  QCOMPARE(lastCount, editor.document()->blockCount());
  QVERIFY(editor.Buffer().Text() == text);
  QCOMPARE(editor.document()->blockCount(),
           static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1);
  QVERIFY(!editor.document()->isUndoAvailable());
  auto* progress = editor.findChild<QProgressBar*>(QStringLiteral("SynEdit2Progress"));
  QVERIFY(progress != nullptr);
  QCOMPARE(progress->value(), 100);
  QVERIFY(progress->isHidden());
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(editor.verticalScrollBar()->isVisible());
  QCOMPARE(editor.textCursor().position(), 0);

  editor.Buffer().Load("kort");
  QCOMPARE(editor.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  QTRY_VERIFY(!editor.verticalScrollBar()->isVisible());
}

// The lines a save writes are the lines of the editor's text, as the text itself splits.
void EditorLoadTest::linesOfTheWidgetAreTheLinesOfItsText() {
  const std::string cases[] = {"", "a", "a\r\nb", "a\r\n", "\r\n", "x\r\n\r\ny", "å\r\nб\r\n"};
  for (const std::string& text : cases) {
    EditorView editor(nullptr);
    editor.Buffer().Load(text);
    const std::string shown = editor.Buffer().Text();
    std::vector<std::string> expected;
    for (std::string_view line : ordvik::EditorLines(shown)) expected.emplace_back(line);
    QVERIFY2(LinesOf(editor.Buffer()) == expected, text.c_str());
  }
}

QTEST_MAIN(EditorLoadTest)
#include "editor_load_test.moc"
