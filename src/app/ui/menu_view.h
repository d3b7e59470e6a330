#pragma once
// QMenus built from the core's menu tables; captions and availability are refreshed from the
// tables after every event.

#include <QObject>
#include <vector>

#include "app/menus.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace ordvik {

class MenuView : public QObject {
  Q_OBJECT

 public:
  MenuView(QMenuBar* bar, const std::vector<Menu>& menus);
  /// The editor's context menu, owned by the editor.
  QMenu* BuildContextMenu(QWidget* editor, const std::vector<MenuItem>& items);
  void ShowState(const std::vector<Menu>& menus, const std::vector<MenuItem>& contextItems);

 signals:
  /// A menu item was chosen: the command its entry in the core's table names.
  void Triggered(ordvik::Command command);

 private:
  QAction* AddItem(QWidget* menu, const MenuItem& item);
  QMenuBar* bar_;
  QMenu* context_ = nullptr;
  // The tables last shown: the same tables again change nothing on the screen.
  std::vector<Menu> shownMenus_;
  std::vector<MenuItem> shownContext_;
};

}  // namespace ordvik
