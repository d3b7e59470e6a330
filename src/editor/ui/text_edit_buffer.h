#pragma once
// The editor widget as the keystroke rules see it. The rules count bytes of UTF-8 from 1 with
// CR LF between lines; the widget counts UTF-16 code units with one position per line break.

#include <QObject>
#include <QTextCursor>
#include <string>
#include <vector>

#include "base/editor_buffer.h"

class QPlainTextEdit;
class QProgressBar;
class QString;
class QTextCursor;

namespace ordvik {

class TextEditBuffer : public EditorBuffer {
 public:
  explicit TextEditBuffer(QPlainTextEdit* edit);
  ~TextEditBuffer() override;
  TextEditBuffer(const TextEditBuffer&) = delete;
  TextEditBuffer& operator=(const TextEditBuffer&) = delete;

  std::string Text() const override;
  int Length() const override;
  std::string TextRange(int start, int length) const override;
  int LineOf(int position) const override;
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
  /// The widget takes the whole text at once as a new document, with no undo history.
  void Load(std::string_view text) override;
  /// Each block of the widget is one line.
  void ForEachLine(const std::function<void(std::string_view)>& line) const override;

  /// The widget's position of a byte position. A byte inside a character or inside a line end
  /// gives the position of that character or line end; past the end gives the end.
  int ToWidgetPosition(int bytePosition) const;
  /// The byte position of a widget position.
  int ToBytePosition(int widgetPosition) const;

 private:
  // The widget changed `removed` code units from `position` into `added` ones: the blocks it
  // touched are measured again, and the change is told to the watcher in bytes.
  void Changed(int position, int removed, int added);
  // Measures again the blocks from `position` to `added` code units after it. False when the
  // change does not fit the text as it was measured: all of it is measured afresh then. A
  // change of format only leaves `sameCharacters` true.
  bool Remeasure(int position, int added, bool& sameCharacters);
  // The rules edited inside a step, whose edits the widget tells only when it ends: the blocks
  // the edit touched are measured at once, so positions stay right during the step.
  void StepEdited(int position, int added);
  // Measures every block afresh.
  void MeasureAll() const;
  // False if the widget holds edits it has not told and the rules did not make: positions are
  // then counted over the widget's text itself.
  bool Measured() const;
  // Bytes before the block numbered `block`, its line ends counted.
  int BytesBefore(int block) const;
  // The number of the block that holds the byte `offset` bytes from the start (the bytes of a
  // line end belong to the block it ends); offsets past the end give the last block.
  int BlockOfOffset(int offset) const;
  int CountedToWidgetPosition(int bytePosition) const;
  int CountedToBytePosition(int widgetPosition) const;

  // Puts the text in as a new document; a large one goes in a piece at a time under a progress
  // bar, so the window never stands still without a word.
  void LoadInPieces(const QString& text);

  QPlainTextEdit* edit_;
  QProgressBar* loadProgress_ = nullptr;  ///< made at the first large load, owned by edit_
  QMetaObject::Connection watch_, caretWatch_, selectionWatch_;
  // Several rules read the whole text during one key; it is built again only after a change.
  mutable std::string text_;
  mutable bool textValid_ = false;
  // What each block of the widget takes in UTF-8 (its line end not counted), and a hash of its
  // characters, which tells a change of format (the same characters again) from an edit.
  struct BlockSize {
    int bytes = 0;
    size_t hash = 0;
  };
  mutable std::vector<BlockSize> blocks_;
  mutable bool unmeasured_ = false;  ///< a large change came that is not measured yet
  // bytesBefore_[i] for the blocks i below knownBefore_; an edit in a block makes the sums of
  // the blocks after it unknown until a position there is asked for.
  mutable std::vector<int> bytesBefore_;
  mutable int knownBefore_ = 0;
  mutable int bytes_ = 0;  ///< the whole text's length in bytes
  mutable int units_ = 0;  ///< the widget's count of characters, its last paragraph end included
  int stepBytes_ = -1;     ///< the text's length when the step now open began; -1 outside one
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
