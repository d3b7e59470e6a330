#include "input/ui/onscreen_keyboard_view.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "editor/editor_buffer.h"
#include "input/keyboard_opening.h"
#include "input/onscreen_keyboard.h"

namespace ordvik {
namespace {

constexpr int kKeyWidth = 33;
// Four rows of keys and the panel's frame within its 118 pixels: keys 27 high, 29 apart.
constexpr int kKeyHeight = 27;
constexpr int kRowPitch = 29;
constexpr int kKeyPitch = 50;

// Where key `key` (1..45) stands: four rows of 12, 11, 11 and 11 keys, each row set in from
// the one above as on a real keyboard; its letter stands just left of it.
QRect KeyRect(int key) {
  struct Row {
    int first, last, left;
  };
  static constexpr Row kRows[] = {{1, 12, 16}, {13, 23, 41}, {24, 34, 53}, {35, 45, 28}};
  for (int row = 0; row < 4; ++row) {
    const Row& r = kRows[row];
    if (key >= r.first && key <= r.last) {
      return {r.left + (key - r.first) * kKeyPitch, row * kRowPitch, kKeyWidth, kKeyHeight};
    }
  }
  return {};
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
  input_->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); }"));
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
  bindings_.Bind(b.LabelTBTang45, Make<QLabel>(panel_, "LabelTBTang45", QStringLiteral("Rubrik"),
                                               {600, 3, 155, 18}));
  bindings_
      .Bind(b.EditTBTangAvvakt, Make<QLineEdit>(panel_, "EditTBTangAvvakt",
                                                QStringLiteral("Avvaktar"), {600, 30, 70, 22}))
      ->setReadOnly(true);
  bindings_
      .Bind(b.EditTBTangT0000,
            Make<QLineEdit>(panel_, "EditTBTangT0000", QStringLiteral("Väntande tecken"),
                            {1, 60, 40, kKeyHeight}))
      ->setReadOnly(true);
  bindings_
      .Bind(b.EditTBTangT000, Make<QLineEdit>(panel_, "EditTBTangT000", QStringLiteral("Wubiruta"),
                                              {600, 60, 60, 22}))
      ->setReadOnly(true);
  bindings_
      .Bind(b.EditTBTangT000Str2,
            Make<QLineEdit>(panel_, "EditTBTangT000Str2", QStringLiteral("Teckeninformation"),
                            {607, 90, 168, 24}))
      ->setReadOnly(true);
  struct Button {
    const Control& control;
    const char* name;
    QRect geometry;
    void (*click)(SharedState&);
  };
  for (const Button& button :
       {Button{b.ButtonTBTang1, "ButtonTBTang1", {675, 30, 110, 24}, ButtonTBTang1Click},
        Button{b.ButtonTBTang2, "ButtonTBTang2", {675, 58, 110, 24}, ButtonTBTang2Click},
        Button{b.ButtonTBTang3, "ButtonTBTang3", {600, 58, 72, 24}, nullptr}}) {
    auto* widget = bindings_.Bind(
        button.control,
        Make<QPushButton>(panel_, button.name, QString::fromStdString(button.control.Text),
                          button.geometry));
    widget->setFocusPolicy(Qt::NoFocus);
    if (button.click == nullptr) continue;  // Wubi input has no handler yet
    connect(widget, &QPushButton::clicked, this,
            [this, click = button.click] { run_([&] { click(s_); }); });
  }
  panel_->hide();
}

void OnScreenKeyboardView::RegisterHandlers(QHash<QString, std::function<void()>>& handlers) {
  handlers.insert("Enbytesbord1Click", [this] { Enbytesbord1Click(s_); });
  handlers.insert("Tvabytesbord1Click", [this] { Tvabytesbord1Click(s_); });
}

bool OnScreenKeyboardView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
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

void OnScreenKeyboardView::ShowState() {
  const OnScreenKeyboardState& b = s_.onScreen;
  bindings_.Show();
  const Bounds& at = b.PanelTBTang1Bounds;
  const QRect r(at.Left, at.Top, at.Width, std::max(at.Height, 1));
  if (panel_->geometry() != r) panel_->setGeometry(r);
  if (b.InputBoxFocusRequests != shownFocusRequests_) {
    shownFocusRequests_ = b.InputBoxFocusRequests;
    if (b.PanelTBTang1.Visible) input_->setFocus();
  }
}

}  // namespace ordvik
