// The mouse-writing panel in a real window: opened from the menu, written into by clicks and by
// the move-mode gesture made of real pointer events, its halves switched by passing over "Sh".

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

namespace {

using ordvik::window_testing::CrLf;
using ordvik::window_testing::RussianTeckTab;
using ordvik::window_testing::WriteFile;

}  // namespace

class MouseWritingTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void theMenuOpensTheGridAndAClickWrites();
  void moveModeWritesFromASequenceOfPointerMoves();
  void shSwitchesTheHalvesAndStangDisarmsAndCloses();

 private:
  QPlainTextEdit* Editor() { return Find<QPlainTextEdit>("SynEdit2"); }
  QLineEdit* Cell(int cell) {
    const QByteArray prefix = cell == 39 || cell == 62 || cell == 100 ? "EditMust" : "EditMusT";
    const QByteArray name = prefix + QByteArray::number(cell).rightJustified(3, '0');
    return Find<QLineEdit>(name.constData());
  }
  // The pointer moving over a widget, as the platform reports it: it enters, then moves.
  void PointerOver(QWidget* widget) {
    const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(local);
    QEnterEvent enter(local, local, global);
    QApplication::sendEvent(widget, &enter);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  void PointerLeaves(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
  }
  // The pointer passes over the cells in order, leaving each for the next.
  void Pass(std::initializer_list<int> cells) {
    for (const int cell : cells) {
      PointerOver(Cell(cell));
      PointerLeaves(Cell(cell));
    }
  }
  QColor Background(QWidget* widget) { return widget->palette().color(QPalette::Base); }
};

void MouseWritingTest::init() {
  OpenFolder();
  WriteFile(Path("lex/svru/aalt.lex"), CrLf({".a", "."}));
  WriteFile(Path("lex/svru/teck.tab"), RussianTeckTab());
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
}

void MouseWritingTest::theMenuOpensTheGridAndAClickWrites() {
  auto* panel = Find<QWidget>("PanelMus");
  QVERIFY(panel->isHidden());
  Trigger("Musskrift");
  QVERIFY(panel->isVisible());
  QCOMPARE(Editor()->toPlainText(), QString());  // the introduction goes
  QCOMPARE(Cell(1)->text(), QStringLiteral("@"));
  QCOMPARE(Cell(39)->text(), QStringLiteral("f"));
  QCOMPARE(Cell(128)->text(), QStringLiteral("ÿ"));

  PointerOver(Cell(34));
  QCOMPARE(Find<QLineEdit>("EditMusT000a")->text(), QStringLiteral("a"));
  QCOMPARE(Editor()->toPlainText(), QString());  // hovering writes nothing
  QTest::mouseClick(Cell(34), Qt::LeftButton);
  QTest::mouseClick(Cell(65), Qt::LeftButton);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("aÀ"));

  // With the Russian lexicon's teck.tab the right half writes Cyrillic.
  Trigger("Lex1Val");
  auto* file = Find<QLineEdit>("EditPLex1");
  file->setFocus();
  file->selectAll();
  QTest::keyClicks(file, Path("lex/svru/aalt.lex"));
  QTest::mouseClick(Find<QPushButton>("ButtonPLex2"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("ButtonPTab1"), Qt::LeftButton);
  QCOMPARE(Cell(97)->text(), QStringLiteral("а"));
  QTest::mouseClick(Cell(97), Qt::LeftButton);
  QVERIFY(Editor()->toPlainText().endsWith(QStringLiteral("а")));
}

void MouseWritingTest::moveModeWritesFromASequenceOfPointerMoves() {
  Trigger("Musskrift");
  auto* mode = Find<QPushButton>("ButtonMus4");
  QCOMPARE(mode->text(), QStringLiteral("MoveMod"));
  QTest::mouseClick(mode, Qt::LeftButton);
  QCOMPARE(mode->text(), QStringLiteral("KlickMod"));
  // The longest captions stand whole on the narrow buttons.
  QTest::mouseClick(Find<QPushButton>("ButtonMus3"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("ButtonMus5"), Qt::LeftButton);
  for (const char* name : {"ButtonMus1", "ButtonMus3", "ButtonMus4", "ButtonMus5"}) {
    auto* button = Find<QPushButton>(name);
    QVERIFY2(button->fontMetrics().horizontalAdvance(button->text()) + 8 <= button->width(), name);
  }
  QTest::mouseClick(Find<QPushButton>("ButtonMus3"), Qt::LeftButton);
  QTest::mouseClick(Find<QPushButton>("ButtonMus5"), Qt::LeftButton);

  // Row 3 outwards from column 8 to column 5 (z r j b): armed, the trail cyan.
  Pass({59, 51, 43, 35});
  QCOMPARE(Find<QLineEdit>("EditMusT000a")->text(), QStringLiteral("b"));
  QCOMPARE(Background(Find<QLineEdit>("EditMusT0000")), QColor(255, 255, 0));
  QCOMPARE(Background(Cell(43)), QColor(0, 255, 255));
  QCOMPARE(Editor()->toPlainText(), QString());
  // Back to column 6: the character of column 5 is written and the trail cleared.
  Pass({43});
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("b"));
  QVERIFY(Background(Cell(43)) != QColor(0, 255, 255));

  // Out again and into the left centre strip.
  Pass({59, 51});
  PointerOver(Find<QLabel>("LabelMusTv"));
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("br"));
  // A click in move mode writes nothing.
  QTest::mouseClick(Cell(34), Qt::LeftButton);
  QCOMPARE(Editor()->toPlainText(), QStringLiteral("br"));
}

void MouseWritingTest::shSwitchesTheHalvesAndStangDisarmsAndCloses() {
  Trigger("Musskrift");
  PointerOver(Find<QLabel>("LabelMusSh"));
  QCOMPARE(Cell(34)->text(), QStringLiteral("!"));
  QCOMPARE(Background(Cell(1)), QColor(128, 0, 128));
  QCOMPARE(Find<QLabel>("LabelMusSh2")->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  PointerOver(Find<QLabel>("LabelMusSh2"));
  QCOMPARE(Cell(34)->text(), QStringLiteral("a"));

  QTest::mouseClick(Find<QPushButton>("ButtonMus3"), Qt::LeftButton);
  QCOMPARE(Cell(1)->text(), QStringLiteral("40"));
  QCOMPARE(Find<QPushButton>("ButtonMus3")->text(), QStringLiteral("Tecken"));

  // Move mode: out over the right half and off it over "Stäng": nothing is written.
  QTest::mouseClick(Find<QPushButton>("ButtonMus4"), Qt::LeftButton);
  Pass({65, 81, 121});
  PointerOver(Find<QPushButton>("ButtonMus1"));
  Pass({113, 105});
  QCOMPARE(Editor()->toPlainText(), QString());
  QTest::mouseClick(Find<QPushButton>("ButtonMus1"), Qt::LeftButton);
  QVERIFY(Find<QWidget>("PanelMus")->isHidden());
}

QTEST_MAIN(MouseWritingTest)
#include "mouse_writing_test.moc"
