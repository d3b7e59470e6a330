// Spelling in a real window: the lexicon's language underlines misspelled words as they are
// typed, and a right click offers the suggestions, the word list and "Ignorera".

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "spell/spell_check.h"
#include "spell/ui/spelling_view.h"
#include "window_fixture.h"

using ordvik::window_testing::CrLf;
using ordvik::window_testing::ReadFile;
using ordvik::window_testing::WriteFile;

class SpellingTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void misspelledWordsAreUnderlinedAsTheyAreTyped();
  void aSuggestionFromTheContextMenuReplacesTheWord();
  void theWordListAndIgnoreUnmarkAWord();
  void aLexiconThatNamesNoLanguageChecksNothing();

 private:
  void Type(const char* text) {
    auto* editor = Find<QPlainTextEdit>("SynEdit2");
    editor->setFocus();
    QTest::keyClicks(editor, text);
    QTest::qWait(20);  // the marking runs after the keys
  }
  QStringList Marked() { return window_->findChild<ordvik::SpellingView*>()->MarkedWords(); }
  // Right-clicks the word that starts at `index` of the text and triggers the menu's item
  // `name` (with text `text` when given) while the menu is open.
  void RightClickAndChoose(int index, const char* name, const QString& text = {});
};

void SpellingTest::init() {
  if (!ordvik::ResolveDictionary(ordvik::kSystemDictionaryFolder, "en_US")) {
    QSKIP("hunspell-en-us saknas");
  }
  OpenFolder();
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  WriteFile(Path("lex/sven/stavning.tab"), CrLf({"en_US"}));
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  Find<QPlainTextEdit>("SynEdit2")->clear();
}

void SpellingTest::misspelledWordsAreUnderlinedAsTheyAreTyped() {
  Type("I have a dgo and a huose");
  QCOMPARE(Marked(), (QStringList{"dgo", "huose"}));
  Trigger("Stavning1");  // "Stäng stavningskontroll"
  QTest::qWait(20);
  QCOMPARE(Marked(), QStringList());
  Trigger("Stavning1");
  QTest::qWait(20);
  QCOMPARE(Marked().size(), 2);
  // Another language from the menu: the English words are no Swedish ones.
  Trigger("StavSvenska1");
  QTest::qWait(20);
  QVERIFY(Marked().contains(QStringLiteral("have")));
  Trigger("StavLexikon1");
  QTest::qWait(20);
  QCOMPARE(Marked(), (QStringList{"dgo", "huose"}));
}

void SpellingTest::RightClickAndChoose(int index, const char* name, const QString& text) {
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  QTextCursor cursor(editor->document());
  cursor.setPosition(index + 1);
  const QPoint at = editor->cursorRect(cursor).center();
  bool chosen = false;
  QTimer::singleShot(50, this, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QLatin1String(name) &&
          (text.isEmpty() || action->text() == text)) {
        chosen = true;
        action->trigger();
        break;
      }
    }
    menu->close();
  });
  // The event the platform sends for a right click.
  QContextMenuEvent click(QContextMenuEvent::Mouse, at, editor->viewport()->mapToGlobal(at));
  QApplication::sendEvent(editor->viewport(), &click);
  QTRY_VERIFY(chosen);
  QTest::qWait(20);
}

void SpellingTest::aSuggestionFromTheContextMenuReplacesTheWord() {
  Type("I have a dgo.");
  RightClickAndChoose(9, "StavForslag", QStringLiteral("dog"));
  QCOMPARE(Find<QPlainTextEdit>("SynEdit2")->toPlainText(), QStringLiteral("I have a dog."));
  QCOMPARE(Marked(), QStringList());
  // The replacement is one step back for Ctrl+Z.
  Find<QPlainTextEdit>("SynEdit2")->undo();
  QCOMPARE(Find<QPlainTextEdit>("SynEdit2")->toPlainText(), QStringLiteral("I have a dgo."));
}

void SpellingTest::theWordListAndIgnoreUnmarkAWord() {
  Type("Ordvik is fun, blargh");
  QCOMPARE(Marked(), (QStringList{"Ordvik", "blargh"}));
  RightClickAndChoose(0, "StavLaggTill");
  QCOMPARE(Marked(), QStringList{"blargh"});
  QCOMPARE(ReadFile(Path("ordlista.txt")), QByteArray("Ordvik\r\n"));
  RightClickAndChoose(15, "StavIgnorera");
  QCOMPARE(Marked(), QStringList());
  QCOMPARE(ReadFile(Path("ordlista.txt")), QByteArray("Ordvik\r\n"));

  // The word list is read at the next start; an ignored word is forgotten.
  window_.reset();
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  Find<QPlainTextEdit>("SynEdit2")->clear();
  Type("Ordvik blargh");
  QCOMPARE(Marked(), QStringList{"blargh"});
}

void SpellingTest::aLexiconThatNamesNoLanguageChecksNothing() {
  QVERIFY(QFile::remove(Path("lex/sven/stavning.tab")));
  CloseWindow();
  OpenFolder();
  WriteFile(Path("lex/sven/aalt.lex"), CrLf({".a", "a", ".a\xFF\xFF\xFF", "Filslutsindikering"}));
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  Find<QPlainTextEdit>("SynEdit2")->clear();
  Type("I have a dgo");
  QCOMPARE(Marked(), QStringList());
}

QTEST_MAIN(SpellingTest)
#include "spelling_test.moc"
