#pragma once
// The window's answers to what the core asks of the platform: the open-file dialog and starting
// a companion program.

#include <QString>

#include "lexicon/lexicon_selection.h"
#include "media/companions.h"

class QWidget;

namespace ordvik {

class QtOpenFileDialog : public OpenFileDialog {
 public:
  explicit QtOpenFileDialog(QWidget* parent) : parent_(parent) {}
  bool Execute() override;
  std::string FileName() const override { return fileName_; }

 private:
  QWidget* parent_;
  std::string fileName_;  // kept after a cancel, as the dialog keeps its last name
};

class QtProcessStarter : public ProcessStarter {
 public:
  /// Starts `program` without arguments and without waiting, in the current folder.
  bool StartDetached(const std::string& program) override;
};

}  // namespace ordvik
