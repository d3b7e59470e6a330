#include "editor/ui/editor_view.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace ordvik {
namespace {

// The text a key types as the rules take it: Enter is "\r"; control characters (shortcuts,
// Backspace, Tab, Escape) are no text, so the widget keeps its own handling of them.
QString TypedText(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) return QStringLiteral("\r");
  if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return {};
  const QString text = event.text();
  if (text.isEmpty() || text[0].unicode() < 0x20 || text[0].unicode() == 0x7F) return {};
  return text;
}

}  // namespace

int VirtualKeyOf(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return key;  // Qt numbers these by their ASCII codes, as the virtual keys do
  }
  switch (key) {
    case Qt::Key_Aring:
      return 221;
    case Qt::Key_Adiaeresis:
      return 222;
    case Qt::Key_Odiaeresis:
      return 192;
    case Qt::Key_Period:
      return 190;
    case Qt::Key_Comma:
      return 188;
    case Qt::Key_Minus:
      return 189;
    case Qt::Key_Plus:
      return 187;
    case Qt::Key_Space:
      return 32;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
      return 9;
    case Qt::Key_Escape:
      return 27;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_Left:
      return 37;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return 39;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    default:
      return 0;
  }
}

// The line-number margin: drawn by the editor, which knows where its lines stand.
class EditorGutter : public QWidget {
 public:
  explicit EditorGutter(EditorView* editor) : QWidget(editor), editor_(editor) {
    setObjectName(QStringLiteral("SynEdit2Gutter"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->PaintGutter(this, event->rect()); }

 private:
  EditorView* editor_;
};

EditorView::EditorView(QWidget* parent) : QPlainTextEdit(parent) {
  gutter_ = new EditorGutter(this);
  gutter_->hide();
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
    if (gutterVisible_) SetGutterVisible(true);
  });
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (!gutterVisible_) return;
    if (dy != 0) {
      gutter_->scroll(0, dy);
    } else {
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
    }
  });
}

int EditorView::GutterWidth() const {
  int digits = 1;
  for (int n = std::max(1, blockCount()); n >= 10; n /= 10) ++digits;
  return 10 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void EditorView::SetGutterVisible(bool visible) {
  gutterVisible_ = visible;
  const int width = visible ? GutterWidth() : 0;
  setViewportMargins(width, 0, 0, 0);
  const QRect inside = contentsRect();
  gutter_->setGeometry(inside.left(), inside.top(), width, inside.height());
  gutter_->setVisible(visible);
}

void EditorView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (gutterVisible_) SetGutterVisible(true);
}

void EditorView::PaintGutter(QWidget* gutter, const QRect& area) {
  QPainter painter(gutter);
  painter.fillRect(area, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= area.bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= area.top()) {
      painter.drawText(0, top, gutter->width() - 5, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

void EditorView::keyPressEvent(QKeyEvent* event) {
  emit KeyDown(VirtualKeyOf(*event), event->modifiers() & Qt::ShiftModifier);
  const QString key = TypedText(*event);
  if (key.isEmpty()) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  EmitPerCharacter(key);
  event->accept();
}

void EditorView::inputMethodEvent(QInputMethodEvent* event) {
  // A character composed by the input method is typed like a key; a composition still in
  // progress stays with the widget.
  if (event->preeditString().isEmpty() && event->replacementLength() == 0 &&
      !event->commitString().isEmpty()) {
    EmitPerCharacter(event->commitString());
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

// The rules take one character per key.
void EditorView::EmitPerCharacter(const QString& text) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    emit KeyPress(text.mid(i, units));
    i += units;
  }
}

void EditorView::keyReleaseEvent(QKeyEvent* event) {
  QPlainTextEdit::keyReleaseEvent(event);
  emit KeyUp();
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit MouseUp();
}

}  // namespace ordvik
