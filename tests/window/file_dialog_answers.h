#pragma once
// The platform's own file dialogs answered as the user answers them, for window tests that let
// the window run its real dialogs: each dialog is seen, then given a name and Enter, or Escape.

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

namespace ordvik::window_testing {

class FileDialogAnswers : public QObject {
 public:
  /// What a dialog showed when it came up.
  struct Seen {
    QString folder;
    QString fileName;
  };

  /// The names to give the dialogs in turn; a dialog beyond them is closed with Escape.
  explicit FileDialogAnswers(std::deque<QString> names) : names_(std::move(names)) {
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] { Answer(); });
    poll->start(50);
  }

  std::vector<Seen> seen;
  /// How often the dialog asked whether to replace an existing file ("Yes" each time).
  int replaceQuestions = 0;

 private:
  void Answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* question = qobject_cast<QMessageBox*>(modal);
        question != nullptr && qobject_cast<QFileDialog*>(question->parentWidget())) {
      if (question == replaced_) return;
      replaced_ = question;
      ++replaceQuestions;
      Later([button = QPointer(question->button(QMessageBox::Yes))] {
        if (button) QTest::mouseClick(button, Qt::LeftButton);
      });
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr || !dialog->isVisible() || dialog == answered_) return;
    answered_ = dialog;
    auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    seen.push_back({dialog->directory().absolutePath(), box->text()});
    if (names_.empty()) {
      Later([box = QPointer(box)] {
        if (box) QTest::keyClick(box, Qt::Key_Escape);
      });
      return;
    }
    box->setText(names_.front());  // set, so no completion list stands in the way of Enter
    names_.pop_front();
    Later([box = QPointer(box)] {
      if (box) QTest::keyClick(box, Qt::Key_Return);
    });
  }
  // The key or click may open another modal window: it runs after this tick, so the poll goes
  // on ticking inside that window's event loop.
  template <typename F>
  void Later(F&& act) {
    QTimer::singleShot(0, this, std::forward<F>(act));
  }

  std::deque<QString> names_;
  QPointer<QFileDialog> answered_;
  QPointer<QMessageBox> replaced_;
};

}  // namespace ordvik::window_testing
