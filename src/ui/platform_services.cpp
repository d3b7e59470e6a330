/*
 * Turns a core request into a Qt file dialog and the user's pick back into UTF-8 bytes, and starts
 * programs through QProcess.
 */
#include "ui/platform_services.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>

#include "ui/control_view.h"

namespace ordvik {

std::optional<std::string> QtFileDialogs::Choose(const FileDialogRequest& request) {
  if (answers_) return answers_->Choose(request);
  const QString title = ToQString(request.title);
  const QString folder = ToQString(request.startFolder);
  const QString file = ToQString(request.fileName);
  // The toolkit takes the start folder and the offered name as one path.
  const QString start = folder.isEmpty() ? file
                        : file.isEmpty() ? folder
                                         : QDir(folder).filePath(file);
  const QString filter = ToQString(request.filter);
  QString picked;
  if (request.kind == FileDialogRequest::Kind::Open) {
    picked = QFileDialog::getOpenFileName(parent_, title, start, filter);
  } else {
    // Only the save branch reads confirmOverwrite; when it is false the dialog returns an existing
    // file's name without asking.
    const QFileDialog::Options options =
        request.confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    picked = QFileDialog::getSaveFileName(parent_, title, start, filter, nullptr, options);
  }
  // A cancelled dialog gives an empty string, which the caller receives as nullopt.
  if (picked.isEmpty()) return std::nullopt;
  return ToUtf8(QDir::toNativeSeparators(picked));
}

bool QtProcessStarter::StartDetached(const std::string& program) {
  // The result tells whether the program started, not how it ended.
  return QProcess::startDetached(QString::fromStdString(program), {});
}

}  // namespace ordvik
