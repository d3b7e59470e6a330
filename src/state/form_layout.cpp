#include "state/form_layout.h"

#include <algorithm>
#include <tuple>

#include "state/page_preview_state.h"

namespace ordvik {
namespace {

// The HTML reader's panel keeps a height of 1 while the reader is closed.
constexpr int kHtmlPanelClosedHeight = 1;
// A window narrower than this stacks its panels higher, so the editor starts lower.
constexpr int kNarrowWindow = 775;
constexpr int kGapUnderRedLine = 12;

int EditorHeight(const SharedState& s) {
  const int keyboard = s.PanelTBTang1Height;
  if (s.Form1.Width < kNarrowWindow) {
    return s.Form1.Height - 180 - keyboard - 2 - kHtmlPanelClosedHeight;
  }
  return s.Form1.Height - 140 - keyboard - 12 - kHtmlPanelClosedHeight;
}

// A list at the right edge keeps its width, within the window, and its right edge on the
// window's.
void KeepAtRightEdge(Bounds& b, int windowWidth, int height) {
  b.Width = std::clamp(b.Width, 0, std::max(0, windowWidth));
  b.Left = windowWidth - b.Width;
  b.Height = std::max(0, height);
}

// Everything FitToForm (and PlacePreview in it) writes, and the sizes FormResize gives it.
auto Placement(const SharedState& s) {
  return std::tuple(s.Form1, s.ClientHeight, s.LookupAreaHeight, s.phrase.SynEdit6Bounds,
                    s.SynEditKinteckBounds, s.SynEdit2, s.onScreen.PanelTBTang1Bounds,
                    s.EditUppdatTop, s.MemoWWBounds, s.preview.EditorFullHeight,
                    s.preview.EditUppdatBounds, s.preview.IpHtmlPanel1Bounds);
}

}  // namespace

void FitToForm(SharedState& s) {
  const int width = s.Form1.Width;
  KeepAtRightEdge(s.phrase.SynEdit6Bounds, width, s.Form1.Height - 100);
  KeepAtRightEdge(s.SynEditKinteckBounds, width, s.Form1.Height - 30);

  Bounds& editor = s.SynEdit2;
  editor.Left = 0;
  editor.Top = std::max(kEditorTop, s.LookupAreaHeight);
  if (s.onScreen.PanelTBTang1.Visible) {
    // The on-screen keyboard stands between the lookup area and the editor.
    Bounds& panel = s.onScreen.PanelTBTang1Bounds;
    panel.Top = std::max(kKeyboardTop, s.LookupAreaHeight + kKeyboardTop - kEditorTop);
    panel.Height = s.PanelTBTang1Height;
    editor.Top = panel.Top + kEditorBelowKeyboard;
  }
  // The rules' height fits the standard font; the editor never runs past the window's foot.
  const int room = s.ClientHeight - editor.Top - 1;
  editor.Height = std::max(kEditorMinHeight, std::min(EditorHeight(s), room));
  int beside = 5;
  if (s.phrase.SynEdit6.Visible) {
    beside = s.phrase.SynEdit6Bounds.Width;
  } else if (s.SynEditKinteck.Visible) {
    beside = s.SynEditKinteckBounds.Width;
  }
  editor.Width = std::max(0, width - beside);
  s.EditUppdatTop = editor.Top + editor.Height + 1;
  PlacePreview(s);
  if (s.MemoWW.Visible) {
    s.MemoWWBounds = {editor.Left, editor.Top, editor.Width / 2, editor.Height};
  }
}

void PlacePreview(SharedState& s) {
  PreviewState& p = s.preview;
  Bounds& editor = s.SynEdit2;
  p.EditorFullHeight = editor.Height;
  if (p.HtmlMode) {
    editor.Height = std::max(1, editor.Height - kHtmlReaderRoom);
    s.EditUppdatTop = editor.Top + editor.Height + 1;
  }
  p.EditUppdatBounds = {editor.Left, s.EditUppdatTop, editor.Width, p.EditUppdatBounds.Height};
  p.IpHtmlPanel1Bounds = {editor.Left, s.EditUppdatTop + kGapUnderRedLine, editor.Width,
                          p.HtmlMode ? kHtmlPanelHeight : 1};
}

bool FormResize(SharedState& s, int width, int height, int clientHeight, int lookupAreaHeight) {
  const auto before = Placement(s);
  s.Form1.Width = width;
  s.Form1.Height = height;
  s.ClientHeight = clientHeight;
  s.LookupAreaHeight = lookupAreaHeight;
  FitToForm(s);
  return Placement(s) != before;
}

}  // namespace ordvik
