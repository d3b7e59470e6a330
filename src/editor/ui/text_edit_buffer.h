#pragma once
// The editor widget as the keystroke rules see it. The rules count bytes of UTF-8 from 1 with
// CR LF between lines; the widget counts UTF-16 code units with one position per line break.

#include <QObject>
#include <QTextCursor>
#include <string>

#include "editor/editor_buffer.h"

class QPlainTextEdit;
class QTextCursor;

namespace ordvik {

class TextEditBuffer : public EditorBuffer {
 public:
  explicit TextEditBuffer(QPlainTextEdit* edit);
  ~TextEditBuffer() override;
  TextEditBuffer(const TextEditBuffer&) = delete;
  TextEditBuffer& operator=(const TextEditBuffer&) = delete;

  std::string Text() const override;
  int SelStart() const override;
  int SelLength() const override;
  void Select(int start, int length) override;
  /// One undoable edit; bytes outside valid UTF-8 go in as their Latin-1 characters.
  void Insert(std::string_view text) override;
  void BeginStep() override;
  void EndStep() override;
  void Delete(int start, int length) override;
  /// Goes to the document's end directly: no walk over the text that is already there.
  void AppendToLastLine(std::string_view text) override;

  /// The widget's position of a byte position. A byte inside a character or inside a line end
  /// gives the position of that character or line end; past the end gives the end.
  int ToWidgetPosition(int bytePosition) const;
  /// The byte position of a widget position.
  int ToBytePosition(int widgetPosition) const;

 private:
  // The widget changed `removed` code units from `position` into `added` ones: told to the
  // watcher in bytes, measured against the text as it was when it is still known.
  void Changed(int position, int removed, int added);

  QPlainTextEdit* edit_;
  QMetaObject::Connection watch_, caretWatch_, selectionWatch_;
  // Several rules read the whole text during one key; it is built again only after a change.
  mutable std::string text_;
  mutable bool textValid_ = false;
  // The latest typed character, to join the next one to its undo step: where the caret stood
  // after it and how many undo steps the widget had then (an edit of the widget's own between
  // them changes that).
  std::string lastTyped_;
  int lastTypedEnd_ = -1;
  int lastTypedUndoSteps_ = -1;
  int stepDepth_ = 0;
  QTextCursor stepCursor_;
};

}  // namespace ordvik
