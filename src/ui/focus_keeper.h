#pragma once
// No hidden or disabled control keeps the keys. Qt hands the focus of a control it hides to the
// next one in the tab order (a proposal box that takes no typing), and gives a window that comes
// back from a dialog the control it last had, even one hidden meanwhile: a closed panel's button
// would then take Space. The keeper moves the focus to where the core says typing belongs.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ordvik {

struct SharedState;

class FocusKeeper : public QObject {
  Q_OBJECT

 public:
  /// The keys go to the control TypingTarget names: the editor, or the phrase box or the
  /// on-screen keyboard's input box, found by their names in the window.
  FocusKeeper(QWidget* window, const SharedState& s, QWidget* editor);

  /// Showing the state hides and disables controls: the one that had the focus before, if it is
  /// gone, or a gone one that would get it when the window is active again, gives the focus to
  /// the target. Nested shows count as one.
  class Showing {
   public:
    explicit Showing(FocusKeeper& keeper);
    ~Showing();
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

   private:
    FocusKeeper& keeper_;
  };

 private:
  void FocusChanged(QWidget* now);
  void Keep();
  QWidget* Target() const;

  QWidget* window_;
  const SharedState& s_;
  QWidget* editor_;
  QPointer<QWidget> held_;
  int depth_ = 0;
};

}  // namespace ordvik
