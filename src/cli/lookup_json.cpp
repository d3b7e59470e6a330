/*
 * Turns the shared state into two single-line JSON objects, one for the lookup area and one for
 * the special keyboards. Each function takes the state by const reference and chains calls on a
 * JsonObject, so the keys come out in call order. Controls that are hidden mostly appear as null,
 * which lets a reader tell a hidden box from an empty one.
 */
#include "cli/lookup_json.h"

#include "cli/json_writer.h"
#include "lexicon/lexicon_files.h"

namespace ordvik::cli {
namespace {

// Colours other than yellow and blue fall through to lex1.
const char* PanelName(const Colour& c) {
  if (c == colours::kYellow) return "yellow";
  if (c == colours::kBlue) return "lex2";
  return "lex1";
}

}  // namespace

std::string LookupStateJson(const SharedState& s) {
  const LookupState& L = s.lookup;
  // Takes the control by reference because the returned pointer leads into the state itself; a
  // copy would leave it dangling.
  auto shown = [](const Control& c) { return c.Visible ? &c.Text : nullptr; };
  // Slot 0 is left out: an EntryCount of 3 copies slots 1 to 3, and 0 gives an empty array.
  // EntryBuffer must hold at least EntryCount + 1 elements.
  const std::vector<std::string> buffer(L.EntryBuffer.begin() + 1,
                                        L.EntryBuffer.begin() + 1 + L.EntryCount);
  JsonObject json;
  json.Str("letter", Latin1ByteToUtf8(L.FileLetter))
      .Str("headword", s.Edit2.Text)
      .Bool("headword_yellow", s.Edit2.Color == colours::kYellow)
      .NullableStrArray("boxes", {shown(s.lookup.EditPAlt1), shown(s.lookup.EditPAlt2),
                                  shown(s.lookup.EditPAlt3)})
      .Bool("more", s.lookup.LabelPAlt2.Visible)
      .Str("panel", PanelName(s.PanelAlt1.Color))
      .Bool("exact", L.ExactHit)
      .Bool("match", L.HeadwordMatch)
      .Int("entry_count", L.EntryCount)
      .Int("shown_count", L.ShownCount)
      .Int("last_line_index", L.LastLineIndex)
      .Int("line_no", L.LineNo)
      .StrArray("buffer", buffer)
      .StrArray("comments", s.lookup.SynEdit3.Lines)
      .NullableStr("note", shown(s.EditCom1));
  return json.Done();
}

std::string KeyboardStateJson(const SharedState& s) {
  const OnScreenKeyboardState& b = s.onScreen;
  const KeyboardState& k = s.keys;
  // A box of the panel is shown only while the panel itself is.
  auto onPanel = [&](const Control& c) {
    return b.PanelTBTang1.Visible && c.Visible ? &c.Text : nullptr;
  };
  std::vector<std::string> keys;
  for (int key = 1; key <= kPanelKeys; ++key) keys.push_back(b.EditTBTangT[key].Text);
  // A hidden candidate list is written as an empty array, not as null.
  const std::vector<std::string> none;
  JsonObject json;
  json.Int("keyboard_number", s.KeyboardNumber)
      .Bool("two_byte_mode", s.chars.TwoByteMode)
      .NullableStr("heading", onPanel(b.LabelTBTang45))
      .StrArray("keys", keys)
      .Str("page_key", b.EditTBTangT[kPageKey].Text)
      .Str("input", b.EditTBTang.Text)
      .NullableStr("pending", onPanel(b.EditTBTangT0000))
      .Bool("waiting", b.PanelTBTang1.Visible && b.EditTBTangAvvakt.Visible)
      .Str("current", k.EditMusT000a.Text)
      .NullableStr("info", k.EditMusT000Str.Visible ? &k.EditMusT000Str.Text : nullptr)
      .NullableStr("info2", onPanel(b.EditTBTangT000Str2))
      .StrArray("candidates", s.SynEditKinteck.Visible ? s.SynEditKinteck.Lines : none)
      .Str("lead", k.LeadBytes)
      .Bool("wubi", b.WubiMode);
  // The mouse grid: its cells only while the panel is shown.
  const MouseWritingState& m = s.mouse;
  // An absent grid is null, so it can't be mistaken for a grid of empty cells.
  if (k.PanelMus.Visible) {
    std::vector<std::string> cells;
    for (size_t cell = 1; cell <= kGridCells; ++cell) cells.push_back(k.EditMusT[cell].Text);
    json.StrArray("grid", cells);
  } else {
    json.Null("grid");
  }
  json.Bool("grid_shift", k.GridShift)
      .Bool("hex_view", m.HexView)
      .Bool("click_mode", k.ClickMode)
      .Bool("armed", k.MoveArmed)
      .Bool("tb2", s.chars.ConvertAllBytes);
  return json.Done();
}

}  // namespace ordvik::cli
