#include "app/ui/menu_view.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/control_view.h"

namespace ordvik {
namespace {

QString Latin1(const std::string& name) {
  return QString::fromLatin1(name.data(), name.size());
}

void ShowItem(QObject* owner, const std::string& name, const std::string& caption, bool enabled) {
  auto* action = owner->findChild<QAction*>(Latin1(name));
  // A table entry whose name has no action is skipped, so an entry added after the build does not
  // appear.
  if (!action) return;
  const QString text = ToQString(caption);
  if (action->text() != text) action->setText(text);
  action->setEnabled(enabled);
}

}  // namespace

MenuView::MenuView(QMenuBar* bar, const std::vector<Menu>& menus) : QObject(bar), bar_(bar) {
  bar_->setObjectName(QStringLiteral("MainMenu1"));
  for (const Menu& m : menus) {
    if (m.Items.empty() && m.Action != Command::None) {
      // A menu that acts itself when clicked.
      AddItem(bar_, {m.Name, m.Caption, m.Action, m.Enabled});
      continue;
    }
    QMenu* menu = bar_->addMenu(ToQString(m.Caption));
    menu->setObjectName(Latin1(m.Name));
    menu->menuAction()->setObjectName(Latin1(m.Name));
    menu->setEnabled(m.Enabled);
    for (const MenuItem& item : m.Items) AddItem(menu, item);
  }
}

QAction* MenuView::AddItem(QWidget* menu, const MenuItem& item) {
  auto* action = new QAction(ToQString(item.Caption), menu);
  action->setObjectName(Latin1(item.Name));
  action->setEnabled(item.Enabled);
  if (const std::string_view key = MenuShortcut(item.Action); !key.empty()) {
    action->setShortcut(QKeySequence(QString::fromLatin1(key.data(), key.size())));
    action->setShortcutContext(Qt::WindowShortcut);
  }
  const Command command = item.Action;
  connect(action, &QAction::triggered, this, [this, command] { emit Triggered(command); });
  menu->addAction(action);
  return action;
}

QMenu* MenuView::BuildContextMenu(QWidget* editor, const std::vector<MenuItem>& items) {
  context_ = new QMenu(editor);
  context_->setObjectName(QStringLiteral("PopupMenu1"));
  for (const MenuItem& item : items) AddItem(context_, item);
  return context_;
}

void MenuView::ShowState(const std::vector<Menu>& menus,
                         const std::vector<MenuItem>& contextItems) {
  if (menus == shownMenus_ && contextItems == shownContext_) return;
  shownMenus_ = menus;
  shownContext_ = contextItems;
  for (const Menu& m : menus) {
    ShowItem(bar_, m.Name, m.Caption, m.Enabled);
    for (const MenuItem& item : m.Items) ShowItem(bar_, item.Name, item.Caption, item.Enabled);
  }
  if (!context_) return;
  for (const MenuItem& item : contextItems) {
    ShowItem(context_, item.Name, item.Caption, item.Enabled);
  }
}

}  // namespace ordvik
