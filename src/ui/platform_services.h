#pragma once
// The window's answers to what the core asks of the platform: the file dialogs and starting a
// companion program.

#include <QString>

#include "base/file_dialog.h"
#include "base/process_starter.h"

class QWidget;

namespace ordvik {

/// Every file dialog the rules ask for, run as a real dialog.
class QtFileDialogs : public FileDialogs {
 public:
  explicit QtFileDialogs(QWidget* parent) : parent_(parent) {}
  std::optional<std::string> Choose(const FileDialogRequest& request) override;
  /// From now on the requests go to `answers` instead of a real dialog: tests script them.
  void AnswerWith(FileDialogs& answers) { answers_ = &answers; }

 private:
  QWidget* parent_;
  FileDialogs* answers_ = nullptr;
};

class QtProcessStarter : public ProcessStarter {
 public:
  /// Starts `program` without arguments and without waiting, in the current folder.
  bool StartDetached(const std::string& program) override;
};

}  // namespace ordvik
