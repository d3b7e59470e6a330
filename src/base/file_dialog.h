#pragma once
// Choosing a file: the rules describe the dialog they need as a request, and whoever runs the
// program answers it. The window runs a real dialog; tests answer from a script.

#include <optional>
#include <string>
#include <utility>

namespace ordvik {

/// Which dialog to run and how it opens.
struct FileDialogRequest {
  enum class Kind { Open, Save };
  Kind kind = Kind::Open;
  /// The dialog's name in the program ("OpenDialog5"): several commands may run one dialog.
  std::string name;
  /// The caption; empty leaves the platform's own.
  std::string title;
  /// The folder it opens in; empty for the current folder.
  std::string startFolder;
  /// The file name it offers in that folder; empty for none.
  std::string fileName;
  /// The kinds of file it lists, as "Lexikonfiler (*.lex);;Alla filer (*)"; empty for all.
  std::string filter;
  /// A save dialog asks before it lets an existing file be chosen.
  bool confirmOverwrite = false;

  /// An open dialog by its name and caption; the other fields as above.
  static FileDialogRequest Open(std::string name, std::string title = {}) {
    FileDialogRequest request;
    request.name = std::move(name);
    request.title = std::move(title);
    return request;
  }
  /// A save dialog by its name and caption.
  static FileDialogRequest Save(std::string name, std::string title, bool confirmOverwrite) {
    FileDialogRequest request = Open(std::move(name), std::move(title));
    request.kind = Kind::Save;
    request.confirmOverwrite = confirmOverwrite;
    return request;
  }

  friend bool operator==(const FileDialogRequest&, const FileDialogRequest&) = default;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  /// Runs the dialog; the chosen file as a UTF-8 path, nothing when the user cancels.
  virtual std::optional<std::string> Choose(const FileDialogRequest& request) = 0;
};

}  // namespace ordvik
