// import-dictd: builds a lexicon folder from a dictd dictionary.
#include <algorithm>
#include <ostream>

#include "cli/cli.h"
#include "tools/dictd_import.h"
#include "tools/import_error.h"

namespace ordvik::cli {
namespace {

const char* const kUsage =
    "import-dictd [--utf8 | --offset N [--script-headwords]] [--for-reversal] INDEX DICT DST";

// Code points reach 0x10FFFF; an offset beyond that leaves its bytes no character.
constexpr int kLargestOffset = 0x10FFFF - 255;

// Gives the middle of the sentence that ReportSkipped prints, as in "3 uppslagsord saknar
// översättning och hoppades över: ...". The wording must therefore fit between the count and "och
// hoppades över".
std::string_view Why(SkipReason reason) {
  // Without a default label, a compiler that checks switches over enums can point out a reason
  // added later.
  switch (reason) {
    case SkipReason::NoTranslation:
      return "saknar översättning";
    case SkipReason::NoFileLetter:
      return "har ingen bokstavsfil";
    case SkipReason::ReservedLine:
      return "har samma rad som filslutet";
    case SkipReason::NotTypeable:
      return "har tecken som ett 8-bitars lexikon inte kan söka på";
    case SkipReason::NotInScript:
      return "har tecken som förskjutningen inte rymmer";
  }
  return "";
}

// Caps the examples in each message, not the counts: a dictionary may lose thousands of headwords,
// and the message should stay readable.
constexpr size_t kShown = 10;

// The lexicon is complete without them, but the user should know what the dictionary lost.
void ReportSkipped(const std::vector<SkippedHeadword>& skipped, std::ostream& err) {
  // Goes through the list once for each reason, so each gets one line, in this order, with its
  // headwords in the order they were skipped. A reason added to the enum must be added here too,
  // or its headwords go unreported.
  for (const SkipReason reason :
       {SkipReason::NoTranslation, SkipReason::NoFileLetter, SkipReason::ReservedLine,
        SkipReason::NotTypeable, SkipReason::NotInScript}) {
    size_t count = 0;
    std::string names;
    for (const SkippedHeadword& s : skipped) {
      if (s.reason != reason) continue;
      // The count rises for every match, but names are added only up to kShown. With 12 matches
      // the line says 12, shows ten names and ends with ", …".
      if (++count <= kShown) names += (count > 1 ? ", " : "") + s.headword;
    }
    // A reason that struck no headword prints nothing.
    if (count == 0) continue;
    err << "ordvik-lex: " << count << " uppslagsord " << Why(reason)
        << " och hoppades över: " << names << (count > kShown ? ", …" : "") << "\n";
  }
}

// What the lexicon's 8-bit text could not hold as translations.
void ReportLeftOut(const std::vector<LeftOutTranslation>& leftOut, int offset, std::ostream& err) {
  // Built like ReportSkipped, but each example also names its headword in parentheses, since a
  // translation alone does not tell where it belongs.
  for (const LeftOutReason reason : {LeftOutReason::NotHeld, LeftOutReason::KeptAsComment}) {
    size_t count = 0;
    std::string examples;
    for (const LeftOutTranslation& t : leftOut) {
      if (t.reason != reason) continue;
      if (++count <= kShown) examples += (count > 1 ? ", " : "") + t.text + " (" + t.headword + ")";
    }
    if (count == 0) continue;
    // The two reasons differ in outcome: NotHeld translations are absent from the lexicon, while
    // KeptAsComment ones are in it as comments. The offset is named because it decides which
    // characters fit.
    err << "ordvik-lex: " << count << " översättningar "
        << (reason == LeftOutReason::NotHeld
                ? "har tecken som förskjutningen " + std::to_string(offset) +
                      " inte rymmer och lämnades utanför: "
                : "har ingen bokstav i skriften hos förskjutningen " + std::to_string(offset) +
                      " och lades in som kommentarer: ")
        << examples << (count > kShown ? ", …" : "") << "\n";
  }
}

// The summary carries the left-out translations as one list, so the share of each reason is
// counted when the balance is written.
size_t CountOf(const std::vector<LeftOutTranslation>& leftOut, LeftOutReason reason) {
  return static_cast<size_t>(std::count_if(leftOut.begin(), leftOut.end(),
                                           [&](const auto& t) { return t.reason == reason; }));
}

// The balance of the import: every headword as the dictionary writes it and every translation of
// it, held or accounted for by one of the lines above.
void ReportBalance(const DictdImportSummary& s, std::ostream& err) {
  const LexiconCounts& c = s.counts;
  // Spellings found are all spellings less the missed ones: 100 spellings with 3 missed are
  // reported as 97 found.
  err << "ordvik-lex: ordboken har " << s.entries << " artiklar med " << s.spellings
      << " uppslagsord (så som de skrivs); lexikonet hittar "
      << s.spellings - s.spellingsMissed.size() << " av dem i " << s.headwords
      << " uppslagsord och " << c.formRecords << " till för andra skrivsätt och gemener";
  // Continues the same output line, which is why the line end is written only after this block.
  if (!s.spellingsMissed.empty()) {
    err << "; det saknar " << s.spellingsMissed.size() << ":";
    // Stops at the shorter of the list and kShown; the full number has already been printed in
    // front of the examples.
    for (size_t i = 0; i < s.spellingsMissed.size() && i < kShown; ++i)
      err << (i > 0 ? ", " : " ") << s.spellingsMissed[i].headword;
    if (s.spellingsMissed.size() > kShown) err << ", …";
  }
  err << "\n";
  // Divides the translations into five shares: held, repeated, kept as comments, not held, and
  // those belonging to skipped headwords. A new way for the import to drop a translation would
  // need its own share here, or the line would no longer add up.
  err << "ordvik-lex: av ordbokens " << s.translations << " översättningar står "
      << c.translationsHeld << " i lexikonet, " << c.repeated
      << " upprepade en översättning av samma uppslagsord, "
      << CountOf(s.leftOut, LeftOutReason::KeptAsComment)
      << " står bland kommentarerna (uppslagsordets språk), "
      << CountOf(s.leftOut, LeftOutReason::NotHeld) << " rymdes inte och " << c.ofSkipped
      << " hörde till uppslagsord som hoppades över\n";
}

}  // namespace

// Checks all arguments before ImportDictd is called, so bad usage returns before the import has
// begun. A failed import returns kExitFailed instead.
int RunImportDictd(const std::vector<std::string>& args, Io io) {
  std::string error;
  const auto parsed =
      Args::Parse(args, {{"--utf8", "--script-headwords", "--for-reversal"}, {"--offset"}}, error);
  if (!parsed) return UsageError(io, error, kUsage);
  const auto& pos = parsed->Positionals();
  if (pos.size() != 3) return UsageError(io, "ange indexfil, ordboksfil och lexikonmapp", kUsage);
  LexiconEncoding encoding;
  encoding.utf8 = parsed->Has("--utf8");
  encoding.scriptHeadwords = parsed->Has("--script-headwords");
  const auto offset = parsed->IntValue("--offset", 0);
  // The empty case is tested first, as the comparisons read the value. The largest offset is
  // 1113856, and 1113856 + 255 is 0x10FFFF, the last code point.
  if (!offset || *offset < 0 || *offset > kLargestOffset)
    return UsageError(
        io, "--offset kräver ett heltal från 0 till " + std::to_string(kLargestOffset), kUsage);
  encoding.offset = *offset;
  // Asks whether the option was given, not for its value, so "--utf8 --offset 0" is refused as
  // well.
  if (encoding.utf8 && parsed->Value("--offset"))
    return UsageError(io, "--utf8 och --offset kan inte kombineras", kUsage);
  // Offset 0 stands for both an absent option and an explicit 0. Together with the check above
  // this also rules out --script-headwords with --utf8, since --utf8 leaves the offset at 0.
  if (encoding.scriptHeadwords && encoding.offset == 0)
    return UsageError(io, "--script-headwords kräver --offset", kUsage);
  try {
    const DictdImportSummary summary =
        ImportDictd(pos[0], pos[1], pos[2], encoding, parsed->Has("--for-reversal"));
    // The reports go to standard error and leave the status alone: an import that skipped
    // headwords still succeeds.
    ReportSkipped(summary.skipped, io.err);
    ReportLeftOut(summary.leftOut, encoding.offset, io.err);
    ReportBalance(summary, io.err);
    return kExitOk;
  } catch (const ImportError& e) {
    // Printed as it stands, while the handler below puts "importen avbröts" in front of its
    // message. Both go on to the failure status at the end.
    io.err << "ordvik-lex: " << e.what() << "\n";
  } catch (const std::exception& e) {
    // Out of memory or a file system fault the tools did not foresee: still a message, no crash.
    io.err << "ordvik-lex: importen avbröts: " << e.what() << "\n";
  }
  return kExitFailed;
}

}  // namespace ordvik::cli
