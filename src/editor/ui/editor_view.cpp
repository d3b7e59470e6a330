#include "editor/ui/editor_view.h"

#include <algorithm>

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace ordvik {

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
  // A line is one row, however long: wrapping is the wrap box's work ("Öppna WordWrap"), so
  // Home, End and their selections reach the ends of the line itself.
  setLineWrapMode(QPlainTextEdit::NoWrap);
  gutter_ = new EditorGutter(this);
  gutter_->hide();
  connect(this, &QPlainTextEdit::blockCountChanged, this, [this] {
    if (gutterVisible_) SetGutterVisible(true);
    // The bar a loaded text put up before it went in (TextEditBuffer::Load) comes and goes with
    // the lines again once they all fit.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn &&
        blockCount() * std::max(fontMetrics().lineSpacing(), 1) < viewport()->height()) {
      setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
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

// Counts digits by dividing by ten: 1234 gives 4. At least three are reserved, so the text does
// not shift sideways at 10 or 100 lines.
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

// Walks down from the first visible block. Margin and viewport share the same top edge, so the
// block's viewport coordinates serve here unchanged.
void EditorView::PaintGutter(QWidget* gutter, const QRect& area) {
  QPainter painter(gutter);
  painter.fillRect(area, palette().color(QPalette::Window));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  QTextBlock block = firstVisibleBlock();
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= area.bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    // A block above the area is not drawn, but its height still counts towards the next one's top.
    // A wrapped block gets one number, at its first row.
    if (block.isVisible() && top + height >= area.top()) {
      painter.drawText(0, top, gutter->width() - 5, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    }
    top += height;
    block = block.next();
  }
}

// A commit that also replaces existing text goes to the widget, because the signal carries just
// the new text.
void EditorView::inputMethodEvent(QInputMethodEvent* event) {
  // A character composed by the input method is typed like a key; a composition still in
  // progress stays with the widget.
  if (event->preeditString().isEmpty() && event->replacementLength() == 0 &&
      !event->commitString().isEmpty()) {
    emit InputMethodCommit(event->commitString());
    event->accept();
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

// Redo answers Ctrl+Y as well as the desktop's own Ctrl+Shift+Z.
void EditorView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier) {
    redo();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// The widget goes first, so that receivers of MouseUp read the finished selection.
void EditorView::mouseReleaseEvent(QMouseEvent* event) {
  QPlainTextEdit::mouseReleaseEvent(event);
  emit MouseUp();
}

}  // namespace ordvik
