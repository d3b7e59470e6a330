// Spelled speech in a real window with the real media player: "Auto" reads unit after unit,
// going on each time the player has marked its list played.

#include <QFrame>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "media/klangbox_settings.h"
#include "ui/control_view.h"

#include "window_fixture.h"

namespace {

using ordvik::window_testing::WriteFile;

// Checks that automatic reading runs through a whole text by itself and ends by itself. init lays
// out short silent sound files and a link to the player before the window starts, so both are in
// the program folder at start-up. The test opens the panel on the first unit, clicks Auto and then
// watches the state's work line until Timer7 stops. The sounds really are played, so the pace
// comes from the player process and its Klangbox.ini, and the wait has a limit.
QByteArray Le(quint32 v, int bytes) {
  QByteArray out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  return out;
}

// Silence of `seconds` as 8 kHz 8-bit mono PCM.
QByteArray Wav(double seconds) {
  // One byte per sample: 0.2 seconds gives n = 1600. The body is then 4 + 24 + 8 + 1600 = 1636
  // bytes, the size written after "RIFF". Unsigned 8-bit samples rest at 0x80, not at 0.
  const auto n = static_cast<quint32>(seconds * 8000);
  const QByteArray fmt =
      "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) + Le(8000, 4) + Le(8000, 4) + Le(1, 2) + Le(8, 2);
  const QByteArray body =
      "WAVE" + fmt + "data" + Le(n, 4) + QByteArray(static_cast<int>(n), '\x80');
  return "RIFF" + Le(static_cast<quint32>(body.size()), 4) + body;
}

}  // namespace

class SpelledSpeechTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void autoReadsUnitAfterUnitWithThePlayer();

 private:
  QString WorkLine() { return ordvik::ToQString(window_->State().speech.EditPSp1.Text); }
};

void SpelledSpeechTest::init() {
  OpenFolder();
  for (const char* name : {"x", "a", "b", "c", "nyrad"}) {
    WriteFile(Path(QStringLiteral("spsp/%1.wav").arg(QLatin1String(name))), Wav(0.2));
  }
  QDir().mkpath(Path("Tillb"));
  QVERIFY(QFile::link(QStringLiteral(KLANGBOX), Path("Tillb/Klangbox")));
  // The player's settings file, as a new program folder starts with it.
  QVERIFY(QFile::copy(QStringLiteral(ORDVIK_DATA_DIR "/Klangbox.ini"), Path("Klangbox.ini")));
  StartWindow();
}

void SpelledSpeechTest::autoReadsUnitAfterUnitWithThePlayer() {
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  editor->setPlainText(QStringLiteral("x ab c\n"));
  QTextCursor start = editor->textCursor();
  start.movePosition(QTextCursor::Start);
  editor->setTextCursor(start);

  Trigger("Spsp1");
  QVERIFY(!Find<QFrame>("PanelSp")->isHidden());
  QCOMPARE(Find<QLineEdit>("EditPSp1")->text(), QStringLiteral("x"));
  QVERIFY(!Find<QTimer>("Timer7")->isActive());

  QTest::mouseClick(Find<QPushButton>("ButtonPSp3"), Qt::LeftButton);  // Auto
  QVERIFY(Find<QTimer>("Timer7")->isActive());
  QStringList units{WorkLine()};
  const bool done = QTest::qWaitFor(
      [&] {
        // The unit is noted before the timer is looked at, so one that arrives just as reading
        // stops still counts. Only changes are noted: two equal units in a row would show up as
        // one.
        if (WorkLine() != units.back()) units << WorkLine();
        return !Find<QTimer>("Timer7")->isActive();
      },
      30000);
  QVERIFY2(done, qPrintable(units.join('|')));
  // "x" was current before Auto was clicked, so the list begins with the next unit. The line end
  // is a unit too: "\r" in the state, shown as ¶ in the field.
  QCOMPARE(units, (QStringList{"ab", "c", "\r"}));
  QCOMPARE(Find<QLineEdit>("EditPSp1")->text(), QStringLiteral("¶"));
  // The player marked the last list played; nothing was left waiting.
  const QByteArray ini = ordvik::window_testing::ReadFile(Path("Klangbox.ini"));
  QVERIFY2(ordvik::KlangboxListFinished(ini.toStdString()), ini.constData());
  QVERIFY(ini.contains(Path("spsp/nyrad.wav").toUtf8()));

  QTest::mouseClick(Find<QPushButton>("ButtonPSp1"), Qt::LeftButton);  // Stäng
  QVERIFY(Find<QFrame>("PanelSp")->isHidden());
}

QTEST_MAIN(SpelledSpeechTest)
#include "spelled_speech_test.moc"
