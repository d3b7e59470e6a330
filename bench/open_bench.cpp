// Opening and saving a large text through the real window offscreen: a generated text of
// Swedish and Russian words (lines of a few words, some lines of many kilobytes) is opened by
// "Hämta UTF8-kodad Utfil" and saved by "Spara UTF8-kodad Utfil som", the file dialogs answered
// by the bench. The open is timed against its floor, reading the same file into a QString, in
// the same run; the resident memory is read after the open and after the save. The 8-bit open
// is measured the same way on the text's Latin-1 twin. Nothing here is a test.

#include <time.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "base/file_dialog.h"
#include "lexicon_generator.h"

namespace ordvik::bench {
namespace {

namespace fs = std::filesystem;

// Words of both languages as UTF-8; the Latin-1 twin of the text takes only the Swedish ones.
constexpr const char* kSwedish[] = {
    "och",       "att",     "det",    "som",   "en",        "på",     "är",    "av",       "för",
    "med",       "till",    "den",    "har",   "de",        "inte",   "om",    "ett",      "han",
    "men",       "var",     "jag",    "sig",   "från",      "vi",     "så",    "kan",      "man",
    "när",       "år",      "säger",  "hon",   "också",     "efter",  "eller", "nu",       "sin",
    "där",       "vid",     "mot",    "ska",   "skulle",    "kommer", "ut",    "får",      "finns",
    "vara",      "hade",    "alla",   "andra", "mycket",    "än",     "här",   "då",       "sedan",
    "över",      "bara",    "också",  "blir",  "upp",       "även",   "vad",   "två",      "dag",
    "människor", "världen", "kärlek", "hälsa", "översätta", "ordbok", "språk", "skrivbord"};
constexpr const char* kRussian[] = {
    "и",      "в",      "не",       "на",      "я",      "что",     "он",      "с",
    "как",    "это",    "по",       "но",      "они",    "к",       "у",       "мы",
    "из",     "за",     "от",       "о",       "так",    "для",     "же",      "все",
    "она",    "было",   "ещё",      "только",  "когда",  "уже",     "человек", "время",
    "жизнь",  "день",   "рука",     "работа",  "слово",  "место",   "вопрос",  "лицо",
    "глаз",   "страна", "друг",     "сторона", "дом",    "словарь", "язык",    "перевод",
    "читать", "писать", "говорить", "знать",   "хорошо", "большой", "новый",   "русский"};

class Draw {
 public:
  explicit Draw(uint64_t seed) : engine_(seed) {}
  size_t Below(size_t n) { return static_cast<size_t>(engine_() % n); }

 private:
  std::mt19937_64 engine_;
};

// A text of about `size` bytes: lines of 3 to 17 words, Swedish and Russian mixed (in the 8-bit
// twin Swedish only, as Latin-1), one line in 2,000 of 500 to 3,000 words, an empty line now
// and then; every line ends in `lineEnd`.
std::string MakeText(size_t size, bool latin1, std::string_view lineEnd, uint64_t seed) {
  Draw draw(seed);
  std::string text;
  text.reserve(size + 200'000);
  const auto word = [&] {
    const bool russian = !latin1 && draw.Below(3) == 0;
    const char* w = russian ? kRussian[draw.Below(std::size(kRussian))]
                            : kSwedish[draw.Below(std::size(kSwedish))];
    if (!latin1) {
      text += w;
      return;
    }
    // Swedish letters are two bytes in UTF-8 and one in Latin-1.
    for (const char* p = w; *p != 0; ++p) {
      const auto c = static_cast<unsigned char>(*p);
      if (c == 0xC3) {
        text.push_back(static_cast<char>(0xC0 | (static_cast<unsigned char>(*++p) & 0x3F)));
      } else {
        text.push_back(*p);
      }
    }
  };
  while (text.size() < size) {
    const size_t words = draw.Below(2000) == 0 ? 500 + draw.Below(2500)
                         : draw.Below(30) == 0 ? 0
                                               : 3 + draw.Below(15);
    for (size_t i = 0; i < words; ++i) {
      if (i > 0) text += draw.Below(12) == 0 ? ", " : " ";
      word();
    }
    if (words > 0) text += '.';
    text += lineEnd;
  }
  return text;
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kernel's figure for this process, in MiB: "VmRSS" now, "VmHWM" the peak so far.
double StatusMiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const size_t n = std::strlen(field);
  while (std::getline(status, line)) {
    if (line.compare(0, n, field) == 0 && line.size() > n && line[n] == ':') {
      return std::stod(line.substr(n + 1)) / 1024.0;
    }
  }
  return 0;
}

double Millis(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

template <typename F>
double TimeMs(F&& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return Millis(std::chrono::steady_clock::now() - start);
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The dialogs answer with the next name prepared.
class BenchDialogs : public FileDialogs {
 public:
  std::optional<std::string> next;
  std::optional<std::string> Choose(const FileDialogRequest&) override {
    std::optional<std::string> answer = std::move(next);
    next.reset();
    return answer;
  }
};

// The floor: the file's bytes read into a QString, as the plainest program would.
double FloorMs(const fs::path& path, bool latin1, qsizetype& length) {
  return TimeMs([&] {
    QFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.string());
    const QByteArray bytes = file.readAll();
    const QString text = latin1 ? QString::fromLatin1(bytes) : QString::fromUtf8(bytes);
    length = text.size();
  });
}

struct Options {
  int documentMb = 50;
  int rounds = 3;
  bool crlf = false;
  bool bare = false;  ///< a bare QPlainTextEdit in place of the window, for comparison
};

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--document-mb" && i + 1 < argc) {
      o.documentMb = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--rounds" && i + 1 < argc) {
      o.rounds = std::max(1, std::atoi(argv[++i]));
    } else if (arg == "--crlf") {
      o.crlf = true;
    } else if (arg == "--bare") {
      o.bare = true;
    } else {
      throw std::runtime_error(
          "usage: ordvik_open_bench [--document-mb N] [--rounds N] [--crlf] [--bare]");
    }
  }
  return o;
}

class Bench {
 public:
  Bench(MainWindow& window, BenchDialogs& dialogs) : window_(window), dialogs_(dialogs) {
    editor_ = window.findChild<QPlainTextEdit*>(QStringLiteral("SynEdit2"));
    if (editor_ == nullptr) throw std::runtime_error("the window lacks SynEdit2");
  }

  // Runs a menu item as the user's click does, then lets the window paint what changed.
  double Trigger(const char* item, std::optional<std::string> answer) {
    auto* action = window_.menuBar()->findChild<QAction*>(QString::fromLatin1(item));
    if (action == nullptr) throw std::runtime_error(std::string("no menu item ") + item);
    dialogs_.next = std::move(answer);
    return TimeMs([&] {
      action->trigger();
      QApplication::processEvents();
    });
  }

  // The open replaces whatever the editor holds, as a user's next open does.
  double Open(const char* item, const fs::path& file, int expectedLines) {
    const double ms = Trigger(item, file.string());
    if (editor_->document()->blockCount() != expectedLines) {
      throw std::runtime_error("the editor shows " +
                               std::to_string(editor_->document()->blockCount()) +
                               " lines, the file has " + std::to_string(expectedLines));
    }
    return ms;
  }

 private:
  MainWindow& window_;
  BenchDialogs& dialogs_;
  QPlainTextEdit* editor_ = nullptr;
};

int Lines(std::string_view text) {
  // Each line ends in a line end, after which the editor shows no line of its own.
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// What the widget alone costs: the file read into a QString and given to a bare editor that
// keeps long lines on one row, as the window's does.
void RunBare(const fs::path& file, int lines, const Options& o, double fileMb) {
  QPlainTextEdit editor;
  editor.setLineWrapMode(QPlainTextEdit::NoWrap);
  editor.resize(1000, 700);
  editor.show();
  QApplication::processEvents();
  const double idleMb = StatusMiB("VmRSS");
  std::vector<double> times;
  double afterFirstMb = 0;
  for (int r = 0; r < o.rounds; ++r) {
    editor.clear();
    QApplication::processEvents();
    times.push_back(TimeMs([&] {
      QFile in(QString::fromStdString(file.string()));
      if (!in.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the text");
      editor.setPlainText(QString::fromUtf8(in.readAll()));
      QApplication::processEvents();
    }));
    if (r == 0) afterFirstMb = StatusMiB("VmRSS");
    if (editor.document()->blockCount() != lines + 1) throw std::runtime_error("lines differ");
  }
  std::printf(
      "bare document_mb=%d bare_ms=%.0f resident_mb=%.0f idle_mb=%.0f file_mb=%.1f "
      "memory_ratio=%.2f\n",
      o.documentMb, Median(times), afterFirstMb, idleMb, fileMb, afterFirstMb / fileMb);
}

void Run(int& argc, char** argv, const Options& o) {
  ScratchFolder folder("ordvik-open-");
  const fs::path programDir = folder.path() / "program";
  fs::create_directories(programDir);
  // The window keeps its recovery file under the state folder: here, in the scratch folder.
  setenv("XDG_STATE_HOME", (folder.path() / "state").c_str(), 1);
  const size_t size = static_cast<size_t>(o.documentMb) << 20;
  const std::string_view lineEnd = o.crlf ? "\r\n" : "\n";
  const fs::path utf8File = folder.path() / "stor.txt";
  const fs::path ansiFile = folder.path() / "stor-ansi.txt";
  const fs::path saved = folder.path() / "sparad.txt";
  int utf8Lines = 0, ansiLines = 0;
  {
    const std::string utf8 = MakeText(size, false, lineEnd, 20270103);
    utf8Lines = Lines(utf8);
    WriteFile(utf8File, utf8);
    const std::string ansi = MakeText(size, true, lineEnd, 20270104);
    ansiLines = Lines(ansi);
    WriteFile(ansiFile, ansi);
  }
  const double fileMb = static_cast<double>(fs::file_size(utf8File)) / (1024.0 * 1024.0);

  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (o.bare) {
    RunBare(utf8File, utf8Lines, o, fileMb);
    return;
  }
  fs::current_path(programDir);  // the window starts in its program folder
  MainWindow window;
  BenchDialogs dialogs;
  window.UseDialogs(dialogs);
  window.resize(1200, 800);
  window.show();
  QApplication::processEvents();
  Bench bench(window, dialogs);
  const double idleMb = StatusMiB("VmRSS");

  // The first open and the save, for the memory they leave; then the rounds for the times.
  std::vector<double> opened, floors;
  qsizetype length = 0;
  floors.push_back(FloorMs(utf8File, false, length));
  opened.push_back(bench.Open("GetUtfil1", utf8File, utf8Lines));
  const double afterOpenMb = StatusMiB("VmRSS");
  const double saveMs = bench.Trigger("SaveUtfil1", saved.string());
  const double afterSaveMb = StatusMiB("VmRSS");
  for (int r = 1; r < o.rounds; ++r) {
    floors.push_back(FloorMs(utf8File, false, length));
    opened.push_back(bench.Open("GetUtfil1", utf8File, utf8Lines));
  }
  const double afterRoundsMb = StatusMiB("VmRSS");

  std::vector<double> ansiOpened, ansiFloors;
  for (int r = 0; r < o.rounds; ++r) {
    ansiFloors.push_back(FloorMs(ansiFile, true, length));
    ansiOpened.push_back(bench.Open("GetANSI1", ansiFile, ansiLines));
  }
  const double afterAnsiMb = StatusMiB("VmRSS");

  const bool sameBytes = ReadFile(saved) == ReadFile(utf8File);
  std::printf("%s line ends, %d lines (UTF-8) and %d (8-bit), %d rounds, medians\n",
              o.crlf ? "CR LF" : "LF", utf8Lines, ansiLines, o.rounds);
  std::printf("resident before the first open: %.0f MB\n", idleMb);
  const auto line = [&](const char* what, double ms, double floor, double resident) {
    std::printf(
        "%s document_mb=%d ordvik_ms=%.0f floor_ms=%.0f ratio=%.2f resident_mb=%.0f file_mb=%.1f "
        "memory_ratio=%.2f\n",
        what, o.documentMb, ms, floor, ms / floor, resident, fileMb, resident / fileMb);
  };
  line("open", Median(opened), Median(floors), afterOpenMb);
  std::printf(
      "save document_mb=%d ordvik_ms=%.0f resident_mb=%.0f file_mb=%.1f "
      "memory_ratio=%.2f bytes_equal=%s\n",
      o.documentMb, saveMs, afterSaveMb, fileMb, afterSaveMb / fileMb, sameBytes ? "yes" : "NO");
  std::printf("resident after %d more opens: %.0f MB\n", o.rounds - 1, afterRoundsMb);
  line("open-ansi", Median(ansiOpened), Median(ansiFloors), afterAnsiMb);
  std::printf("peak resident: %.0f MB\n", StatusMiB("VmHWM"));
  if (!sameBytes) throw std::runtime_error("the saved file differs from the file opened");
}

}  // namespace
}  // namespace ordvik::bench

int main(int argc, char** argv) {
  try {
    const ordvik::bench::Options options = ordvik::bench::ParseOptions(argc, argv);
    ordvik::bench::Run(argc, argv, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "open bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
