#pragma once
// MemoWW, the word-wrapping memo, with its rows as the line-end tools see them: a row is one
// line of a laid-out paragraph, as the memo shows it at its present width.

#include <QPlainTextEdit>

#include "editor/word_wrap.h"

namespace ordvik {

class WrappedMemoView : public QPlainTextEdit, public WrappedMemo {
  Q_OBJECT

 public:
  explicit WrappedMemoView(QWidget* parent);

  int LineCount() const override;
  std::string Line(int i) const override;
  void SetLine(int i, std::string_view text) override;
  void DeleteLine(int i) override;

 private:
  struct Row {
    int start = 0, length = 0;  ///< in the document's characters
  };
  std::vector<Row> Rows() const;
};

}  // namespace ordvik
