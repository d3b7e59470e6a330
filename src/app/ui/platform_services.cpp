#include "app/ui/platform_services.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>

namespace ordvik {

bool QtOpenFileDialog::Execute() {
  const QString picked = QFileDialog::getOpenFileName(parent_, QStringLiteral("Öppna"));
  if (picked.isEmpty()) return false;
  fileName_ = QDir::toNativeSeparators(picked).toStdString();
  return true;
}

bool QtProcessStarter::StartDetached(const std::string& program) {
  return QProcess::startDetached(QString::fromStdString(program), {});
}

}  // namespace ordvik
