/*
 * Underlines misspelled words in the editor and offers corrections in its context menu. Edits,
 * scrolling and ShowState start one shared timer, whose timeout runs MarkVisibleLines; that
 * rebuilds the marks from the session's answers. AddToMenu checks the clicked line afresh instead
 * of reading the marks, and its actions either replace the word in the editor or change the
 * session through run_. Both paths use MarkedSpans to turn the session's byte positions into the
 * editor's.
 */
#include "spell/ui/spelling_view.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

namespace ordvik {
namespace {

// The misspelled words of a block as positions of its QString.
struct MarkedSpan {
  int start;
  int length;
};

// The session counts UTF-8 bytes while QString and QTextCursor count UTF-16 units, so each offset
// is found by decoding the bytes before it and taking the size. In "två hunf" the second word
// starts at byte 5, because å takes two bytes, but at position 4 of the QString.
std::vector<MarkedSpan> MarkedSpans(SpellingSession& session, const SharedState& s,
                                    const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  std::vector<MarkedSpan> spans;
  for (const Misspelling& m :
       session.MisspelledWords(s, std::string_view(utf8.constData(), utf8.size()))) {
    const int start = QString::fromUtf8(utf8.constData(), static_cast<qsizetype>(m.start)).size();
    const int length =
        QString::fromUtf8(utf8.constData() + m.start, static_cast<qsizetype>(m.length)).size();
    spans.push_back({start, length});
  }
  return spans;
}

QTextCharFormat MisspelledFormat() {
  QTextCharFormat format;
  format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  format.setUnderlineColor(Qt::red);
  return format;
}

}  // namespace

SpellingView::SpellingView(QPlainTextEdit* editor, SharedState& state, FileDialogs& dialogs,
                           Runner run)
    : QObject(editor), editor_(editor), s_(state), dialogs_(dialogs), run_(std::move(run)) {
  pending_.setSingleShot(true);
  // An interval of 0 fires once control is back in the event loop; starting a timer that is
  // already waiting restarts it, so several changes in a row give one marking.
  pending_.setInterval(0);
  connect(&pending_, &QTimer::timeout, this, &SpellingView::MarkVisibleLines);
  const auto later = [this] { pending_.start(); };
  connect(editor_, &QPlainTextEdit::textChanged, this, later);
  // Plain repaints report a dy of 0. Setting the marks causes such a repaint, so reacting to it
  // would start the marking over and over.
  connect(editor_, &QPlainTextEdit::updateRequest, this, [this](const QRect&, int dy) {
    if (dy != 0) pending_.start();  // scrolled: other lines came into sight
  });
  connect(editor_->verticalScrollBar(), &QScrollBar::valueChanged, this, later);
}

void SpellingView::ShowState() {
  const std::string dictionary = SpellingDictionary(s_);
  // Both tests are needed: another lexicon 1 can change the dictionary without raising Revision,
  // and an added or ignored word raises Revision while the dictionary stays the same.
  if (dictionary == shownDictionary_ && s_.spelling.Revision == shownRevision_) return;
  shownDictionary_ = dictionary;
  shownRevision_ = s_.spelling.Revision;
  pending_.start();
}

void SpellingView::MarkVisibleLines() {
  QList<QTextEdit::ExtraSelection> marks;
  if (!SpellingDictionary(s_).empty()) {
    const QTextCharFormat format = MisspelledFormat();
    // The lines in sight: from the one at the editor's top to the one at its lower edge.
    const QTextBlock last =
        editor_->cursorForPosition(QPoint(0, editor_->viewport()->height())).block();
    for (QTextBlock block = editor_->cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
      if (block.blockNumber() > last.blockNumber()) break;
      // Hidden or overlong blocks are passed over without ending the walk. QTextBlock::length
      // counts the block's end as well, so a text of 19999 characters has length 20000 and is
      // still checked.
      if (!block.isVisible() || block.length() > kLongestCheckedLine) continue;
      for (const MarkedSpan& span : MarkedSpans(session_, s_, block.text())) {
        QTextEdit::ExtraSelection mark;
        mark.format = format;
        mark.cursor = QTextCursor(block);
        mark.cursor.setPosition(block.position() + span.start);
        mark.cursor.setPosition(block.position() + span.start + span.length,
                                QTextCursor::KeepAnchor);
        marks.push_back(mark);
      }
    }
  }
  // This replaces the editor's whole list of extra selections, so the empty list left when
  // checking is off clears the old underlines.
  editor_->setExtraSelections(marks);
}

// Reads the marks of the latest marking; a change whose timer has not fired yet does not show
// here.
QStringList SpellingView::MarkedWords() const {
  QStringList words;
  for (const QTextEdit::ExtraSelection& mark : editor_->extraSelections()) {
    if (mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
      words << mark.cursor.selectedText();
    }
  }
  return words;
}

void SpellingView::AddToMenu(QMenu* menu, const QPoint& at) {
  // Takes out what an earlier call put in, so repeated calls do not pile up entries.
  RemoveFromMenu(menu);
  if (SpellingDictionary(s_).empty()) return;
  const QTextCursor cursor = editor_->cursorForPosition(at);
  const QTextBlock block = cursor.block();
  const int inBlock = cursor.position() - block.position();
  for (const MarkedSpan& span : MarkedSpans(session_, s_, block.text())) {
    // Both ends count as a hit: a word at 4 with length 4 answers to positions 4 to 8, so a click
    // just behind its last letter still finds it.
    if (inBlock < span.start || inBlock > span.start + span.length) continue;
    const int position = block.position() + span.start;
    const QString word = block.text().mid(span.start, span.length);
    const QByteArray utf8 = word.toUtf8();
    const std::string wordBytes(utf8.constData(), static_cast<size_t>(utf8.size()));
    // Each entry goes in before the menu's original first action, which keeps them in the order
    // they are added. For an empty menu the null pointer makes insertAction append.
    QAction* before = menu->actions().isEmpty() ? nullptr : menu->actions().first();
    const auto add = [&](const QString& text, const char* name, std::function<void()> act) {
      auto* action = new QAction(text, menu);
      action->setObjectName(QString::fromLatin1(name));
      connect(action, &QAction::triggered, this, std::move(act));
      menu->insertAction(before, action);
      menuActions_.push_back(action);
    };
    const std::vector<std::string> suggestions = session_.Suggestions(s_, wordBytes);
    for (const std::string& suggestion : suggestions) {
      const QString replacement = QString::fromUtf8(suggestion.data(), suggestion.size());
      // The closure runs after this function has returned, so it copies what it needs. The
      // position holds only while the text before the word is unchanged.
      add(replacement, "StavForslag", [this, position, length = span.length, replacement] {
        ReplaceWord(position, length, replacement);
      });
    }
    if (suggestions.empty()) {
      add(QStringLiteral("(inga förslag)"), "StavInget", [] {});
      // Relies on add having just pushed this action last.
      menuActions_.back()->setEnabled(false);
    }
    // The inner closure refers to the wordBytes held by the outer one, so it must not outlive it.
    add(QStringLiteral("Lägg till i ordlistan"), "StavLaggTill",
        [this, wordBytes] { run_([&] { session_.AddToWordList(s_, wordBytes); }); });
    add(QStringLiteral("Ignorera"), "StavIgnorera",
        [this, wordBytes] { run_([&] { session_.Ignore(s_, wordBytes); }); });
    auto* separator = menu->insertSeparator(before);
    menuActions_.push_back(separator);
    return;
  }
}

// Pass the menu that AddToMenu filled, and do so before that menu is destroyed: it owns the
// actions, and menuActions_ holds plain pointers to them.
void SpellingView::RemoveFromMenu(QMenu* menu) {
  for (QAction* action : menuActions_) {
    menu->removeAction(action);
    // Deletion waits for the event loop, so an action whose triggered signal is still being
    // handled is not destroyed under it.
    action->deleteLater();
  }
  menuActions_.clear();
}

// The replacement goes through the editor as one edit the user can undo, like typing it.
void SpellingView::ReplaceWord(int position, int length, const QString& replacement) {
  QTextCursor cursor(editor_->document());
  cursor.setPosition(position);
  cursor.setPosition(position + length, QTextCursor::KeepAnchor);
  cursor.insertText(replacement);
  // Leaves the editor's caret right after the inserted word, with nothing selected.
  editor_->setTextCursor(cursor);
}

}  // namespace ordvik
