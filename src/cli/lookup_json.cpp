#include "cli/lookup_json.h"

#include "cli/json_writer.h"
#include "lexicon/lexicon_files.h"

namespace ordvik::cli {
namespace {

const char* PanelName(const Colour& c) {
  if (c == colours::kYellow) return "yellow";
  if (c == colours::kBlue) return "lex2";
  return "lex1";
}

}  // namespace

std::string LookupStateJson(const SharedState& s) {
  const LookupState& L = s.lookup;
  auto shown = [](const Control& c) { return c.Visible ? &c.Text : nullptr; };
  const std::vector<std::string> buffer(L.EntryBuffer.begin() + 1,
                                        L.EntryBuffer.begin() + 1 + L.EntryCount);
  JsonObject json;
  json.Str("letter", Latin1ByteToUtf8(L.FileLetter))
      .Str("headword", s.Edit2.Text)
      .Bool("headword_yellow", s.Edit2.Color == colours::kYellow)
      .NullableStrArray("boxes", {shown(s.EditPAlt1), shown(s.EditPAlt2), shown(s.EditPAlt3)})
      .Bool("more", s.LabelPAlt2.Visible)
      .Str("panel", PanelName(s.PanelAlt1.Color))
      .Bool("exact", L.ExactHit)
      .Bool("match", L.HeadwordMatch)
      .Int("entry_count", L.EntryCount)
      .Int("shown_count", L.ShownCount)
      .Int("last_line_index", L.LastLineIndex)
      .Int("line_no", L.LineNo)
      .StrArray("buffer", buffer)
      .StrArray("comments", s.SynEdit3.Lines)
      .NullableStr("note", shown(s.EditCom1));
  return json.Done();
}

}  // namespace ordvik::cli
