/*
 * Holds the descriptions of commands and options as constant tables and builds the program's and a
 * command's help text from them. Options with the same wording in several commands are defined
 * once; the option arrays pick from these and add their own, and the command table ties name,
 * summary, usage line and options together. FindCommand and ProgramHelp read that one table, so an
 * entry added there is found and listed without further code. The tables only describe: RunType,
 * for one, hands Args::Parse its own list, so a changed option has to be changed in both places.
 */
#include "cli/help.h"

#include <algorithm>
#include <array>
#include <string>

namespace ordvik::cli {
namespace {

// The argument is part of the name, so the help column is measured with it: "--offset N" counts 10
// bytes.
constexpr OptionHelp kOffset{
    "--offset N", "8-bitarsbyte tolkas med teckenförskjutning N (848 kyrilliska, 720 grekiska)"};
// Describes a lexicon that already exists. import-dictd and insert have their own --utf8 entries,
// since there the flag chooses how a lexicon is built or covers the list as well.
constexpr OptionHelp kUtf8Lexicon{"--utf8", "lexikonet är UTF-8-kodat"};
// The default in parentheses is plain text that nothing here reads, so it must be kept in step
// with the command's own default. merge-lists shows another one, " /" without the last space, and
// therefore has its own entry.
constexpr OptionHelp kSep{"--sep S", "skiljetecken mellan uppslagsord och översättning (\" / \")"};
constexpr OptionHelp kCsep{"--csep S", "skiljetecken före en kommentar (\" \\ \")"};
constexpr OptionHelp kCont{"--cont S", "tecken för fortsättningsrad (\"+\")"};
constexpr OptionHelp kNoWait{"--no-wait", "ge upp direkt om lexikonmappen är låst"};
constexpr OptionHelp kAnsi{"--ansi", "skriv 8-bitarsbyte med CR LF, som \"Spara som ANSI\""};
// This --force belongs with --ansi. In insert the same flag stands alone and puts the list's bytes
// in unchanged, so that command does not use this constant.
constexpr OptionHelp kAnsiForce{"--force",
                                "med --ansi: skriv listan även med tecken som 8 bitar inte rymmer"};
constexpr OptionHelp kVoice{"--voice V", "espeak-ng:s röst (sv om inget anges)"};
constexpr OptionHelp kKeyboard{"--keyboard N", "tangentbordets nummer"};

// The element type and count are deduced from the initializers, so an option can be added without
// changing a size. Help prints the options in array order.
constexpr std::array kLetterOptions{
    kUtf8Lexicon,
    kOffset,
    OptionHelp{"--fallback", "bokstaven för reservsökningen (grundbokstaven)"},
};
constexpr std::array kDecodeOptions{
    kOffset,
    OptionHelp{"--two-byte", "tvåbytestecken"},
    OptionHelp{"--all-bytes", "omvandla varje byte, också styrtecken"},
};
constexpr std::array kEncodeOptions{kOffset};
constexpr std::array kLookupOptions{
    kUtf8Lexicon,
    kOffset,
    OptionHelp{"--reading", "slå upp som ett markerat ord i texten (lexikon 2)"},
};
constexpr std::array kImportDictdOptions{
    OptionHelp{"--utf8", "bygg ett UTF-8-lexikon"},
    kOffset,
    OptionHelp{"--script-headwords", "uppslagsorden är skriften för --offset"},
    OptionHelp{"--for-reversal",
               "ett lexikon att vända: utan betoningstecken och utan poster för andra skrivsätt"},
};
constexpr std::array kTypeOptions{
    kUtf8Lexicon,
    kOffset,
    OptionHelp{"--lex2 DIR", "lexikon 2, för markerade ord"},
    OptionHelp{"--space-takes-first", "ett mellanslag efter ,,ord sätter in första förslaget"},
    OptionHelp{"--program DIR", "programmappen (tangentbord, frastabell, kodomvandling)"},
};
// --force follows --ansi directly, since its text refers to that flag; the usage line nests it the
// same way.
constexpr std::array kToListOptions{
    OptionHelp{"--comments", "ta med kommentarerna"},
    OptionHelp{"--to-utf8", "omvandla lexikonets byte till UTF-8"},
    kAnsi,
    kAnsiForce,
    kOffset,
    kSep,
    kCsep,
    kCont,
};
constexpr std::array kReverseListOptions{kAnsi, kAnsiForce, kOffset, kSep, kCsep, kCont};
constexpr std::array kReverseOptions{
    kUtf8Lexicon,
    kOffset,
    OptionHelp{"--latin1-headwords", "behåll de nya uppslagsorden i Latin-1 (kräver --offset)"},
    kNoWait,
};
constexpr std::array kInsertOptions{
    OptionHelp{"--utf8", "lexikonet och listan är UTF-8 (\"UTF-lista\")"},
    OptionHelp{"--force", "sätt in listans byte som de är"},
    kNoWait,
    kSep,
    kCsep,
    kCont,
};
constexpr std::array kCheckOptions{
    OptionHelp{"--once", "nämn varje okänt ord en gång"},
    OptionHelp{"--to-utf8", "omvandla lexikonets byte till UTF-8"},
    kUtf8Lexicon,
    kOffset,
};
constexpr std::array kMergeListsOptions{
    kAnsi,
    kAnsiForce,
    kOffset,
    OptionHelp{"--width W", "bredden på den vänstra spalten (40, högst 1000)"},
    OptionHelp{"--sep S", "skiljetecken mellan spalterna (\" /\")"},
};
constexpr std::array kHexOptions{
    OptionHelp{"--ascii", "visa tecknen bredvid siffrorna"},
    OptionHelp{"--lower", "visa bara a-z bredvid siffrorna"},
};
constexpr std::array kKeyTableOptions{kKeyboard};
constexpr std::array kKeyLookupOptions{
    kKeyboard,
    OptionHelp{"--code C", "teckenkoden 0-255"},
    OptionHelp{"--two-byte", "tvåbytestangentbordet"},
    kOffset,
    OptionHelp{"--grid-tb2", "musskriftens rutnät med TB2"},
};
constexpr std::array kSpeakOptions{
    OptionHelp{"--lex1 DIR", "lexikon 1"},
    OptionHelp{"--lex2 DIR", "lexikon 2"},
    OptionHelp{"--program DIR", "programmappen med spsp/"},
    OptionHelp{"--output-dir DIR", "utfilens mapp"},
};
// Shared by make-sounds and make-spsp, so an option added here appears in the help of both.
constexpr std::array kVoiceOptions{kVoice};
constexpr std::array kImportWubiOptions{
    OptionHelp{"--key-table FILE", "skriv också tvåbytestangentbordets tabell"},
};

constexpr std::array kSpellOptions{
    OptionHelp{"--lang L", "språket: sv, en, ru, el eller en ordlistas namn som en_US (sv)"},
    OptionHelp{"--words FILE", "användarens egna ord, ett per rad"},
    OptionHelp{"--dictionaries DIR", "mappen med ordlistorna (/usr/share/hunspell)"},
};

// Summaries end without a full stop, because CommandHelpText adds one while the program's list
// prints them bare. Usage lines start at the command name, since "ordvik-lex " is put before them.
// A command without options passes {}, as an empty std::array could not deduce its type. Only type
// has notes; they start with a newline, which sets them off from the options by a blank line.
// Table order is the order in the program help.
constexpr std::array kCommands{
    CommandHelp{"letter", "ett ords filbokstav: bokstavsfilen som har det",
                "letter [--utf8] [--offset N] [--fallback] WORD", kLetterOptions},
    CommandHelp{"decode", "lexikonbyte till UTF-8",
                "decode [--offset N] [--two-byte] [--all-bytes] < IN > OUT", kDecodeOptions},
    CommandHelp{"encode", "UTF-8 till lexikonbyte", "encode [--offset N] < IN > OUT",
                kEncodeOptions},
    CommandHelp{"lookup",
                "slå upp ord, en JSON-rad per ord (utan --utf8 och --offset läses lexikonet som "
                "dess teck.tab säger)",
                "lookup [--utf8] [--offset N] [--reading] LEXDIR WORD...", kLookupOptions},
    CommandHelp{
        "import-dictd", "bygg en lexikonmapp av en dictd-ordbok",
        "import-dictd [--utf8 | --offset N [--script-headwords]] [--for-reversal] INDEX DICT "
        "DST",
        kImportDictdOptions},
    CommandHelp{"type", "skriv tangenter i editorn som i fönstret, utan fönster",
                "type [--utf8] [--offset N] [--lex2 DIR] [--space-takes-first] [--program DIR] "
                "LEX1DIR SCRIPT",
                kTypeOptions,
                "\nI skriptet är varje tecken en tangent; \\n är Enter och \\\\ ett "
                "omvänt snedstreck.\n"
                "\\C(MENYVAL) kör ett menyval som ett klick i fönstret: MENYVAL är dess text "
                "(\"Rensa\"),\n"
                "menyns och menyvalets text med | emellan (\"Bruksanvisningar|ByToHex\") eller "
                "menyvalets\nnamn (\"ByToHexbruk1\"). Ett menyval som inte är valbart gör "
                "ingenting.\nDe övriga koderna står i README.\n"},
    CommandHelp{"to-list", "lexikon till lista",
                "to-list [--comments] [--to-utf8] [--ansi [--force]] [--offset N] [--sep S] "
                "[--csep S] [--cont S] DIR",
                kToListOptions},
    CommandHelp{"reverse-list", "vänd en lista: \"översättning / uppslagsord\"",
                "reverse-list [--ansi [--force]] [--offset N] [--sep S] [--csep S] [--cont S] FILE",
                kReverseListOptions},
    CommandHelp{"reverse", "vänd ett lexikon till ett annat",
                "reverse [--utf8] [--offset N [--latin1-headwords]] [--no-wait] SRC DST",
                kReverseOptions},
    CommandHelp{"insert", "sortera in en lista i ett lexikon",
                "insert [--utf8] [--force] [--no-wait] [--sep S] [--csep S] [--cont S] LIST DST",
                kInsertOptions},
    CommandHelp{"count", "uppslagsord och rader per bokstavsfil", "count DIR", {}},
    CommandHelp{"check", "ord i en text som lexikon 1 inte känner",
                "check [--once] [--to-utf8] [--utf8] [--offset N] LEXDIR TEXTFILE", kCheckOptions},
    CommandHelp{"merge-lists", "två listor sida vid sida",
                "merge-lists [--ansi [--force]] [--offset N] [--width W] [--sep S] FILE1 FILE2",
                kMergeListsOptions},
    CommandHelp{"hex", "en fil som hexrader", "hex [--ascii] [--lower] FILE", kHexOptions},
    CommandHelp{"unhex", "hexrader tillbaka till en fil", "unhex TEXTFILE OUT", {}},
    CommandHelp{"keytable", "skärmtangentbordets tabeller för ett lexikon, som JSON",
                "keytable [--keyboard N] PROGRAMDIR LEX1DIR", kKeyTableOptions},
    CommandHelp{"keylookup", "slå upp en nyckel i skärmtangentbordets nyckeltabell",
                "keylookup [--keyboard N] [--code C] [--two-byte] [--offset N] [--grid-tb2] "
                "PROGRAMDIR LEX1DIR KEY",
                kKeyLookupOptions},
    CommandHelp{"speak", "stavat tal av en text, en JSON-rad per enhet",
                "speak [--lex1 DIR] [--lex2 DIR] [--program DIR] [--output-dir DIR] TEXTFILE",
                kSpeakOptions},
    CommandHelp{"make-sounds", "ljud/ORD.wav för varje uppslagsord (espeak-ng)",
                "make-sounds [--voice V] LEXDIR", kVoiceOptions},
    CommandHelp{"make-spsp", "ljuden för stavat tal", "make-spsp [--voice V] FOLDER",
                kVoiceOptions},
    CommandHelp{
        "wubi", "Wubi-koder i tangentbordets ruta, en JSON-rad per kod", "wubi LEXDIR CODE...", {}},
    CommandHelp{"import-wubi", "bygg ett Wubi-lexikon av en Wubi-tabell",
                "import-wubi [--key-table FILE] TABLE DIR", kImportWubiOptions},
    CommandHelp{"spell", "felstavade ord i en text, en JSON-rad per ord med förslag",
                "spell [--lang L] [--words FILE] [--dictionaries DIR] FILE", kSpellOptions},
};

}  // namespace

// A view of the static table, valid for the whole run; the caller has nothing to free.
std::span<const CommandHelp> Commands() {
  return kCommands;
}

// The match is exact and case-sensitive: "hex" finds its entry, while "Hex", "he" and an empty
// name give null. The pointer leads into the static table, so the caller must not free it.
const CommandHelp* FindCommand(std::string_view name) {
  const auto it = std::find_if(kCommands.begin(), kCommands.end(),
                               [&](const CommandHelp& c) { return c.name == name; });
  return it == kCommands.end() ? nullptr : &*it;
}

std::string ProgramHelp() {
  // A first pass finds the longest name, which sets the column: 12 bytes, for import-dictd and
  // reverse-list.
  size_t width = 0;
  for (const CommandHelp& c : kCommands) width = std::max(width, c.name.size());
  std::string text =
      "Användning: ordvik-lex KOMMANDO [FLAGGOR] ARGUMENT...\n"
      "Kommandoraden till Ordviks kärna: uppslag, lexikonverktyg, hexverktyg och import.\n\n"
      "Kommandon:\n";
  for (const CommandHelp& c : kCommands) {
    text += "  ";
    text += c.name;
    // Pads to two spaces past the longest name: "hex" gets 12 - 3 + 2 = 11, so summaries start
    // after 16 bytes. The unsigned subtraction cannot wrap, as width is the maximum over the same
    // names. size() counts bytes, so names must stay ASCII for the columns to line up.
    text.append(width - c.name.size() + 2, ' ');
    text += c.summary;
    text += '\n';
  }
  text +=
      "\n"
      "ordvik-lex KOMMANDO --help visar kommandots flaggor; --version visar versionen.\n"
      "Slutstatus: 0 klart, 1 kommandot misslyckades, 2 felaktig användning.\n";
  return text;
}

std::string CommandHelpText(const CommandHelp& command) {
  std::string text = "Användning: ordvik-lex ";
  text += command.usage;
  text += "\n";
  text += command.summary;
  text += ".\n";
  // count, unhex and wubi have no options: the heading is left out, but notes would still be
  // added.
  if (command.options.empty()) return text += command.notes;
  // Measured per command, so the column fits its own options: for type the longest is
  // --space-takes-first with 19 bytes, and --utf8 gets 19 - 6 + 2 = 15 spaces.
  size_t width = 0;
  for (const OptionHelp& o : command.options) width = std::max(width, o.name.size());
  text += "\nFlaggor:\n";
  for (const OptionHelp& o : command.options) {
    text += "  ";
    text += o.name;
    text.append(width - o.name.size() + 2, ' ');
    text += o.what;
    text += '\n';
  }
  return text += command.notes;
}

}  // namespace ordvik::cli
