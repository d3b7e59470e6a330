// A keystroke of the writing gesture, from the key press to the updated proposal boxes, on the
// generated 200,000-headword lexicon: through the core (TypeKey on an editor in memory) and,
// when the window is built, through a real window offscreen (key events sent to its editor,
// events processed until the boxes are painted). Prints medians; nothing here is a test.
// With --document-mb N (given once per size) the window types the same keys into the middle of
// a document of N MiB, beside a bare QPlainTextEdit holding the same document and typed into
// the same way, key for key in turn, and prints one window-key line per size.

#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/startup.h"
#include "base/editor_buffer.h"
#include "editor/memory_editor.h"
#include "input/keystroke_path.h"
#include "lexicon_generator.h"
#include "state/shared_state.h"

#ifdef ORDVIK_BENCH_WINDOW
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "app/ui/main_window.h"
#endif

namespace ordvik::bench {
namespace {

constexpr int kRounds = 3;

/// A key typed, and what box 1 showed after it in each round of the core's run.
struct Key {
  std::string text;
  bool inWord = false;  ///< a letter of the word: the key runs a lookup
  std::array<std::string, kRounds> box1;
};

struct Times {
  std::vector<double> wall, cpu;  // microseconds
};

double Micros(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

double ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const auto k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// Times one call, in wall time and in this thread's CPU time.
template <typename F>
void Time(Times& into, F&& call) {
  const double cpu0 = ThreadCpuMicros();
  const auto wall0 = std::chrono::steady_clock::now();
  call();
  into.wall.push_back(Micros(std::chrono::steady_clock::now() - wall0));
  into.cpu.push_back(ThreadCpuMicros() - cpu0);
}

void Report(const char* what, const Times& t) {
  std::printf("  %-34s %6zu keys  median %8.1f us wall %8.1f us cpu   p90 %8.1f us wall\n", what,
              t.wall.size(), Percentile(t.wall, 0.5), Percentile(t.cpu, 0.5),
              Percentile(t.wall, 0.9));
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(static_cast<char>(0xC0 | (b >> 6)));
      out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
    }
  }
  return out;
}

// Headwords early, in the middle and late in every letter file. The files of the digits are
// left out (a digit takes a proposal) and so are phrases (a blank ends the typed word).
std::vector<std::string> PickWords(const WrittenLexicon& lex) {
  std::vector<std::string> words;
  for (const auto& files : lex.letters) {
    if (files.records.size() < 4 || (files.letter >= '0' && files.letter <= '9')) continue;
    for (const double share : {0.05, 0.5, 0.95}) {
      const auto& rec = files.records[1 + static_cast<size_t>(share * (files.records.size() - 3))];
      if (rec.headword.find(' ') == std::string::npos) words.push_back(Latin1ToUtf8(rec.headword));
    }
  }
  return words;
}

// One word of the gesture: a blank, two commas, the word letter by letter, the digit 1.
std::vector<Key> Keys(const std::vector<std::string>& words) {
  std::vector<Key> keys;
  for (const std::string& w : words) {
    for (const char* k : {" ", ",", ","}) keys.push_back({k, false, {}});
    for (size_t i = 0; i < w.size();) {
      const size_t n = static_cast<unsigned char>(w[i]) >= 0xC0 ? 2 : 1;
      keys.push_back({w.substr(i, n), true, {}});
      i += n;
    }
    keys.push_back({"1", false, {}});
  }
  return keys;
}

// The generated lexicon as lexicon 1 and 2 of the program folder `programDir`.
StartupChoices BothLexicons(const std::filesystem::path& programDir, const std::string& lexDir) {
  return {programDir.string(), lexDir, lexDir, false};
}

void RunCore(const std::filesystem::path& programDir, const std::string& lexDir,
             std::vector<Key>& keys) {
  Times letters, all;
  // One state for all rounds, as the window keeps one.
  SharedState s;
  StartProgram(s, BothLexicons(programDir, lexDir));
  MemoryEditor editor;
  for (int round = 0; round < kRounds; ++round) {
    for (Key& key : keys) {
      Times one;
      Time(one, [&] { TypeKey(s, editor, key.text); });
      if (key.inWord) {
        letters.wall.push_back(one.wall[0]);
        letters.cpu.push_back(one.cpu[0]);
      }
      all.wall.push_back(one.wall[0]);
      all.cpu.push_back(one.cpu[0]);
      key.box1[round] = s.lookup.EditPAlt1.Text;
      if (key.text == "1") editor.Clear();  // the text stays short, as one line of writing
    }
  }
  std::printf("Through the core (TypeKey on a MemoryEditor), %d rounds:\n", kRounds);
  Report("letter of a ,, word (a lookup)", letters);
  Report("every key of \" ,,word1\"", all);
}

#ifdef ORDVIK_BENCH_WINDOW
void RunDocument(MainWindow& window, const std::vector<Key>& keys, int megabytes);

void RunWindow(int& argc, char** argv, const std::filesystem::path& programDir,
               const std::string& lexDir, const std::vector<Key>& keys,
               const std::vector<int>& documentSizes, size_t documentKeys) {
  // Offscreen unless a display is named (an Xvfb one, say).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  std::filesystem::current_path(programDir);  // the window starts in its program folder
  MainWindow window(BothLexicons(programDir, lexDir));
  window.show();
  QApplication::processEvents();
  auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("SynEdit2"));
  auto* box1 = window.findChild<QLineEdit*>(QStringLiteral("EditPAlt1"));
  if (!editor || !box1) throw std::runtime_error("the window lacks SynEdit2 or EditPAlt1");

  Times letters, all, showState;
  size_t differ = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (const Key& key : keys) {
      const QString text = QString::fromStdString(key.text);
      const int code = text[0].toUpper().unicode();
      Times one;
      Time(one, [&] {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &release);
        QApplication::processEvents();  // the repaint of what changed
      });
      if (key.inWord) {
        letters.wall.push_back(one.wall[0]);
        letters.cpu.push_back(one.cpu[0]);
        if (box1->text() != QString::fromStdString(key.box1[round])) ++differ;
      }
      all.wall.push_back(one.wall[0]);
      all.cpu.push_back(one.cpu[0]);
      if (key.text == "1") editor->clear();
    }
    for (int i = 0; i < 200; ++i) Time(showState, [&] { window.ShowState(); });
  }
  std::printf(
      "Through the window offscreen (key events to SynEdit2, then processEvents), %d rounds:\n",
      kRounds);
  Report("letter of a ,, word (a lookup)", letters);
  Report("every key of \" ,,word1\"", all);
  Report("ShowState alone (nothing changed)", showState);
  std::printf("  box 1 differed from the core's after %zu of %zu letters\n", differ,
              letters.wall.size());
  const std::vector<Key> few(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(
                                                              std::min(documentKeys, keys.size())));
  for (const int megabytes : documentSizes) RunDocument(window, few, megabytes);
}

// Lines of Swedish-looking words, a few of them with letters of two and three bytes, up to
// `bytes` of UTF-8 in all.
QString DocumentOf(size_t bytes) {
  static constexpr const char* kWords[] = {"och",  "att", "det", "är",    "på",   "för", "hus",
                                           "skog", "väg", "öga", "ström", "måne", "€",   "klocka"};
  std::string text;
  text.reserve(bytes + 64);
  unsigned seed = 7;
  size_t lineStart = 0;
  while (text.size() < bytes) {
    seed = seed * 1103515245u + 12345u;
    text += kWords[(seed >> 16) % std::size(kWords)];
    if (text.size() - lineStart > 70) {
      text += '\n';
      lineStart = text.size();
    } else {
      text += ' ';
    }
  }
  return QString::fromStdString(text);
}

// Puts the caret at the end of the document's middle line and returns its position.
int CaretToMiddle(QPlainTextEdit* edit) {
  QTextDocument* doc = edit->document();
  const QTextBlock middle = doc->findBlockByNumber(doc->blockCount() / 2);
  const int at = middle.position() + middle.length() - 1;
  QTextCursor cursor = edit->textCursor();
  cursor.setPosition(at);
  edit->setTextCursor(cursor);
  return at;
}

// Takes away what the keys typed since `from`, so every word is typed at the same place.
void RemoveTyped(QPlainTextEdit* edit, int from) {
  QTextCursor cursor = edit->textCursor();
  const int to = cursor.position();
  cursor.setPosition(from);
  cursor.setPosition(to, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  edit->setTextCursor(cursor);
}

void TypeInto(QWidget* target, const Key& key) {
  const QString text = QString::fromStdString(key.text);
  const int code = text[0].toUpper().unicode();
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, text);
  QApplication::sendEvent(target, &release);
  QApplication::processEvents();  // the repaint of what changed
}

// The window's editor and a bare QPlainTextEdit of the same size and font, each holding a
// document of `megabytes` MiB, take the keys in turn.
void RunDocument(MainWindow& window, const std::vector<Key>& keys, int megabytes) {
  auto* editor = window.findChild<QPlainTextEdit*>(QStringLiteral("SynEdit2"));
  const QString document = DocumentOf(static_cast<size_t>(megabytes) << 20);
  QPlainTextEdit bare;
  bare.setFont(editor->font());
  bare.setLineWrapMode(editor->lineWrapMode());
  bare.resize(editor->size());
  Times load;
  Time(load, [&] { bare.setPlainText(document); });
  bare.show();
  Time(load, [&] { editor->setPlainText(document); });
  std::printf("  setPlainText of the document: ordvik %.1f ms, bare %.1f ms\n", load.wall[1] / 1e3,
              load.wall[0] / 1e3);
  window.State().editor.EditorInUse = true;  // a text opened, not the greeting
  QApplication::processEvents();
  const int ordvikAt = CaretToMiddle(editor);
  const int bareAt = CaretToMiddle(&bare);
  QApplication::processEvents();
  Times ordvik, plain, digit;
  for (const Key& key : keys) {
    Time(ordvik, [&] { TypeInto(editor, key); });
    Time(plain, [&] { TypeInto(&bare, key); });
    if (key.text == "1") {
      digit.wall.push_back(ordvik.wall.back());
      RemoveTyped(editor, ordvikAt);
      RemoveTyped(&bare, bareAt);
      QApplication::processEvents();
    }
  }
  const double a = Percentile(ordvik.wall, 0.5);
  const double b = Percentile(plain.wall, 0.5);
  std::printf("window-key document_mb=%d ordvik_median_us=%.1f bare_median_us=%.1f ratio=%.2f\n",
              megabytes, a, b, b > 0 ? a / b : 0.0);
  // The digit that takes a proposal replaces the typed word in one undo step.
  std::printf("  the digit taking a proposal: %zu keys, ordvik median %.1f us\n", digit.wall.size(),
              Percentile(digit.wall, 0.5));
  std::fflush(stdout);
  editor->clear();
  QApplication::processEvents();
}
#endif

}  // namespace
}  // namespace ordvik::bench

int main(int argc, char** argv) {
  using namespace ordvik::bench;
  // --document-mb N (once per size) and --document-keys K (the first K keys of a round, typed
  // at each size) are the bench's own; the rest goes to Qt.
  std::vector<int> documentSizes;
  [[maybe_unused]] size_t documentKeys = 200;  // read by the window run only
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 < argc && std::strcmp(argv[i], "--document-mb") == 0) {
      documentSizes.push_back(std::atoi(argv[++i]));
    } else if (i + 1 < argc && std::strcmp(argv[i], "--document-keys") == 0) {
      documentKeys = static_cast<size_t>(std::atoi(argv[++i]));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  try {
    ScratchFolder folder("ordvik-keys-");
    const auto lexDir = folder.path() / "lex" / "sven";
    std::filesystem::create_directories(lexDir);
    const WrittenLexicon lex = WriteLexicon(lexDir, LexiconShape{});
    std::vector<Key> keys = Keys(PickWords(lex));
    // The lookup keeps no index of a letter file written in the last seconds; a lexicon in use
    // was written long before.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    std::printf("%zu headwords, %zu keys per round\n", lex.headwords, keys.size());
    RunCore(folder.path(), lexDir.string(), keys);
#ifdef ORDVIK_BENCH_WINDOW
    RunWindow(argc, argv, folder.path(), lexDir.string(), keys, documentSizes, documentKeys);
#else
    if (!documentSizes.empty()) std::fprintf(stderr, "keystroke bench: no window built\n");
#endif
  } catch (const std::exception& e) {
    std::fprintf(stderr, "keystroke bench: %s\n", e.what());
    return 1;
  }
  return 0;
}
