/*
 * Builds the font panel inside the given area, binds its fields to the font part of the shared
 * state, and puts the fonts listed there on the widgets they name. A click travels through the
 * runner to a core handler working on that state; ShowState then carries the state back to the
 * screen. The list of fonts is applied again just when its counter differs from the one last
 * shown, so an ordinary refresh leaves the widgets' fonts alone.
 */
#include "text/ui/font_panel_view.h"

#include <QFontDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ordvik {
namespace {

// Asks through the toolkit's modal font dialog. The parent is borrowed, not owned; the view passes
// the area, which is also the view's own QObject parent.
class QtFontDialog : public FontDialog {
 public:
  explicit QtFontDialog(QWidget* parent) : parent_(parent) {}
  std::optional<FontChoice> Choose(const FontChoice& current) override {
    QFont initial(QString::fromStdString(current.name));
    // QFont refuses a size of zero or less, so such a choice opens the dialog at the default size.
    if (current.pointSize > 0) initial.setPointSize(current.pointSize);
    initial.setBold(current.bold);
    initial.setItalic(current.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent_, QStringLiteral("Ny Font"));
    if (!ok) return std::nullopt;
    FontChoice chosen = current;  // the toolkit's fonts carry no character-set number
    chosen.name = ToUtf8(font.family());
    chosen.pointSize = font.pointSize();
    chosen.bold = font.bold();
    chosen.italic = font.italic();
    chosen.underline = font.underline();
    chosen.strikeOut = font.strikeOut();
    return chosen;
  }

 private:
  QWidget* parent_;
};

}  // namespace

FontPanelView::FontPanelView(QWidget* area, SharedState& state, Runner run)
    : QObject(area),
      s_(state),
      run_(std::move(run)),
      area_(area),
      fontDialog_(std::make_unique<QtFontDialog>(area)) {
  setObjectName(QStringLiteral("FontPanelView"));
  FontPanelState& f = s_.fonts;
  auto* PanelFont =
      Make<QFrame>(area, "PanelFont", QStringLiteral("Fontpanel"), {300, 0, 345, 304});
  PanelFont->setFrameShape(QFrame::Box);
  int y = 6;
  for (const char* advice :
       {"Du kan ändra  Utfilrutans font men val av", "en font som inte har hela Unicode kan",
        "ge egendomligt resultat. Fontval sparas ", "inte när du sparar filen."}) {
    auto* label = new QLabel(QString::fromUtf8(advice), PanelFont);
    label->setGeometry(8, y, 330, 18);
    y += 18;
  }
  struct Field {
    Control& control;
    const char* name;
    const char* caption;
  };
  y += 6;
  for (const Field& field :
       {Field{f.EditPF1, "EditPF1", "FontNamn"}, Field{f.EditPF2, "EditPF2", "Storlek"},
        Field{f.EditPF3, "EditPF3",
              "Charset nummer UNICODE= 4 eller 255\nANSI =  ANSI_CHARSET eller 0"},
        Field{f.EditPF4, "EditPF4", "Stil"}}) {
    const QString caption = QString::fromUtf8(field.caption);
    // The charset caption has two lines and gets a label 32 high instead of 16. The fields start
    // at y = 84 after the four advice lines, and the last one ends its step at 268, just above the
    // buttons at 272; a further field would run into them.
    const int lines = caption.count('\n') + 1;
    (new QLabel(caption, PanelFont))->setGeometry(8, y, 330, 16 * lines);
    y += 16 * lines;
    bindings_.BindTyped(
        field.control,
        Make<QLineEdit>(PanelFont, field.name, caption.section('\n', 0, 0), {8, y, 200, 22}));
    y += 26;
  }
  struct Button {
    const char* name;
    const char* caption;
    int x;
    std::function<void()> click;
  };
  for (const Button& b :
       {Button{"ButtonPF1", "Ny Font", 8, [this] { ButtonPF1Click(s_, *fontDialog_); }},
        Button{"ButtonPF2", "OK", 120, [this] { ButtonPF2Click(s_); }},
        Button{"ButtonPF3", "Avbryt", 232, [this] { ButtonPF3Click(s_); }}}) {
    const QString caption = QString::fromUtf8(b.caption);
    auto* button = Make<QPushButton>(PanelFont, b.name, caption, {b.x, 272, 104, 26});
    button->setText(caption);
    // The click function is copied into the connection, since the list of Button values is gone
    // once the loop ends.
    connect(button, &QPushButton::clicked, this, [this, click = b.click] { run_(click); });
  }
  bindings_.BindPanel(f.PanelFont, PanelFont);
  PanelFont->hide();
}

FontPanelView::~FontPanelView() = default;

// "Form1" means the area itself; other names are looked up among its descendants by object name,
// and a name without a widget is skipped.
void FontPanelView::ApplyFonts(const FontPanelState& f) {
  for (const FontTarget& target : f.Applied) {
    QWidget* widget = target.control == "Form1"
                          ? area_
                          : area_->findChild<QWidget*>(QString::fromStdString(target.control));
    if (!widget) continue;
    QFont font(QString::fromStdString(target.font.name));
    // Zero matches neither branch and keeps the default size of the new QFont.
    if (target.font.pointSize > 0) {
      font.setPointSize(target.font.pointSize);
    } else if (target.font.pointSize < 0) {
      font.setPixelSize(-target.font.pointSize);  // a negative size counts pixels
    }
    font.setBold(target.font.bold);
    font.setItalic(target.font.italic);
    widget->setFont(font);
  }
}

void FontPanelView::ShowState() {
  bindings_.Show();
  const FontPanelState& f = s_.fonts;
  // Both counters are compared for difference, not order. The shown one starts at 0, so nothing is
  // applied while the state's counter is still 0.
  if (f.Applications != shownFontApplications_) {
    shownFontApplications_ = f.Applications;
    ApplyFonts(f);
  }
}

}  // namespace ordvik
