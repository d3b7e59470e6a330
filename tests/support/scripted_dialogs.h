#pragma once
// File dialogs answered from a script, for the core's tests and the window's alike: each
// request takes the next prepared answer and is recorded.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "base/file_dialog.h"

namespace ordvik::testing {

class ScriptedDialogs : public FileDialogs {
 public:
  /// The answers in order; nothing stands for a cancel, and so does an empty script.
  std::deque<std::optional<std::string>> answers;
  /// Every request made, in order.
  std::vector<FileDialogRequest> asked;

  std::optional<std::string> Choose(const FileDialogRequest& request) override {
    asked.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = std::move(answers.front());
    answers.pop_front();
    return answer;
  }

  /// The names of the dialogs run, in order.
  std::vector<std::string> AskedNames() const {
    std::vector<std::string> names;
    for (const FileDialogRequest& request : asked) names.push_back(request.name);
    return names;
  }
};

}  // namespace ordvik::testing
