#include "app/ui/keystroke_path_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <string>

#include "editor/ui/editor_view.h"
#include "input/keystroke_path.h"
#include "ui/control_view.h"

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

KeyModifiers ModifiersOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers m = event.modifiers();
  // Platforms differ in whether the Shift key's own event counts it; the rules want the state
  // after the event.
  bool shift = (m & Qt::ShiftModifier) != 0;
  if (event.key() == Qt::Key_Shift) shift = event.type() == QEvent::KeyPress;
  return {
      .Shift = shift, .Alt = (m & Qt::AltModifier) != 0, .Control = (m & Qt::ControlModifier) != 0};
}

// The rules take one character per key press.
template <typename F>
void ForEachCharacter(const QString& text, F&& press) {
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype units = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
    press(ToUtf8(text.mid(i, units)));
    i += units;
  }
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
    case Qt::Key_Home:
      return 36;
    case Qt::Key_End:
      return 35;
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

KeystrokePathView::KeystrokePathView(QWidget* window, SharedState& state, EditorView* editor,
                                     Runner run)
    : QObject(window), window_(window), s_(state), editor_(editor), run_(std::move(run)) {
  setObjectName(QStringLiteral("KeystrokePath"));
  // The form sees a key before any control of the window does.
  qApp->installEventFilter(this);
  // A character composed by the input method is typed like a key.
  connect(editor_, &EditorView::InputMethodCommit, this, [this](const QString& text) {
    run_([&] {
      ForEachCharacter(text, [&](const std::string& c) {
        KeyPress(s_, editor_->Buffer(), KeyTarget::Editor, c);
      });
    });
  });
}

KeyTarget KeystrokePathView::TargetOf(const QWidget* widget) const {
  if (widget == editor_) return KeyTarget::Editor;
  if (widget->objectName() == QLatin1String("EditFras2")) return KeyTarget::PhraseBox;
  if (widget->objectName() == QLatin1String("EditTBTang")) return KeyTarget::KeyboardBox;
  return KeyTarget::Other;
}

bool KeystrokePathView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr || widget->window() != window_) return false;
  const KeyTarget target = TargetOf(widget);
  // A key a control leaves goes on to its parents; the form sees it once, at the control.
  if (target == KeyTarget::Other && widget != window_->focusWidget()) return false;

  const auto& key = static_cast<const QKeyEvent&>(*event);
  EditorBuffer& buffer = editor_->Buffer();
  if (type == QEvent::KeyRelease) {
    run_([&] { KeyUp(s_, buffer, target, ModifiersOf(key)); });
    return false;
  }
  const QString text = TypedText(key);
  bool taken = false;
  run_([&] {
    taken = KeyDown(s_, buffer, target, VirtualKeyOf(key), ModifiersOf(key));
    if (taken) return;
    ForEachCharacter(text, [&](const std::string& c) { KeyPress(s_, buffer, target, c); });
  });
  // What the editor and the phrase box get of a typed key, the core has given them.
  return taken || (target != KeyTarget::Other && !text.isEmpty());
}

}  // namespace ordvik
