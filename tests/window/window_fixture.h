#pragma once
// Fixture files for the window tests, written with Qt in a QTemporaryDir.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <initializer_list>

namespace ordvik::window_testing {

/// Lines joined with CR LF, as lexicon files are written. Bytes go in unchanged.
inline QByteArray CrLf(std::initializer_list<QByteArray> lines) {
  QByteArray out;
  for (const QByteArray& line : lines) out += line + "\r\n";
  return out;
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

/// The control of that name below `root`; a missing control ends the test run.
template <typename W>
W* FindControl(QObject* root, const char* name) {
  W* widget = root->findChild<W*>(QString::fromLatin1(name));
  if (!widget) qFatal("Kontrollen %s saknas", name);
  return widget;
}

}  // namespace ordvik::window_testing
