#pragma once
// The lookup area above the editor, in three columns: the proposal boxes with the input box
// Edit1 and the headword box; the comment box SynEdit3 over the lexicon line; the output file's
// name, the notes, the buttons and the message box Edit5 at the right edge. Laid out by font
// metrics, so every caption stays whole at any font, and the right column keeps to the window's
// right edge.

#include <QWidget>
#include <vector>

#include "state/shared_state.h"
#include "ui/control_view.h"

class QBoxLayout;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace ordvik {

class AlternativesPanel;
class EditorBuffer;

/// What a click on the lexicon line runs: the opening of lexicon 1's or lexicon 2's panel, which
/// the window hands in, since choosing a lexicon reaches the keyboards above this folder.
struct LexiconLineClicks {
  void (*lexicon1)(SharedState&);
  void (*lexicon2)(SharedState&);
};

class LookupAreaView : public QWidget {
  Q_OBJECT

 public:
  LookupAreaView(QWidget* area, SharedState& state, Runner run, LexiconLineClicks clicks);

  /// The proposal boxes write into `editor` when clicked.
  void ConnectEditor(EditorBuffer& editor);
  /// Shows the controls' state; the area ends at `bottom`, where the on-screen keyboard or the
  /// editor begins, across the whole width of the window.
  void ShowState(int bottom);
  /// Fits the columns to a window area `areaWidth` wide at the fonts they show; returns the
  /// height the area needs. Where the columns side by side would be wider than `room`, the width
  /// the screen leaves the area, the folder labels and then the input box give up what they
  /// can spare, so that the window fits the screen at a large font.
  int Fit(int areaWidth, int room);
  /// The least width at which the columns stand side by side, none squeezed.
  int LeastWidth() const;
  /// The comment box, where a headword's picture takes its place.
  QPlainTextEdit* CommentBox() const { return SynEdit3; }

 private:
  QLayout* BuildLexiconLine();
  QWidget* BuildRightColumn();
  void CapRightColumnFont();

  static constexpr int kRightColumnWidth = 270;
  static constexpr int kRightColumnMinWidth = 180;
  static constexpr int kRoomLeftOfRightColumn = 670;
  // The input and headword boxes at the standard font, and what their frame adds to a text.
  static constexpr int kInputBoxWidth = 99;
  static constexpr int kInputBoxFrame = 12;
  // A lexicon's folder label shows at least this many characters of the folder, and no fewer
  // than the second number where the screen is short of room; the input box likewise holds a
  // word of the second number's characters.
  static constexpr int kFolderLabelLeastChars = 12;
  static constexpr int kFolderLabelFewestChars = 6;
  static constexpr int kInputBoxFewestChars = 6;
  // The right column's captions and messages grow with the font up to this size: beyond it the
  // column would take the room of the boxes that show the foreign text.
  static constexpr int kRightColumnLargestPointSize = 20;

  SharedState& s_;
  Runner run_;
  LexiconLineClicks clicks_;
  ControlBindings bindings_;
  AlternativesPanel* PanelAlt1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QPlainTextEdit* SynEdit3 = nullptr;
  QLineEdit* Edit5 = nullptr;  ///< the message box, whose tool tip holds the whole message
  QWidget* rightColumn_ = nullptr;
  QBoxLayout* buttons_ = nullptr;
  QPushButton* VisaLex1 = nullptr;
  QPushButton* Button2 = nullptr;
  std::vector<QWidget*> folderLabels_;
};

}  // namespace ordvik
