#pragma once
// The window's side of the page previews: the note panel of "Browse", the reader's warning, the
// red line under the editor and the HTML reader itself.

#include <QFrame>
#include <QObject>
#include <QTextBrowser>
#include <functional>

#include "state/shared_state.h"
#include "ui/control_view.h"

namespace ordvik {

class EditorBuffer;
class FileDialogs;

/// The reader: pictures come from the files the page names, relative to the page's folder.
class HtmlReader : public QTextBrowser {
  Q_OBJECT

 public:
  HtmlReader(QWidget* parent, const SharedState& state) : QTextBrowser(parent), s_(state) {}
  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const SharedState& s_;
};

/// The red line: the mouse passing over it refreshes the page.
class RedLine : public QFrame {
  Q_OBJECT

 public:
  using QFrame::QFrame;

 signals:
  void Passed();

 protected:
  void enterEvent(QEnterEvent* event) override;
};

class PagePreviewView : public QObject {
  Q_OBJECT

 public:
  PagePreviewView(QWidget* area, SharedState& state, EditorBuffer& editor, FileDialogs& dialogs,
                  Runner run);

  void ShowState();

 private:
  SharedState& s_;
  EditorBuffer& editor_;
  FileDialogs& dialogs_;
  Runner run_;
  ControlBindings bindings_;
  QFrame* PanelBrows2 = nullptr;
  QFrame* PanelVarning = nullptr;
  RedLine* EditUppdat = nullptr;
  HtmlReader* IpHtmlPanel1 = nullptr;
  int shownLoads_ = 0;
};

}  // namespace ordvik
