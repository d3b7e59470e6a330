// The window on a 1280 x 800 screen at the font sizes the font panel applies, with and without the
// on-screen keyboard open: it stays on the screen whole, the editor keeps lines to write in (three
// where the screen has the room), and the lookup area's boxes stand side by side, none over
// another, each caption and placeholder whole.

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "text/font_panel.h"
#include "window_fixture.h"

// What a line edit's frame and margins take of its width.
constexpr int kLineEditFrame = 8;

enum class Keyboard { Closed, OpenedFirst, OpenedAfter };
Q_DECLARE_METATYPE(Keyboard)

class ScreenFitTest : public ordvik::window_testing::WindowTest {
  Q_OBJECT

 private slots:
  void init();
  void cleanup() { CloseWindow(); }

  void windowFitsTheScreenAtEveryFontSize_data();
  void windowFitsTheScreenAtEveryFontSize();

 private:
  QWidget* Area() { return window_->centralWidget(); }
  QRect InArea(const char* name) {
    auto* w = Find<QWidget>(name);
    return {w->mapTo(Area(), QPoint(0, 0)), w->size()};
  }
};

void ScreenFitTest::init() {
  OpenFolder();
  StartWindow();
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  // Both buttons of the right column shown, as after a lookup with comments to add.
  window_->State().VisaLex1.Visible = window_->State().Button2.Visible = true;
  window_->State().lookup.Edit5.Visible = window_->State().EditCom1.Visible = true;
  window_->ShowState();
}

void ScreenFitTest::windowFitsTheScreenAtEveryFontSize_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<Keyboard>("keyboard");
  for (const int size : {10, 16, 20, 24, 32, ordvik::kLargestFontSize}) {
    QTest::newRow(qPrintable(QString::number(size))) << size << Keyboard::Closed;
  }
  // The keyboard stands between the lookup area and the editor and takes its height from both,
  // whether it opens before the font grows or after.
  for (const int size : {10, 24, 32, ordvik::kLargestFontSize}) {
    QTest::newRow(qPrintable(QString::number(size) + QStringLiteral(" keyboard first")))
        << size << Keyboard::OpenedFirst;
    QTest::newRow(qPrintable(QString::number(size) + QStringLiteral(" keyboard after")))
        << size << Keyboard::OpenedAfter;
  }
}

void ScreenFitTest::windowFitsTheScreenAtEveryFontSize() {
  QFETCH(int, size);
  QFETCH(Keyboard, keyboard);
  const QRect screen = window_->screen()->availableGeometry();
  QCOMPARE(screen.size(), QSize(1280, 800));
  const auto openKeyboard = [this] {
    Trigger("Enbytesbord1");
    QTest::qWait(100);
    QVERIFY(Find<QWidget>("PanelTBTang1")->isVisible());
  };
  if (keyboard == Keyboard::OpenedFirst) openKeyboard();
  // As the user gives it: "Options", "Font", the size, "OK".
  Trigger("Font1");
  auto* field = Find<QLineEdit>("EditPF2");
  field->setFocus();
  field->selectAll();
  QTest::keyClicks(field, QString::number(size));
  QTest::mouseClick(Find<QPushButton>("ButtonPF2"), Qt::LeftButton);
  QTest::qWait(100);
  QCOMPARE(window_->State().PendingMessage, std::string());
  QCOMPARE(Find<QPlainTextEdit>("SynEdit2")->font().pointSize(), size);
  if (keyboard == Keyboard::OpenedAfter) openKeyboard();

  const QString where = QStringLiteral("%1 pt: window %2,%3 %4x%5")
                            .arg(size)
                            .arg(window_->x())
                            .arg(window_->y())
                            .arg(window_->width())
                            .arg(window_->height());
  QVERIFY2(screen.contains(window_->frameGeometry()), qPrintable(where));
  auto* editor = Find<QPlainTextEdit>("SynEdit2");
  QVERIFY2(Area()->rect().contains(editor->geometry()), qPrintable(where));
  // Three lines of the editor's font, or two where the keyboard leaves no room for more.
  const int lines = keyboard == Keyboard::Closed ? 3 : 2;
  QVERIFY2(editor->height() >= lines * QFontMetrics(editor->font()).height(), qPrintable(where));

  std::vector<std::pair<const char*, QRect>> boxes;
  for (const char* name : {"PanelAlt1", "Edit1", "Edit2", "SynEdit3", "Label1", "Label2", "Label13",
                           "Label14", "Label15", "VisaLex1", "Button2", "Edit5"}) {
    const QRect r = InArea(name);
    QVERIFY2(Area()->rect().contains(r), qPrintable(where + " " + name));
    QVERIFY2(r.bottom() < editor->geometry().top(), qPrintable(where + " " + name));
    for (const auto& [other, box] : boxes) {
      QVERIFY2(!box.intersects(r), qPrintable(QStringLiteral("%1: %2 %3").arg(where, name, other)));
    }
    boxes.emplace_back(name, r);
  }
  // What the boxes and buttons say is there whole.
  for (const char* name : {"VisaLex1", "Button2", "Label1", "Label13"}) {
    auto* w = Find<QWidget>(name);
    const QString text = w->property("text").toString();
    QVERIFY2(w->width() >= QFontMetrics(w->font()).horizontalAdvance(text),
             qPrintable(where + " " + name));
  }
  auto* head = Find<QLineEdit>("Edit2");
  QVERIFY2(head->width() >= QFontMetrics(head->font()).horizontalAdvance(head->placeholderText()),
           qPrintable(where));
  // A proposal of nine letters reads whole in each proposal box.
  for (const char* name : {"EditPAlt1", "EditPAlt2", "EditPAlt3"}) {
    auto* box = Find<QLineEdit>(name);
    QVERIFY2(
        box->width() >= QFontMetrics(box->font()).horizontalAdvance(QStringLiteral("automobil")) +
                            kLineEditFrame,
        qPrintable(where + " " + name));
  }
  // The input box holds a short word, the folder labels the start of their folder.
  auto* input = Find<QLineEdit>("Edit1");
  QVERIFY2(input->width() >= QFontMetrics(input->font()).horizontalAdvance(QStringLiteral("hund")),
           qPrintable(where));
  for (const char* name : {"Label2", "Label14"}) {
    auto* label = Find<QLabel>(name);
    QVERIFY2(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text().left(4)),
             qPrintable(where + " " + name));
  }
}

// A screen of 1280 x 800 for the offscreen platform, named before the application starts.
int main(int argc, char** argv) {
  QTemporaryDir config;
  const QString file = config.filePath(QStringLiteral("screen.json"));
  QFile json(file);
  if (!json.open(QIODevice::WriteOnly)) return 1;
  json.write(R"({"screens": [{"name": "skärm", "x": 0, "y": 0, "width": 1280, "height": 800,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  json.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + file).toUtf8());
  QApplication app(argc, argv);
  ScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screen_fit_test.moc"
