#pragma once

#include <QMainWindow>

#include "app/shared_state.h"

namespace ordvik {

/// Form1, the one window of the program. It forwards events to the core and shows the state
/// the core left.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);

 private:
  SharedState state_;
};

}  // namespace ordvik
