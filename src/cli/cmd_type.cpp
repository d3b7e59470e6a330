// type: a scripted run of the editor's keystroke and selection rules, without a window.
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>
#include <ostream>
#include <utility>

#include "app/commands.h"
#include "app/help_texts.h"
#include "app/menus.h"
#include "base/editor_buffer.h"
#include "base/file_dialog.h"
#include "base/line_reader.h"
#include "base/program_paths.h"
#include "base/temp_files.h"
#include "cli/cli.h"
#include "cli/lookup_json.h"
#include "editor/introduction.h"
#include "editor/keystroke.h"
#include "editor/memory_editor.h"
#include "editor/word_wrap.h"
#include "input/keyboard_opening.h"
#include "input/keystroke_path.h"
#include "input/lexicon_selection.h"
#include "input/mouse_writing.h"
#include "input/onscreen_keyboard.h"
#include "input/wubi.h"
#include "lexicon/alternatives.h"
#include "lexicon/lookup.h"
#include "media/companions.h"
#include "spell/spelling.h"
#include "state/shared_state.h"
#include "text/output_commands.h"

namespace ordvik::cli {
namespace {

// Bytes from 0x80 up count as word bytes, so a UTF-8 letter never splits a word: "å" is 0xC3 0xA5
// and both bytes pass. The parameter is unsigned because a plain char may be signed, and those
// bytes would then compare as negative.
bool IsWordByte(unsigned char b) {
  return (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_' ||
         b >= 0x80;
}

// One step of a script: a key (with Alt held for AltKey), a key the editor handles itself
// (Backspace, Delete, the arrows, Home, End, Ctrl+Z), an action of the mouse, or one on the
// special keyboards (the teck.tab "Ja", a menu keyboard, a character typed into the keyboard's
// box, a key clicked or hovered, Shift down or up, a button of the panel) or on the mouse grid
// (the menu item, a cell clicked or passed over, a label or button the pointer reaches, a button
// clicked).
struct Step {
  enum class Kind {
    Key,
    AltKey,
    OwnKey,
    Select,
    DoubleClick,
    ClickBox,
    More,
    Back,
    TeckTabYes,
    OpenKeyboard,
    BoxChar,
    ClickKey,
    HoverKey,
    Shift,
    PanelButton,
    MouseMenu,
    ClickCell,
    HoverCell,
    EnterControl,
    MouseButton,
    WubiButton,
    MenuCommand
  } kind = Kind::Key;
  // The UTF-8 bytes of one character for Key, AltKey and BoxChar, with "\r" for the \n code; for
  // EnterControl it is a name from kGridControls. Other kinds leave it empty.
  std::string key;
  // The numbers from the parentheses, already range-checked by ParseScript where a code has a
  // range. Only Select uses both, as position and length; Shift has 1 for down and 0 for up.
  int a = 0, b = 0;
};

// A menu command may open a keyboard or the mouse grid, so its script shows them too.
bool UsesKeyboard(const Step& step) {
  return step.kind >= Step::Kind::TeckTabYes;
}

std::optional<int> ParseNumber(std::string_view s) {
  int n = 0;
  const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
  // The whole string has to be the number: "12x" stops at the x and is refused, as are an empty
  // string and a value too large for int. "-3" is accepted, so callers check the range themselves.
  if (ec != std::errc() || ptr != s.data() + s.size() || s.empty()) return std::nullopt;
  return n;
}

// Length of the UTF-8 character that starts at `i`.
size_t CharacterLength(std::string_view script, size_t i) {
  // Needs i inside the script. A lead byte takes the continuation bytes (10xxxxxx) that follow, so
  // "å" gives 2; ASCII or a stray continuation byte gives 1, so the scan moves forward on every
  // call.
  size_t n = 1;
  if (static_cast<unsigned char>(script[i]) >= 0xC0) {
    while (i + n < script.size() && (static_cast<unsigned char>(script[i + n]) & 0xC0) == 0x80) {
      ++n;
    }
  }
  return n;
}

// What the pointer reaching a control of the mouse grid's centre or its buttons does.
struct GridControl {
  std::string_view name;
  // A plain function pointer is enough because the lambdas in the table capture nothing; they only
  // drop the editor argument for handlers that take the state alone.
  void (*enter)(SharedState&, EditorBuffer&);
};
// Used twice: ParseScript accepts only names found here, and RunType looks the same name up again
// to call its handler. A new row is therefore enough to make another control reachable with \e.
constexpr GridControl kGridControls[] = {
    {"LabelMusSh", [](SharedState& s, EditorBuffer&) { LabelMusShMouseEnter(s); }},
    {"LabelMusSh2", [](SharedState& s, EditorBuffer&) { LabelMusShMouseEnter(s); }},
    {"LabelMusTv", LabelMusTvMouseEnter},
    {"LabelMusTh", LabelMusTvMouseEnter},
    {"ButtonMus1", [](SharedState& s, EditorBuffer&) { ButtonMus1MouseMove(s); }},
    {"ButtonMus3", [](SharedState& s, EditorBuffer&) { ButtonMus1MouseMove(s); }},
};

// The numbers of "(N)" or "(N,M)" at `i`, which is advanced past the closing parenthesis.
std::optional<std::vector<int>> ParseArguments(std::string_view script, size_t& i, size_t count) {
  if (i >= script.size() || script[i] != '(') return std::nullopt;
  const size_t close = script.find(')', i);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view inside = script.substr(i + 1, close - i - 1);
  std::vector<int> values;
  // Takes one number per round. "(3,4)" gives inside = "3,4": the first round reads "3" and cuts
  // to "4", the second finds no comma and ends. "()" and "(3,)" fail because ParseNumber refuses
  // the empty piece.
  while (true) {
    const size_t comma = inside.find(',');
    const auto n = ParseNumber(inside.substr(0, comma));
    if (!n) return std::nullopt;
    values.push_back(*n);
    if (comma == std::string_view::npos) break;
    inside.remove_prefix(comma + 1);
  }
  if (values.size() != count) return std::nullopt;
  // Moves i only on success; each refusal above returns with i where it was.
  i = close + 1;
  return values;
}

std::optional<std::vector<Step>> ParseScript(std::string_view script, std::string& error) {
  std::vector<Step> steps;
  for (size_t i = 0; i < script.size();) {
    if (script[i] != '\\') {
      const size_t n = CharacterLength(script, i);  // one key per UTF-8 character
      steps.push_back({Step::Kind::Key, std::string(script.substr(i, n)), 0, 0});
      i += n;
      continue;
    }
    if (i + 1 >= script.size()) {
      error = "skriptet slutar med \\";
      return std::nullopt;
    }
    const char c = script[i + 1];
    i += 2;
    std::optional<std::vector<int>> args;
    switch (c) {
      case 'n':
        steps.push_back({Step::Kind::Key, "\r", 0, 0});
        break;
      case '\\':
        steps.push_back({Step::Kind::Key, "\\", 0, 0});
        break;
      case 'a': {
        // Alt held with the key of the next character.
        if (i >= script.size()) {
          error = "skriptet slutar med \\a";
          return std::nullopt;
        }
        const size_t n = CharacterLength(script, i);
        steps.push_back({Step::Kind::AltKey, std::string(script.substr(i, n)), 0, 0});
        i += n;
        break;
      }
      case 'm':
        steps.push_back({Step::Kind::More, "", 0, 0});
        break;
      case 'B':
      case 'D':
      case 'L':
      case 'R':
      case 'H':
      case 'E':
      case 'z': {
        static constexpr std::pair<char, int> kOwnKeys[] = {
            {'B', 8}, {'D', 46}, {'L', 37}, {'R', 39}, {'H', 36}, {'E', 35}, {'z', 'Z'}};
        for (const auto& [code, virtualKey] : kOwnKeys) {
          if (code == c) steps.push_back({Step::Kind::OwnKey, "", virtualKey, c == 'z' ? 1 : 0});
        }
        break;
      }
      case 'r':
        steps.push_back({Step::Kind::Back, "", 0, 0});
        break;
      case 's':
        args = ParseArguments(script, i, 2);
        if (!args) break;
        steps.push_back({Step::Kind::Select, "", (*args)[0], (*args)[1]});
        break;
      case 'd':
        args = ParseArguments(script, i, 1);
        if (!args) break;
        steps.push_back({Step::Kind::DoubleClick, "", (*args)[0], 0});
        break;
      case 'c':
        args = ParseArguments(script, i, 1);
        if (!args || (*args)[0] < 1 || (*args)[0] > 3) {
          args.reset();
          break;
        }
        steps.push_back({Step::Kind::ClickBox, "", (*args)[0], 0});
        break;
      case 't':
        steps.push_back({Step::Kind::TeckTabYes, "", 0, 0});
        break;
      case 'w':
        steps.push_back({Step::Kind::WubiButton, "", 0, 0});
        break;
      case 'b': {
        // One character in parentheses, whatever it is: \b()) types ")".
        const size_t n = i + 1 < script.size() ? CharacterLength(script, i + 1) : 0;
        if (i + 1 + n < script.size() && script[i] == '(' && script[i + 1 + n] == ')') {
          steps.push_back({Step::Kind::BoxChar, std::string(script.substr(i + 1, n)), 0, 0});
          i += n + 2;
          args = std::vector<int>{};
        }
        break;
      }
      case 'M':
        steps.push_back({Step::Kind::MouseMenu, "", 0, 0});
        break;
      case 'C': {
        // A menu item named in parentheses, found when the step runs: captions follow the state.
        const size_t close = script.find(')', i);
        if (i < script.size() && script[i] == '(' && close != std::string_view::npos &&
            close > i + 1) {
          steps.push_back(
              {Step::Kind::MenuCommand, std::string(script.substr(i + 1, close - i - 1)), 0, 0});
          i = close + 1;
          args = std::vector<int>{};
        }
        break;
      }
      case 'e': {
        // A control's name in parentheses: the labels of the centre and the disarming buttons.
        const size_t close = script.find(')', i);
        if (i < script.size() && script[i] == '(' && close != std::string_view::npos) {
          const std::string_view name = script.substr(i + 1, close - i - 1);
          for (const GridControl& control : kGridControls) {
            if (control.name != name) continue;
            steps.push_back({Step::Kind::EnterControl, std::string(name), 0, 0});
            i = close + 1;
            args = std::vector<int>{};
          }
        }
        break;
      }
      case 'u': {
        args = ParseArguments(script, i, 1);
        const int n = args ? (*args)[0] : 0;
        if (n == 1 || n == 3 || n == 4 || n == 5) {
          steps.push_back({Step::Kind::MouseButton, "", n, 0});
        } else {
          args.reset();
        }
        break;
      }
      case 'o':
      case 'k':
      case 'h':
      case 'S':
      case 'x':
      case 'g':
      case 'v': {
        struct Range {
          char code;
          Step::Kind kind;
          int low, high;
        };
        static constexpr Range kRanges[] = {
            {'o', Step::Kind::OpenKeyboard, 1, 2},      {'k', Step::Kind::ClickKey, 1, kPanelKeys},
            {'h', Step::Kind::HoverKey, 1, kPanelKeys}, {'S', Step::Kind::Shift, 0, 1},
            {'x', Step::Kind::PanelButton, 1, 3},       {'g', Step::Kind::ClickCell, 1, kGridCells},
            {'v', Step::Kind::HoverCell, 1, kGridCells}};
        args = ParseArguments(script, i, 1);
        for (const Range& r : kRanges) {
          if (r.code != c || !args) continue;
          if ((*args)[0] < r.low || (*args)[0] > r.high) {
            args.reset();
          } else {
            steps.push_back({r.kind, "", (*args)[0], 0});
          }
        }
        break;
      }
      default:
        break;
    }
    const bool needsArgs = c == 's' || c == 'd' || c == 'c' || c == 'b' || c == 'o' || c == 'k' ||
                           c == 'h' || c == 'S' || c == 'x' || c == 'g' || c == 'v' || c == 'e' ||
                           c == 'u' || c == 'C';
    const bool known = needsArgs || c == 'n' || c == '\\' || c == 'a' || c == 'm' || c == 'r' ||
                       c == 't' || c == 'M' || c == 'w' || c == 'B' || c == 'D' || c == 'L' ||
                       c == 'R' || c == 'H' || c == 'E' || c == 'z';
    if (!known || (needsArgs && !args)) {
      error = std::string("felaktig kod i skriptet: \\") + c;
      return std::nullopt;
    }
  }
  return steps;
}

// The word around a byte position: the longest run of word bytes that holds it.
void SelectWordAt(EditorBuffer& editor, int pos) {
  const std::string text = editor.Text();
  const int size = static_cast<int>(text.size());
  // Positions count bytes from 1, hence p - 1. The bounds test comes first, so the loops below
  // stop at both ends of the text.
  auto word = [&](int p) { return p >= 1 && p <= size && IsWordByte(text[p - 1]); };
  if (!word(pos)) {
    // Between words, or outside the text, the caret is placed with nothing selected.
    editor.Select(pos, 0);
    return;
  }
  int start = pos, end = pos;
  while (word(start - 1)) --start;
  while (word(end + 1)) ++end;
  // Both ends are included, so the length needs + 1: in "ab cd" position 4 gives start 4 and end
  // 5, a selection of 2 bytes.
  editor.Select(start, end - start + 1);
}

// The word-wrap memo without a window: nothing is wrapped, so its rows are the editor's lines
// and an edit of a row is an edit of the editor's text.
class UnwrappedMemo : public WrappedMemo {
 public:
  explicit UnwrappedMemo(EditorBuffer& editor) : editor_(editor) {}
  int LineCount() const override { return static_cast<int>(Starts().size()); }
  std::string Line(int i) const override {
    const std::string text = editor_.Text();
    const auto [start, end] = Row(text, i);
    return text.substr(start, end - start);
  }
  void SetLine(int i, std::string_view line) override {
    const auto [start, end] = Row(editor_.Text(), i);
    editor_.Select(static_cast<int>(start) + 1, static_cast<int>(end - start));
    editor_.Insert(line);
  }
  void DeleteLine(int i) override {
    const std::string text = editor_.Text();
    const std::vector<size_t> starts = Starts();
    if (i < 0 || i >= static_cast<int>(starts.size())) return;
    const size_t start = starts[i];
    const size_t next = i + 1 < static_cast<int>(starts.size()) ? starts[i + 1] : text.size();
    editor_.Delete(static_cast<int>(start) + 1, static_cast<int>(next - start));
  }

 private:
  std::vector<size_t> Starts() const {
    const std::string text = editor_.Text();
    std::vector<size_t> starts{0};
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
      starts.push_back(at + 2);
    }
    return starts;
  }
  // Where row i's text starts and ends (before its line end).
  std::pair<size_t, size_t> Row(const std::string& text, int i) const {
    const std::vector<size_t> starts = Starts();
    if (i < 0 || i >= static_cast<int>(starts.size())) return {text.size(), text.size()};
    const size_t end = text.find("\r\n", starts[i]);
    return {starts[i], end == std::string::npos ? text.size() : end};
  }
  EditorBuffer& editor_;
};

// What the window's text widget does for the menu, done on the script's editor: the clipboard
// lives for the run. Redo, printing and PDF need the window; a script that asks for them fails.
class ScriptFrontEnd : public FrontEndCommands {
 public:
  explicit ScriptFrontEnd(EditorBuffer& editor) : editor_(editor) {}
  void RunOwn(Command command) override {
    switch (command) {
      case Command::Copy1:
        if (editor_.SelLength() > 0) clipboard_ = editor_.SelText();
        break;
      case Command::Cut1:
        if (editor_.SelLength() == 0) break;
        clipboard_ = editor_.SelText();
        editor_.Insert("");
        break;
      case Command::Paste1:
        if (!clipboard_.empty()) editor_.Insert(clipboard_);
        break;
      case Command::SelectAll1:
        editor_.Select(1, editor_.Length());
        break;
      case Command::Undo1:
        editor_.OwnKey('Z', true);
        break;
      default:
        unavailable_ = true;
        break;
    }
  }
  /// A command only the window can carry out was asked for.
  bool Unavailable() const { return unavailable_; }

 private:
  EditorBuffer& editor_;
  std::string clipboard_;
  bool unavailable_ = false;
};

// The file dialogs of a script are cancelled, and it starts no other program.
class NoDialogs : public FileDialogs {
 public:
  std::optional<std::string> Choose(const FileDialogRequest&) override { return std::nullopt; }
};
class NoStarter : public ProcessStarter {
 public:
  bool StartDetached(const std::string&) override { return false; }
};

std::string WithLf(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Drops a CR only when LF follows: "a\r\nb" becomes "a\nb", while a lone CR stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

int RunType(const std::vector<std::string>& args, Io io) {
  const std::string usage =
      "type [--utf8] [--offset N] [--lex2 DIR] [--space-takes-first] [--program DIR] LEX1DIR "
      "SCRIPT";
  std::string error;
  const auto a = Args::Parse(
      args, {{"--utf8", "--space-takes-first"}, {"--offset", "--lex2", "--program"}}, error);
  if (!a) return UsageError(io, error, usage);
  const auto offset = a->IntValue("--offset", 0);
  if (!offset) return UsageError(io, "--offset kräver ett heltal", usage);
  const auto& pos = a->Positionals();
  if (pos.size() != 2) return UsageError(io, "ange ett lexikon och ett skript", usage);
  const auto steps = ParseScript(pos[1], error);
  if (!steps) return UsageError(io, error, usage);

  if (!RequireLexicon(io, WithoutTrailingSeparator(pos[0]))) return kExitFailed;
  if (const auto lex2 = a->Value("--lex2");
      lex2 && !RequireLexiconFolder(io, WithoutTrailingSeparator(*lex2))) {
    return kExitFailed;
  }
  const auto program = a->Value("--program");
  std::error_code ec;
  if (program && !std::filesystem::is_directory(*program, ec)) {
    io.err << "ordvik-lex: programmappen finns inte: " << *program << "\n";
    return kExitFailed;
  }
  const CommandProgramFolder programFolder(program);
  SharedState s;
  StartForCommand(s, programFolder.str(), pos[0], a->Value("--lex2"));
  // The options stand for what the lexicon's teck.tab would set.
  s.chars.Utf8Lex = a->Has("--utf8");
  s.chars.CodeOffset = s.chars.Lex1Offset = s.chars.Lex2Offset = *offset;
  s.editor.SpaceTakesFirst = a->Has("--space-takes-first");
  if (!s.PendingMessage.empty()) {
    io.err << "ordvik-lex: " << s.PendingMessage << "\n";
    return kExitFailed;
  }

  MemoryEditor editor{std::string(kIntroductionText)};
  // The editor tells the rules what it does itself, as the window's editor does.
  const KeystrokeWatcher watcher(s, editor);
  // Shift held from \S(1) to \S(0) goes with every key between.
  KeyModifiers held;
  auto withHeld = [&](KeyStroke key) {
    key.Modifiers.Shift = key.Modifiers.Shift || held.Shift;
    return key;
  };
  const bool keyboardUsed = std::any_of(steps->begin(), steps->end(), UsesKeyboard);
  UnwrappedMemo memo(editor);
  NoDialogs dialogs;
  NoStarter starter;
  HelpMemos help;
  SpellingSession spelling;
  ScriptFrontEnd frontEnd(editor);
  OnScreenKeyboardState& board = s.onScreen;
  try {
    for (const Step& step : *steps) {
      switch (step.kind) {
        case Step::Kind::Key:
          StrokeKey(s, editor, withHeld(KeyOfCharacter(step.key)), step.key, held);
          break;
        case Step::Kind::OwnKey:
          StrokeKey(s, editor, {step.a, {.Control = step.b == 1}}, "", held);
          break;
        case Step::Kind::AltKey: {
          KeyStroke key = withHeld(KeyOfCharacter(step.key));
          key.Modifiers.Alt = true;
          StrokeKey(s, editor, key, step.key, held);
          break;
        }
        case Step::Kind::TeckTabYes:
          ButtonPTab1Click(s);
          break;
        case Step::Kind::OpenKeyboard:
          if (step.a == 1) {
            Enbytesbord1Click(s);
          } else {
            Tvabytesbord1Click(s);
          }
          break;
        case Step::Kind::BoxChar: {
          // Typed into the keyboard's box, wherever the focus is; a hidden box takes nothing.
          if (!board.PanelTBTang1.Visible) break;
          const KeyStroke key = withHeld(KeyOfCharacter(step.key));
          const std::string typed = step.key == "\n" ? "\r" : step.key;
          KeyDown(s, editor, KeyTarget::KeyboardBox, key.VirtualKey, key.Modifiers);
          KeyPress(s, editor, KeyTarget::KeyboardBox, typed);
          KeyUp(s, editor, s.Focus, held);
          break;
        }
        case Step::Kind::ClickKey:
          EditTBTangTClick(s, editor, step.a);
          break;
        case Step::Kind::HoverKey:
          EditTBTangTMouseMove(s, step.a);
          break;
        case Step::Kind::Shift:
          held.Shift = step.a == 1;
          if (held.Shift) {
            KeyDown(s, editor, s.Focus, kShiftKey, held);
          } else {
            KeyUp(s, editor, s.Focus, held);
          }
          break;
        case Step::Kind::PanelButton:
          if (step.a == 1) ButtonTBTang1Click(s);
          if (step.a == 2) ButtonTBTang2Click(s);
          if (step.a == 3) ButtonTBTang3Click(s);
          break;
        case Step::Kind::WubiButton:
          ButtonTBTang3Click(s);
          break;
        case Step::Kind::MouseMenu:
          MusskriftClick(s, editor);
          break;
        case Step::Kind::ClickCell:
          // The pointer comes over the cell before it clicks, as with a real click.
          EditMusTMouseMove(s, editor, step.a);
          EditMusTClick(s, editor, step.a);
          break;
        case Step::Kind::HoverCell:
          EditMusTMouseMove(s, editor, step.a);
          break;
        case Step::Kind::EnterControl:
          for (const GridControl& control : kGridControls) {
            if (control.name == step.key) control.enter(s, editor);
          }
          break;
        case Step::Kind::MouseButton:
          if (step.a == 1) ButtonMus1Click(s);
          if (step.a == 3) ButtonMus3Click(s);
          if (step.a == 4) ButtonMus4Click(s);
          if (step.a == 5) ButtonMus5Click(s);
          break;
        case Step::Kind::Select:
          editor.Select(step.a, step.b);
          SynEdit2MouseUp(s, editor);
          break;
        case Step::Kind::DoubleClick:
          SelectWordAt(editor, step.a);
          SynEdit2MouseUp(s, editor);
          break;
        case Step::Kind::ClickBox:
          EditPAltClick(s, &editor, step.a);
          break;
        case Step::Kind::More:
          LabelPAlt2Click(s);
          break;
        case Step::Kind::Back:
          LabelPAlt1Click(s);
          break;
        case Step::Kind::MenuCommand: {
          const std::vector<MenuItem> items = MenuItemsNamed(s, step.key);
          if (items.size() != 1) {
            io.err << "ordvik-lex: "
                   << (items.empty() ? "inget menyval heter " : "flera menyval heter ") << step.key
                   << "\n";
            return kExitUsage;
          }
          // A disabled item takes no click, as in the window.
          if (!items[0].Enabled) break;
          RunCommand({s, editor, memo, dialogs, starter, help, spelling, frontEnd},
                     items[0].Action);
          if (frontEnd.Unavailable()) {
            io.err << "ordvik-lex: menyvalet " << step.key << " kräver fönstret\n";
            return kExitUsage;
          }
          break;
        }
      }
      // What a step has to tell the user is said once, as the window's message box says it.
      if (!s.PendingMessage.empty()) {
        io.err << "ordvik-lex: " << s.PendingMessage << "\n";
        s.PendingMessage.clear();
      }
      // "Exit" with nothing unsaved ends the program: the keys after it reach no window.
      if (s.output.EndRequested) break;
    }
  } catch (const FileReadError& e) {
    io.err << "ordvik-lex: " << e.what() << "\n";
    return kExitFailed;
  }
  io.out << WithLf(editor.Text()) << "\n" << LookupStateJson(s) << "\n";
  if (keyboardUsed) io.out << KeyboardStateJson(s) << "\n";
  return kExitOk;
}

}  // namespace ordvik::cli
