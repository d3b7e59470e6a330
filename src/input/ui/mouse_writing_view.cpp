#include "input/ui/mouse_writing_view.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/editor_buffer.h"
#include "input/mouse_writing.h"

namespace ordvik {
namespace {

constexpr int kCellSize = 17;
constexpr int kPanelHeight = 140;

// Cell k fills its column from the top: columns 1..8 at left 24, 41, ..., 143 and columns
// 9..16 at left 235, ..., 354, with the centre gap between them.
QRect CellRect(int cell) {
  const int column = (cell - 1) / 8 + 1;
  const int row = (cell - 1) % 8;
  const int left = column <= 8 ? 24 + (column - 1) * kCellSize : 235 + (column - 9) * kCellSize;
  return {left, row * kCellSize, kCellSize, kCellSize};
}

QString CellName(int cell) {
  // Three cells carry their name with a small t, as their handlers do.
  const bool smallT = cell == 39 || cell == 62 || cell == 100;
  return QStringLiteral("%1%2")
      .arg(smallT ? QStringLiteral("EditMust") : QStringLiteral("EditMusT"))
      .arg(cell, 3, 10, QLatin1Char('0'));
}

QRect ToRect(const Bounds& b) {
  return {b.Left, b.Top, b.Width, b.Height};
}

}  // namespace

MouseWritingView::MouseWritingView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                   Runner run)
    : QObject(area), s_(state), editor_(editor), run_(std::move(run)) {
  setObjectName(QStringLiteral("MouseWritingView"));
  KeyboardState& k = s_.keys;
  MouseWritingState& m = s_.mouse;
  panel_ = bindings_.BindPanel(
      k.PanelMus, MakePanel(area, "PanelMus", QStringLiteral("Musskrift"), {350, 0, 430, 140}));

  for (int cell = 1; cell <= kGridCells; ++cell) {
    auto* edit =
        bindings_.Bind(k.EditMusT[static_cast<size_t>(cell)],
                       Make<QLineEdit>(panel_, qPrintable(CellName(cell)),
                                       QStringLiteral("Ruta %1").arg(cell), CellRect(cell)));
    edit->setFrame(false);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->setMouseTracking(true);
    edit->installEventFilter(this);
    cells_[static_cast<size_t>(cell)] = edit;
  }

  // The centre gap: the strips along both halves, the "Sh" labels above and below, the armed
  // indicator and on it the current-character box.
  stripLeft_ = bindings_.Bind(
      m.LabelMusTv, Make<QLabel>(panel_, "LabelMusTv", QStringLiteral("Mittremsa vänster"),
                                 {161, 0, 10, kPanelHeight}));
  stripRight_ = bindings_.Bind(m.LabelMusTh,
                               Make<QLabel>(panel_, "LabelMusTh", QStringLiteral("Mittremsa höger"),
                                            {224, 0, 10, kPanelHeight}));
  bindings_
      .Bind(m.EditMusT0000,
            Make<QLineEdit>(panel_, "EditMusT0000", QStringLiteral("Armerad"), {175, 25, 42, 80}))
      ->setReadOnly(true);
  sh_ = bindings_.Bind(
      k.LabelMusSh, Make<QLabel>(panel_, "LabelMusSh", QStringLiteral("Skift"), {185, 6, 22, 16}));
  sh2_ = bindings_.Bind(
      k.LabelMusSh2,
      Make<QLabel>(panel_, "LabelMusSh2", QStringLiteral("Skift nedre"), {185, 108, 22, 16}));
  current_ = bindings_.Bind(
      k.EditMusT000a, Make<QLineEdit>(panel_, "EditMusT000a", QStringLiteral("Aktuellt tecken"),
                                      {184, 40, 25, 21}));
  current_->setReadOnly(true);
  current_->setAlignment(Qt::AlignCenter);
  info_ = bindings_.Bind(k.EditMusT000Str, Make<QLineEdit>(panel_, "EditMusT000Str",
                                                           QStringLiteral("Teckeninformation"),
                                                           ToRect(k.EditMusT000StrBounds)));
  info_->setReadOnly(true);
  // The information box lies over grid cells; the pointer passes through it to them, since the
  // next code of a pair is often one of the cells it covers.
  info_->setAttribute(Qt::WA_TransparentForMouseEvents);
  bindings_
      .Bind(k.EditMusT000Str2,
            Make<QLineEdit>(panel_, "EditMusT000Str2", QStringLiteral("Teckeninformation 2"),
                            {41, 112, 121, 21}))
      ->setReadOnly(true);
  for (QLabel* label : {stripLeft_, stripRight_, sh_, sh2_}) {
    label->setAlignment(Qt::AlignCenter);
    label->installEventFilter(this);
  }

  struct Button {
    const Control& control;
    const char* name;
    int top;
    void (*click)(SharedState&);
  };
  for (const Button& button : {Button{m.ButtonMus4, "ButtonMus4", 2, ButtonMus4Click},
                               Button{m.ButtonMus3, "ButtonMus3", 26, ButtonMus3Click},
                               Button{m.ButtonMus5, "ButtonMus5", 52, ButtonMus5Click},
                               Button{m.ButtonMus1, "ButtonMus1", 112, ButtonMus1Click}}) {
    auto* widget = bindings_.Bind(
        button.control,
        Make<QPushButton>(panel_, button.name, QString::fromStdString(button.control.Text),
                          {372, button.top, 57, 25}));
    widget->setFocusPolicy(Qt::NoFocus);
    // "KlickMod" stands whole on the narrow button in the platform's proportional font.
    QFont font = QApplication::font();
    font.setPixelSize(11);
    widget->setFont(font);
    connect(widget, &QPushButton::clicked, this,
            [this, click = button.click] { run_([&] { click(s_); }); });
    if (button.click == ButtonMus1Click) close_ = widget;
    if (button.click == ButtonMus3Click) hex_ = widget;
  }
  close_->installEventFilter(this);
  hex_->installEventFilter(this);
  panel_->hide();
}

bool MouseWritingView::CellEvent(int cell, QEvent::Type type) {
  if (type == QEvent::MouseButtonPress) {
    // A press reaches the cell the pointer is over; its hover has come first.
    if (cell != hoveredCell_) {
      hoveredCell_ = cell;
      run_([&] { EditMusTMouseMove(s_, editor_, cell); });
    }
    run_([&] { EditMusTClick(s_, editor_, cell); });
    return true;  // a cell is no box to place a caret in
  }
  if (type == QEvent::Leave) {
    if (hoveredCell_ == cell) hoveredCell_ = 0;
    return false;
  }
  // One hover per cell the pointer passes, not one per pixel: in move mode each cell counts
  // once, in the order the pointer reaches them.
  if ((type == QEvent::MouseMove || type == QEvent::Enter) && cell != hoveredCell_) {
    hoveredCell_ = cell;
    run_([&] { EditMusTMouseMove(s_, editor_, cell); });
  }
  return false;
}

bool MouseWritingView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Enter) {
    if (watched == sh_ || watched == sh2_) {
      run_([&] { LabelMusShMouseEnter(s_); });
    } else if (watched == stripLeft_ || watched == stripRight_) {
      run_([&] { LabelMusTvMouseEnter(s_, editor_); });
    } else if (watched == close_ || watched == hex_) {
      run_([&] { ButtonMus1MouseMove(s_); });
    }
  }
  if (type == QEvent::MouseMove || type == QEvent::Enter || type == QEvent::Leave ||
      type == QEvent::MouseButtonPress) {
    for (int cell = 1; cell <= kGridCells; ++cell) {
      if (cells_[static_cast<size_t>(cell)] == watched) return CellEvent(cell, type);
    }
  }
  return QObject::eventFilter(watched, event);
}

void MouseWritingView::ApplyGridFont() {
  const FontChoice& f = s_.mouse.GridFont;
  QFont font(QString::fromStdString(f.name));
  if (f.pointSize > 0) font.setPointSize(f.pointSize);
  font.setBold(f.bold);
  font.setItalic(f.italic);
  for (int cell = 1; cell <= kGridCells; ++cell) cells_[static_cast<size_t>(cell)]->setFont(font);
  current_->setFont(font);
  info_->setFont(font);
}

void MouseWritingView::ShowState() {
  bindings_.Show();
  const QRect info = ToRect(s_.keys.EditMusT000StrBounds);
  if (info_->geometry() != info) info_->setGeometry(info);
  // The information box lies over the grid half that does not hold the code.
  if (!info_->isHidden()) info_->raise();
  if (s_.mouse.GridFontApplications != shownFontApplications_) {
    shownFontApplications_ = s_.mouse.GridFontApplications;
    ApplyGridFont();
  }
}

}  // namespace ordvik
