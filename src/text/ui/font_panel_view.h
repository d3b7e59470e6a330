#pragma once
// The font panel PanelFont in the window, and the fonts the core gives its targets.

#include <QObject>
#include <functional>
#include <memory>

#include "state/shared_state.h"
#include "text/font_panel.h"
#include "ui/control_view.h"

class QWidget;

namespace ordvik {

class FontPanelView : public QObject {
  Q_OBJECT

 public:
  /// `area` holds the controls whose fonts the panel sets; "Form1" is the area itself.
  FontPanelView(QWidget* area, SharedState& state, Runner run);
  ~FontPanelView() override;

  void ShowState();

 private:
  void ApplyFonts(const FontPanelState& f);

  SharedState& s_;
  Runner run_;
  QWidget* area_;
  std::unique_ptr<FontDialog> fontDialog_;
  ControlBindings bindings_;
  int shownFontApplications_ = 0;
};

}  // namespace ordvik
