/*
 * Builds the widgets of the page previews once, then copies the shared preview state into them at
 * each ShowState. Signals go the other way: a button click or the mouse entering the red line runs
 * a handler on that state through run_. The reader sets its page again only when the load counter
 * has moved, and it gets its pictures from loadResource while the page is laid out.
 */
#include "media/ui/page_preview_view.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "media/page_preview.h"
#include "media/ui/picture_file.h"

namespace ordvik {
namespace {

QRect ToQRect(const Bounds& b) {
  return {b.Left, b.Top, b.Width, b.Height};
}

// A panel of labels, one under the other, with its controls bound.
QFrame* LabelPanel(QWidget* area, ControlBindings& b, const Control& panel, const char* name,
                   const QString& accessibleName, QRect geometry,
                   std::initializer_list<std::pair<const Control*, const char*>> labels) {
  QFrame* frame = b.BindPanel(panel, MakePanel(area, name, accessibleName, geometry));
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(6, 4, 6, 4);
  column->setSpacing(2);
  for (const auto& [control, labelName] : labels) {
    column->addWidget(b.Bind(*control, Make<QLabel>(frame, labelName, ToQString(control->Text))));
  }
  return frame;
}

}  // namespace

QVariant HtmlReader::loadResource(int type, const QUrl& name) {
  // Only pictures are looked up by the program's own rules; style sheets and other resources keep
  // Qt's handling.
  if (type != QTextDocument::ImageResource) return QTextBrowser::loadResource(type, name);
  // A local file address becomes a plain path with its escapes decoded, so "%20" turns into a
  // blank; other names go on as the page wrote them.
  const QString named = name.isLocalFile() ? name.toLocalFile() : name.toString();
  const std::string file = HTMLGetImageX(s_, ToUtf8(named));
  if (file.empty()) return {};  // no picture for a missing file
  const QImage image = ReadPictureFile(file);
  // A QVariant holding a null image would still count as valid, so a picture that cannot be
  // decoded is returned as an empty QVariant.
  return image.isNull() ? QVariant() : QVariant(image);
}

// Qt sends this once as the pointer comes in, not for each move inside, so one pass over the line
// gives one refresh.
void RedLine::enterEvent(QEnterEvent* event) {
  emit Passed();
  QFrame::enterEvent(event);
}

// The state and the editor are kept as references and used whenever a signal fires, so both must
// outlive this view.
PagePreviewView::PagePreviewView(QWidget* area, SharedState& state, EditorBuffer& editor,
                                 FileDialogs& dialogs, Runner run)
    : QObject(area), s_(state), editor_(editor), dialogs_(dialogs), run_(std::move(run)) {
  setObjectName(QStringLiteral("PagePreviewView"));
  PreviewState& p = s_.preview;
  // Controls bound through b are refreshed by bindings_.Show(); the red line and the reader are
  // not bound, so ShowState sets their place and visibility itself.
  ControlBindings& b = bindings_;
  PanelBrows2 = LabelPanel(area, b, p.PanelBrows2, "PanelBrows2", QStringLiteral("Browseinfo"),
                           QRect(205, 2, 560, 112),
                           {{&p.LabelPBrows1, "LabelPBrows1"},
                            {&p.LabelPBrows2, "LabelPBrows2"},
                            {&p.LabelPBrows3, "LabelPBrows3"},
                            {&p.LabelPBrows4, "LabelPBrows4"}});
  auto* diskfil =
      b.Bind(p.ButtonPB21, Make<QPushButton>(PanelBrows2, "ButtonPB21", QStringLiteral("Diskfil")));
  PanelBrows2->layout()->addWidget(diskfil);
  connect(diskfil, &QPushButton::clicked, this, [this] { run_([&] { ButtonPB21Click(s_); }); });

  PanelVarning = LabelPanel(area, b, p.PanelVarning, "PanelVarning", QStringLiteral("Varning"),
                            QRect(205, 2, 520, 70),
                            {{&p.LabelPVarning1, "LabelPVarning1"},
                             {&p.LabelPVarning2, "LabelPVarning2"},
                             {&p.LabelPVarning3, "LabelPVarning3"}});
  // This finds only labels that exist already, so it has to come after LabelPanel.
  for (QLabel* label : PanelVarning->findChildren<QLabel*>()) {
    label->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
  }

  EditUppdat = Make<RedLine>(area, "EditUppdat", QStringLiteral("Uppdateringslinje"));
  EditUppdat->setAutoFillBackground(true);
  EditUppdat->setStyleSheet(QStringLiteral("background: red;"));
  EditUppdat->hide();
  connect(EditUppdat, &RedLine::Passed, this,
          [this] { run_([&] { EditUppdatMouseMove(s_, editor_); }); });

  IpHtmlPanel1 = new HtmlReader(area, s_);
  Name(IpHtmlPanel1, "IpHtmlPanel1", QStringLiteral("HTML-läsare"));
  IpHtmlPanel1->setOpenExternalLinks(false);
  IpHtmlPanel1->hide();
}

void PagePreviewView::ShowState() {
  PreviewState& p = s_.preview;
  bindings_.Show();
  if (p.PanelBrows2.Visible) PanelBrows2->raise();
  // Both panels start at the same corner; raised last, the warning lies on top when both are
  // visible.
  if (p.PanelVarning.Visible) PanelVarning->raise();

  EditUppdat->setGeometry(ToQRect(p.EditUppdatBounds));
  EditUppdat->setVisible(p.EditUppdat.Visible);
  IpHtmlPanel1->setGeometry(ToQRect(p.IpHtmlPanel1Bounds));
  IpHtmlPanel1->setVisible(p.IpHtmlPanel1.Visible);
  // The counter is compared, not the text, so loading an unchanged page again still sets it anew.
  if (shownLoads_ != p.IpHtmlPanel1Loads) {
    shownLoads_ = p.IpHtmlPanel1Loads;
    // The page is set anew, so pictures are asked for again: one may have changed on disk.
    const int scroll = IpHtmlPanel1->verticalScrollBar()->value();
    // Clearing loses the scroll position, which is why it is read first.
    IpHtmlPanel1->clear();
    const QString page = ToQString(p.IpHtmlPanel1Page);
    // A page file is a page even when its first line is plain words.
    const QString file = ToQString(p.HtmlPath);
    // "INDEX.HTM" is taken as HTML whatever it holds; under another name the text itself decides.
    if (file.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
        file.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) || Qt::mightBeRichText(page)) {
      IpHtmlPanel1->setHtml(page);
    } else {
      IpHtmlPanel1->setPlainText(page);
    }
    // Qt limits the value to the new range, so a page that became shorter stops at its end.
    IpHtmlPanel1->verticalScrollBar()->setValue(scroll);
  }
}

}  // namespace ordvik
