#include "input/ui/onscreen_keyboard_view.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "base/editor_buffer.h"
#include "input/keyboard_opening.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi.h"

namespace ordvik {
namespace {

constexpr int kKeyWidth = 33;
// Four rows of keys and the panel's frame within its 118 pixels: keys 27 high, 29 apart. The
// keys stand 47 apart, which leaves the panel's right part room for its captions.
constexpr int kKeyHeight = 27;
constexpr int kRowPitch = 29;
constexpr int kKeyPitch = 47;
constexpr int kKeyRows = 4;
constexpr int kGap = 4;
// The input box's left edge while it is widened for a Wubi code.
constexpr int kWideInputBoxLeft = 703;

// Where key `key` (1..45) stands: four rows of 12, 11, 11 and 11 keys, each row set in from
// the one above as on a real keyboard; its letter stands just left of it.
struct KeyRow {
  int first, last, left;
};
constexpr KeyRow kRows[kKeyRows] = {{1, 12, 16}, {13, 23, 41}, {24, 34, 53}, {35, 45, 28}};

QRect KeyRect(int key) {
  for (int row = 0; row < kKeyRows; ++row) {
    const KeyRow& r = kRows[row];
    if (key >= r.first && key <= r.last) {
      return {r.left + (key - r.first) * kKeyPitch, row * kRowPitch, kKeyWidth, kKeyHeight};
    }
  }
  return {};
}

// The first pixel right of a row's last key.
int RowEnd(int row) {
  return KeyRect(kRows[row].last).right() + 1 + kGap;
}

// The width a button needs to show the longest of its captions whole.
int ButtonWidthFor(QPushButton* button, std::initializer_list<const char*> captions) {
  const QString shown = button->text();
  int width = 0;
  for (const char* caption : captions) {
    button->setText(QString::fromUtf8(caption));
    width = std::max(width, button->sizeHint().width());
  }
  button->setText(shown);
  return width;
}

// The width a one-line box needs to show `text` whole: its frame and margins, which its size
// hint holds around room for 17 "x", and the text.
int BoxWidthFor(const QLineEdit* box, const QString& text) {
  const QFontMetrics metrics(box->font());
  return box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) +
         metrics.horizontalAdvance(text);
}

// The input box's thin border is drawn by a style sheet, and a box with a style sheet paints the
// background the sheet names, not its palette's: the sheet names the colours the core gave it.
QString InputBoxStyleSheet(const Control& box) {
  return QStringLiteral("QLineEdit { border: 1px solid palette(dark); background: %1; color: %2; }")
      .arg(ToQColor(box.Color).name(), ToQColor(box.FontColor).name());
}

QString KeyName(int key) {
  return QStringLiteral("EditTBTangT%1").arg(key, 3, 10, QLatin1Char('0'));
}

}  // namespace

OnScreenKeyboardView::OnScreenKeyboardView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                           Runner run)
    : QObject(area), s_(state), editor_(editor), run_(std::move(run)) {
  setObjectName(QStringLiteral("OnScreenKeyboardView"));
  OnScreenKeyboardState& b = s_.onScreen;
  const Bounds& at = b.PanelTBTang1Bounds;
  panel_ = bindings_.BindPanel(b.PanelTBTang1,
                               MakePanel(area, "PanelTBTang1", QStringLiteral("Skärmtangentbord"),
                                         {at.Left, at.Top, at.Width, at.Height}));

  input_ = bindings_.Bind(
      b.EditTBTang,
      Make<QLineEdit>(panel_, "EditTBTang", QStringLiteral("Tangentbordsruta"), {760, 0, 17, 24}));
  input_->setFrame(false);
  ShowInputBoxColours();
  // The keys take the panel's font, as the input box does: the key font.
  for (int key = 1; key <= kPanelKeys; ++key) {
    auto* edit = bindings_.Bind(
        b.EditTBTangT[key], Make<QLineEdit>(panel_, qPrintable(KeyName(key)),
                                            QStringLiteral("Tangent %1").arg(key), KeyRect(key)));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMouseTracking(true);
    edit->installEventFilter(this);
    keys_[key] = edit;
  }
  for (size_t n = 0; n < kKeyLetters.size(); ++n) {
    const QRect key = KeyRect(static_cast<int>(n) + 2);
    auto* letter = Make<QLabel>(
        panel_, qPrintable(QStringLiteral("LabelTBTang%1").arg(n + 1)),
        QString::fromUtf8(kKeyLetters[n].data(), static_cast<qsizetype>(kKeyLetters[n].size())),
        {key.left() - 13, key.top() + 5, 12, 17});
    letter->setText(letter->accessibleName());
  }
  // The right part's controls are placed by LayOutRightPart, for the panel's font.
  heading_ = bindings_.Bind(b.LabelTBTang45,
                            Make<QLabel>(panel_, "LabelTBTang45", QStringLiteral("Rubrik")));
  waiting_ = bindings_.Bind(
      b.EditTBTangAvvakt, Make<QLineEdit>(panel_, "EditTBTangAvvakt", QStringLiteral("Avvaktar")));
  waiting_->setReadOnly(true);
  bindings_
      .Bind(b.EditTBTangT0000,
            Make<QLineEdit>(panel_, "EditTBTangT0000", QStringLiteral("Väntande tecken"),
                            {1, 2 * kRowPitch, 38, kKeyHeight}))
      ->setReadOnly(true);
  wubiBox_ = bindings_.Bind(b.EditTBTangT000,
                            Make<QLineEdit>(panel_, "EditTBTangT000", QStringLiteral("Wubiruta")));
  wubiBox_->setReadOnly(true);
  info_ = bindings_.Bind(
      b.EditTBTangT000Str2,
      Make<QLineEdit>(panel_, "EditTBTangT000Str2", QStringLiteral("Teckeninformation")));
  info_->setReadOnly(true);
  struct Button {
    const Control& control;
    const char* name;
    QPushButton*& widget;
    void (*click)(SharedState&);
  };
  for (const Button& button :
       {Button{b.ButtonTBTang1, "ButtonTBTang1", specialKeys_, ButtonTBTang1Click},
        Button{b.ButtonTBTang2, "ButtonTBTang2", close_, ButtonTBTang2Click},
        Button{b.ButtonTBTang3, "ButtonTBTang3", wubi_, ButtonTBTang3Click}}) {
    button.widget = bindings_.Bind(
        button.control,
        Make<QPushButton>(panel_, button.name, QString::fromStdString(button.control.Text)));
    button.widget->setFocusPolicy(Qt::NoFocus);
    connect(button.widget, &QPushButton::clicked, this,
            [this, click = button.click] { run_([&] { click(s_); }); });
  }
  LayOutRightPart();
  panel_->installEventFilter(this);
  panel_->hide();
}

bool OnScreenKeyboardView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == panel_) {
    if (type == QEvent::FontChange) LayOutRightPart();
    return QObject::eventFilter(watched, event);
  }
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::Leave) {
    return QObject::eventFilter(watched, event);
  }
  int key = 0;
  for (int k = 1; k <= kPanelKeys; ++k) {
    if (keys_[k] == watched) key = k;
  }
  if (key == 0) return QObject::eventFilter(watched, event);
  if (type == QEvent::MouseButtonPress) {
    run_([&] { EditTBTangTClick(s_, editor_, key); });
    return true;  // a key is no box to place a caret in
  }
  if (type == QEvent::Leave) {
    hoveredKey_ = 0;
    return false;
  }
  // The pointer's move over a key previews it once on entering, not at every pixel.
  if (key != hoveredKey_) {
    hoveredKey_ = key;
    run_([&] { EditTBTangTMouseMove(s_, key); });
  }
  return false;
}

// The right part beside the keys, from top to bottom: the heading left of the input box; the
// Wubi code box and the information box of a two-byte character; the waiting box and the Wubi
// button, each left of one of the two buttons that stand over one another at the right edge.
// Every control is as wide as the longest caption it can show in the panel's font.
void OnScreenKeyboardView::LayOutRightPart() {
  const int right = panel_->contentsRect().right();
  const int buttonWidth =
      std::max(ButtonWidthFor(specialKeys_, {"Stäng spec-teck", "Öppna spec-teck"}),
               ButtonWidthFor(close_, {"Stäng tangentb."}));
  const int buttonLeft = right - buttonWidth;
  const int buttonHeight = std::min(kKeyHeight, std::max(24, specialKeys_->sizeHint().height()));
  const int boxHeight = std::min(kKeyHeight, std::max(22, waiting_->sizeHint().height()));
  // Within row `row`, `height` high, centred on the keys of that row.
  auto inRow = [](int row, int left, int width, int height) {
    return QRect(left, row * kRowPitch + (kKeyHeight - height) / 2, width, height);
  };
  RightPart& p = rightPart_;
  // A Wubi code widens the input box leftwards to 703; the heading ends before it.
  p.heading = inRow(0, RowEnd(0), kWideInputBoxLeft - kGap - RowEnd(0),
                    std::max(18, heading_->sizeHint().height()));
  p.wubiBox = inRow(1, RowEnd(1), 60, boxHeight);
  p.info = inRow(1, p.wubiBox.right() + 1 + kGap, right - p.wubiBox.right() - kGap, boxHeight);
  p.specialKeys = inRow(2, buttonLeft, buttonWidth, buttonHeight);
  const int waitingWidth = BoxWidthFor(waiting_, QStringLiteral("Avvaktar"));
  p.waiting = inRow(2, buttonLeft - kGap - waitingWidth, waitingWidth, boxHeight);
  p.close = inRow(3, buttonLeft, buttonWidth, buttonHeight);
  const int wubiWidth = ButtonWidthFor(wubi_, {"Öppna wubi", "Stäng wubi"});
  p.wubiButton = inRow(3, buttonLeft - kGap - wubiWidth, wubiWidth, buttonHeight);

  heading_->setGeometry(p.heading);
  wubiBox_->setGeometry(p.wubiBox);
  info_->setGeometry(p.info);
  specialKeys_->setGeometry(p.specialKeys);
  waiting_->setGeometry(p.waiting);
  close_->setGeometry(p.close);
  wubi_->setGeometry(p.wubiButton);
}

void OnScreenKeyboardView::ShowInputBoxColours() {
  const QString sheet = InputBoxStyleSheet(s_.onScreen.EditTBTang);
  if (input_->styleSheet() != sheet) input_->setStyleSheet(sheet);
}

void OnScreenKeyboardView::ShowState() {
  const OnScreenKeyboardState& b = s_.onScreen;
  bindings_.Show();
  const Bounds& at = b.PanelTBTang1Bounds;
  const QRect r(at.Left, at.Top, at.Width, std::max(at.Height, 1));
  if (panel_->geometry() != r) panel_->setGeometry(r);
  // The input box widens for a Wubi code.
  const Bounds& box = b.EditTBTangBounds;
  const QRect boxRect(box.Left, box.Top, box.Width, box.Height);
  if (input_->geometry() != boxRect) input_->setGeometry(boxRect);
  ShowInputBoxColours();
  if (b.InputBoxFocusRequests != shownFocusRequests_) {
    shownFocusRequests_ = b.InputBoxFocusRequests;
    if (b.PanelTBTang1.Visible && s_.Focus == KeyTarget::KeyboardBox) input_->setFocus();
  }
}

}  // namespace ordvik
