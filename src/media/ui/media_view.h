#pragma once
// The window's side of a word's media: the picture panel with its image and two timers, the web
// list box, and the comment box giving way to the picture.

#include <QLabel>
#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include "state/shared_state.h"
#include "ui/control_view.h"

class QFrame;
class QListWidget;
class QTimer;

namespace ordvik {

/// The image of the picture panel: it reports clicks and double clicks.
class PictureLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 signals:
  void Clicked();
  void DoubleClicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class MediaView : public QObject {
  Q_OBJECT

 public:
  /// `comment` is the comment box, narrowed while a picture stands beside it.
  MediaView(QWidget* area, SharedState& state, QWidget* comment, Runner run);

  void ShowState();

 protected:
  /// Escape or a click outside the shown web list closes it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlacePicture();

  SharedState& s_;
  QWidget* comment_;
  Runner run_;
  QFrame* PanelBild = nullptr;
  PictureLabel* ImagePBild1 = nullptr;
  QListWidget* ListBoxWebLista = nullptr;
  QTimer* Timer5 = nullptr;
  QTimer* Timer6 = nullptr;
  int shownLoads_ = 0;
  std::vector<std::string> shownItems_;
  int timer5Starts_ = 0;
  int timer6Starts_ = 0;
};

}  // namespace ordvik
