#pragma once
// Fixture files for the window tests, written with Qt in a QTemporaryDir.

#include <QAction>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <initializer_list>
#include <memory>

#include "app/ui/main_window.h"

namespace ordvik::window_testing {

/// Lines joined with CR LF, as lexicon files are written. Bytes go in unchanged.
inline QByteArray CrLf(std::initializer_list<QByteArray> lines) {
  QByteArray out;
  for (const QByteArray& line : lines) out += line + "\r\n";
  return out;
}

/// A teck.tab for Cyrillic (character set 204) and the one-byte keyboard 221.
inline QByteArray RussianTeckTab() {
  QByteArray text = "Ryska\r\nKodtext\r\n";
  for (int i = 0; i < 10; ++i) text += "-\r\n";
  return text + "204\r\n-\r\n221\r\n";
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

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "<saknas>";
  return file.readAll();
}

/// A test of the main window run in a temporary program folder of its own, one per test
/// function: OpenFolder in init, files written, StartWindow; CloseWindow in cleanup.
class WindowTest : public QObject {
 protected:
  /// Makes a fresh temporary folder the current one: the program folder of the next window.
  void OpenFolder() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    oldCurrent_ = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder_->path()));
    // The recovery of unsaved text lives in the user's state folder: the test's own here.
    qputenv("XDG_STATE_HOME", (folder_->path() + "/state").toUtf8());
  }
  /// Starts the window in the folder; the files written before are there at its start-up.
  void StartWindow() { window_ = std::make_unique<MainWindow>(); }
  /// Closes the window and goes back to the folder the tests started in.
  void CloseWindow() {
    window_.reset();
    QDir::setCurrent(oldCurrent_);
    folder_.reset();
  }

  QString Path(const QString& name) const { return folder_->path() + "/" + name; }
  template <typename W>
  W* Find(const char* name) {
    return FindControl<W>(window_.get(), name);
  }
  /// Clicks a menu item, which must be there and enabled.
  void Trigger(const char* item) {
    auto* action = window_->menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    if (!action) qFatal("Menyvalet %s saknas", item);
    QVERIFY(action->isEnabled());
    action->trigger();
  }

  /// The texts of the message boxes the window shows, oldest first.
  QStringList ShownMessages() const {
    QStringList texts;
    for (const QMessageBox* box :
         window_->findChildren<QMessageBox*>(QStringLiteral("MessageBox"))) {
      if (box->isVisible()) texts << box->text();
    }
    return texts;
  }

  std::unique_ptr<QTemporaryDir> folder_;
  QString oldCurrent_;
  std::unique_ptr<MainWindow> window_;
};

}  // namespace ordvik::window_testing
