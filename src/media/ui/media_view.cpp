#include "media/ui/media_view.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>

#include "media/entry_media.h"
#include "media/ui/picture_file.h"
#include "media/web_links.h"

namespace ordvik {
namespace {

QRect ToQRect(const Bounds& b) {
  return {b.Left, b.Top, b.Width, b.Height};
}

}  // namespace

void PictureLabel::mouseReleaseEvent(QMouseEvent* event) {
  // A press that is dragged off the picture before release is no click. Qt sends a release after
  // both presses of a double click, so the rules see Clicked, DoubleClicked, Clicked.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    emit Clicked();
  }
  QLabel::mouseReleaseEvent(event);
}

void PictureLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit DoubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

MediaView::MediaView(QWidget* area, SharedState& state, QWidget* comment, Runner run)
    : QObject(area), s_(state), comment_(comment), run_(std::move(run)) {
  setObjectName(QStringLiteral("MediaView"));
  const MediaState& m = s_.media;
  PanelBild = MakePanel(area, "PanelBild", QStringLiteral("Bildruta"), ToQRect(m.PanelBildBounds));
  PanelBild->setFrameShape(QFrame::NoFrame);
  ImagePBild1 = Make<PictureLabel>(PanelBild, "ImagePBild1", QStringLiteral("Bild"));
  ImagePBild1->setScaledContents(true);  // stretched to the panel
  connect(ImagePBild1, &PictureLabel::Clicked, this,
          [this] { run_([&] { ImagePBild1Click(s_); }); });
  connect(ImagePBild1, &PictureLabel::DoubleClicked, this,
          [this] { run_([&] { ImagePBild1DblClick(s_); }); });

  ListBoxWebLista = Make<QListWidget>(area, "ListBoxWebLista", QStringLiteral("Webblista"),
                                      QRect(576, 0, 370, 125));
  ListBoxWebLista->hide();
  connect(ListBoxWebLista, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    const int row = ListBoxWebLista->row(item);
    run_([&] {
      s_.media.ListBoxWebLista.ItemIndex = row;
      ListBoxWebListaClick(s_);
    });
  });

  qApp->installEventFilter(this);

  Timer5 = new QTimer(this);
  Timer5->setObjectName(QStringLiteral("Timer5"));
  connect(Timer5, &QTimer::timeout, this, [this] { run_([&] { Timer5Timer(s_); }); });
  Timer6 = new QTimer(this);
  Timer6->setObjectName(QStringLiteral("Timer6"));
  connect(Timer6, &QTimer::timeout, this, [this] { run_([&] { Timer6Timer(s_); }); });
}

bool MediaView::eventFilter(QObject* watched, QEvent* event) {
  if (!s_.media.ListBoxWebLista.Visible || ListBoxWebLista->isHidden()) return false;
  const auto dismiss = [this] { run_([&] { ListBoxWebListaDismiss(s_); }); };
  if (event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    dismiss();
    return true;  // the Escape closed the list and goes no further
  }
  if (event->type() == QEvent::MouseButtonPress) {
    // The click elsewhere still does what it does there.
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow() == false && widget != ListBoxWebLista &&
        !ListBoxWebLista->isAncestorOf(widget)) {
      dismiss();
    }
  }
  return false;
}

// The small picture stands right of the comment box where the box has given way to it, so it
// covers neither the buttons nor the message box of the right-hand column; the large one lies
// where the rules put it, over the lookup area.
void MediaView::PlacePicture() {
  const MediaState& m = s_.media;
  QRect panel = ToQRect(m.PanelBildBounds);
  QWidget* area = PanelBild->parentWidget();
  const auto* right = area->findChild<QWidget*>(QStringLiteral("RightColumn"));
  if (m.PanelBildBounds.Height < 400 && right && area->isAncestorOf(comment_)) {
    const QPoint at = comment_->mapTo(area, QPoint(0, 0));
    const int left = at.x() + kCommentWidthBesidePicture + 4;
    const int room = right->mapTo(area, QPoint(0, 0)).x() - 4 - left;
    const int width = std::max(60, std::min(panel.width(), room));
    panel = QRect(left, at.y(), width, std::min(panel.height(), std::max(60, comment_->height())));
  }
  if (PanelBild->geometry() != panel) PanelBild->setGeometry(panel);
  ImagePBild1->setGeometry(0, 0, panel.width(), panel.height());
}

void MediaView::ShowState() {
  const MediaState& m = s_.media;
  PlacePicture();
  if (shownLoads_ != m.ImagePBild1Loads) {
    shownLoads_ = m.ImagePBild1Loads;
    const QPixmap picture = QPixmap::fromImage(ReadPictureFile(m.ImagePBild1File));
    ImagePBild1->setPixmap(picture);
    // A file that makes no picture is said in words, not shown as an empty box.
    if (picture.isNull() && m.PanelBild.Visible) {
      QTimer::singleShot(0, this, [this] { run_([&] { ImagePBild1LoadFailed(s_); }); });
    }
  }
  ShowPanel(m.PanelBild, PanelBild);
  if (m.PanelBild.Visible) PanelBild->raise();

  const ListBoxControl& list = m.ListBoxWebLista;
  // Filled again whenever the list changed, also to another list of as many links.
  if (shownItems_ != list.Items) {
    shownItems_ = list.Items;
    ListBoxWebLista->clear();
    for (const std::string& item : list.Items) ListBoxWebLista->addItem(ToQString(item));
  }
  ListBoxWebLista->setVisible(list.Visible);
  if (list.Visible) ListBoxWebLista->raise();  // the list stands in front of the picture

  comment_->setMaximumWidth(m.SynEdit3Width < kCommentFullWidth ? m.SynEdit3Width
                                                                : QWIDGETSIZE_MAX);
  FollowTimer(m.Timer5, Timer5, timer5Starts_);
  FollowTimer(m.Timer6, Timer6, timer6Starts_);
}

}  // namespace ordvik
