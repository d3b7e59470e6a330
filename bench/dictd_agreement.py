#!/usr/bin/env python3
"""Agreement of the program folder's lexicons with what dictd answers from the same FreeDict files.

For every headword of a dictionary, as its entry writes it, the translations that
`ordvik-lex lookup` finds (the content lines of the record, in order) are compared with the
translations of dictd's answer to DEFINE for that word (every definition dictd gives, in its
order). A headword agrees when the lookup finds it (the headword box shows the word) and the two
lists are equal. The reading lexicon rusv, which the set-up makes by reversing svru, has no
dictionary of its own: for each of its Russian words the Swedish words are compared, as sets and
without regard to case, with the Swedish headwords whose dictd answer in svru holds that Russian
word (without its stress marks).

Reading a dictd answer: the first line of a definition is the headword line (pronunciation and
grammar after the first " /" or " <"); a sense begins at a leading number ("2. "); the first
text line of a sense gives its translations, split at commas and semicolons outside brackets;
later lines of a sense and lines that begin with a capitalised label ("Note:") explain it, and
so does the line after a number that ends a line ("пиво 2.") or stands alone on an indented
line ("  3."), which number the explanations of one sense.

    bench/dictd_agreement.py --lex build/src/ordvik-lex --program ~/.local/share/ordvik \
        [--host 127.0.0.1 --port 2628] [--show 5] [PAIR...]

dictd must serve the dictionaries under the names below (sven, ensv, svru, svel, elsv, svja);
see the database lines of bench/README.md. PAIR names the lexicons to compare (default: all).
"""

import argparse
import gzip
import json
import re
import socket
import subprocess
import sys
import unicodedata

DICTD = "/usr/share/dictd"
PAIRS = {"sven": "swe-eng", "ensv": "eng-swe", "svru": "swe-rus", "svel": "swe-ell",
         "elsv": "ell-swe", "svja": "swe-jpn"}


def split_translations(t):
    out, depth, start = [], 0, 0
    for i, c in enumerate(t):
        if c in "([{":
            depth += 1
        if c in ")]}" and depth > 0:
            depth -= 1
        if depth > 0 or c not in ",;":
            continue
        if c == "," and 0 < i < len(t) - 1 and t[i - 1].isdigit() and t[i + 1].isdigit():
            continue
        out.append(t[start:i].strip())
        start = i + 1
    out.append(t[start:].strip())
    return [p for p in out if p]


LEADING = re.compile(r"^(\d{1,3})[.)](?:[ \t]+|$)")
TRAILING = re.compile(r"[ \t](\d{1,3})\.$")
LABEL = re.compile(r"^[A-Z][A-Za-z]*( [A-Za-z]+)?:( |$)")


def headword_of(line):
    m = re.search(r"[ \t][/<]", line)
    return (line[: m.start()] if m else line).strip()


def translations_of(definition):
    lines = definition.split("\n")
    out = []
    sense_open = True
    for line in lines[1:]:
        t = line.strip(" \t\r")
        m = LEADING.match(t)
        if m:
            t = t[m.end():].strip()
            sense_open = not (t == "" and line[:1] in " \t")
        m = TRAILING.search(t)
        explained = bool(m)
        if m:
            t = t[: m.start()].strip()
        if t and not LABEL.match(t):
            if sense_open:
                out.extend(split_translations(t))
                sense_open = False
        if explained:
            sense_open = False
    return out


def unique(items):
    seen, out = set(), []
    for i in items:
        if i.startswith("."):
            i = " " + i
        if i not in seen:
            seen.add(i)
            out.append(i)
    return out


class Dictd:
    """DICT protocol client; the questions go out in batches, each on a connection of its own,
    since dictd answers a limited number of queries per connection."""

    def __init__(self, host, port):
        self.host, self.port = host, port

    def define_all(self, db, words, batch=1000):
        answers = []
        for i in range(0, len(words), batch):
            answers += self._batch(db, words[i:i + batch])
        return answers

    def _batch(self, db, words):
        sock = socket.create_connection((self.host, self.port))
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        f = sock.makefile("rb")

        def line():
            return f.readline().decode("utf-8", "replace").rstrip("\r\n")

        line()  # the banner
        cmds = []
        for w in words:
            w = w.replace("\\", "\\\\").replace('"', '\\"')
            cmds.append(f'DEFINE {db} "{w}"\r\n')
        sock.sendall(("".join(cmds) + "QUIT\r\n").encode("utf-8"))
        answers = []
        for _ in words:
            status = line()
            defs = []
            if status.startswith("150"):
                while True:
                    s = line()
                    if s.startswith("250"):
                        break
                    if not s.startswith("151"):
                        raise RuntimeError(f"dictd: {s}")
                    body = []
                    while True:
                        l = line()
                        if l == ".":
                            break
                        body.append(l)
                    defs.append("\n".join(body))
            elif not status.startswith("552"):
                raise RuntimeError(f"dictd: {status!r}")
            answers.append(defs)
        sock.close()
        return answers


def dictd_number(s):
    digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    v = 0
    for c in s:
        v = v * 64 + digits.index(c)
    return v


def written_headwords(pair):
    """The headwords as the entries write them (typographic hyphens as "-", as they are typed),
    in index order, each once, with the index key they stand under."""
    data = gzip.open(f"{DICTD}/freedict-{pair}.dict.dz").read()
    seen, out = set(), []
    with open(f"{DICTD}/freedict-{pair}.index", encoding="utf-8") as idx:
        for line in idx:
            f = line.rstrip("\n").split("\t")
            if len(f) < 3 or f[0].startswith("00"):
                continue
            o, n = dictd_number(f[1]), dictd_number(f[2])
            hw = headword_of(data[o:o + n].decode("utf-8").split("\n", 1)[0])
            hw = hw.replace("\u2010", "-").replace("\u2011", "-")
            if hw and hw not in seen:
                seen.add(hw)
                out.append((hw, f[0]))
    return out


def charset(lexdir):
    """The lookup options of a lexicon as its teck.tab sets them."""
    try:
        lines = open(f"{lexdir}/teck.tab", encoding="utf-8", errors="replace").read().splitlines()
    except OSError:
        return []
    if "Kodtext" not in lines:
        return []
    i = lines.index("Kodtext")
    code = lines[i + 11].lstrip(".") if i + 11 < len(lines) else ""
    return {"204": ["--offset", "848"], "161": ["--offset", "720"],
            "255": ["--utf8"], "UTF": ["--utf8"]}.get(code, [])


RAW_BYTE = re.compile(r"\\u00([89a-f][0-9a-f])")
WEB_LINK = re.compile(r'<[^"]*"')


def shown_text(s, offset):
    """A buffer line of the lookup's JSON as the lookup shows it: raw bytes through the offset."""
    out = []
    for c in s:
        o = ord(c)
        if 0xF0000 <= o <= 0xF00FF:
            b = o - 0xF0000
            out.append(chr(b + offset) if b >= 192 else chr(b))
        else:
            out.append(c)
    return "".join(out)


def lookups(lex, lexdir, words, options):
    offset = int(options[1]) if options[:1] == ["--offset"] else 0
    results = []
    for i in range(0, len(words), 400):
        chunk = words[i:i + 400]
        out = subprocess.run([lex, "lookup", *options, lexdir, *chunk], check=True,
                             capture_output=True).stdout.decode("utf-8")
        for line in out.splitlines():
            j = json.loads(RAW_BYTE.sub(lambda m: "\\udb80\\udc" + m.group(1), line))
            buf = [shown_text(b, offset) for b in j["buffer"]]
            # The web links the media step puts behind the record's lines are no translations:
            # a link is "<", its name and its quoted address, a web list ">&" and its name.
            while len(buf) > 1 and (WEB_LINK.match(buf[-1]) or buf[-1].startswith('>&')):
                buf.pop()
            results.append((j["headword"], j["exact"], buf))
        if len(results) != i + len(chunk):
            raise RuntimeError("lookup gave fewer answers than words")
    return results


def compare_pair(args, name, dictd):
    pair = PAIRS[name]
    lexdir = f"{args.program}/lex/{name}"
    keyed = written_headwords(pair)
    words = [w for w, _ in keyed]
    options = charset(lexdir)
    found = lookups(args.lex, lexdir, words, options)
    agree, unmarked, first_letter, not_found, differ = 0, 0, 0, [], []
    expected_all = {}
    answers = dictd.define_all(name, words)
    # A word dictd does not take as written ("lika ... som") is asked for by its index key.
    missing = [i for i, a in enumerate(answers) if not a]
    for i, a in zip(missing, dictd.define_all(name, [keyed[i][1] for i in missing])):
        answers[i] = a
    for word, (headword, exact, buf), defs in zip(words, found, answers):
        expected = unique(t for d in defs for t in translations_of(d))
        expected_all[word] = expected
        got = buf[1:]
        # The lookup ignores the first letter's case: "Gud" finds the record of "gud".
        if headword != "." + word and headword[:1] == "." and headword[2:] == word[1:]:
            first_letter += 1
        if headword != "." + word and not (headword[:1] == "." and headword[2:] == word[1:]):
            not_found.append((word, headword))
        elif got != expected:
            differ.append((word, got, expected))
            unmarked += [strip_marks(t) for t in got] == unique(strip_marks(t) for t in expected)
        else:
            agree += 1
    n = len(words)
    print(f"{name}: {agree} of {n} headwords agree ({100.0 * agree / n:.1f}%), "
          f"{agree + unmarked} ({100.0 * (agree + unmarked) / n:.1f}%) with combining marks "
          f"left out and ё read as е; {len(not_found)} not found, "
          f"{len(differ)} with other translations; {first_letter} found under a headword "
          f"written with the other case of the first letter")
    for w, h in not_found[: args.show]:
        print(f"  not found: {w!r} (shown: {h!r})")
    for w, g, e in differ[: args.show]:
        print(f"  {w!r}: lexicon {g} dictd {e}")
    return expected_all


def without_marks(s):
    return "".join(c for c in unicodedata.normalize("NFC", s) if not (0x300 <= ord(c) < 0x370))


def strip_marks(s):
    """The text without combining marks (Russian stress) and with ё as е, as an 8-bit Cyrillic
    lexicon holds it."""
    s = "".join(c for c in unicodedata.normalize("NFC", s) if not (0x300 <= ord(c) < 0x370))
    return s.replace("ё", "е").replace("Ё", "Е")


def compare_reversal(args, svru):
    """rusv against svru's dictd answers turned round: which Swedish words hold a Russian one."""
    lexdir = f"{args.program}/lex/rusv"
    expected = {}
    for sw, trs in svru.items():
        for t in trs:
            expected.setdefault(without_marks(t), set()).add(sw)
    words = sorted(expected)
    found = lookups(args.lex, lexdir, words, charset(lexdir))
    agree, not_found, differ = 0, [], []
    for word, (headword, exact, buf) in zip(words, found):
        # The lexicon keeps one record for the spellings of one index key ("Gud", "gud").
        got = {t.lower() for t in buf[1:]}
        want = {t.lower() for t in expected[word]}
        if headword != "." + word:
            not_found.append((word, headword))
        elif got != want:
            differ.append((word, sorted(got), sorted(want)))
        else:
            agree += 1
    n = len(words)
    print(f"rusv: {agree} of {n} Russian words agree with svru turned round "
          f"({100.0 * agree / n:.1f}%); {len(not_found)} not found, {len(differ)} differ")
    for w, h in not_found[: args.show]:
        print(f"  not found: {w!r} (shown: {h!r})")
    for w, g, e in differ[: args.show]:
        print(f"  {w!r}: lexicon {g} svru {e}")


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    p.add_argument("--lex", required=True, help="the ordvik-lex program")
    p.add_argument("--program", required=True, help="the prepared program folder")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=2628)
    p.add_argument("--show", type=int, default=5, help="examples shown of each kind")
    p.add_argument("pairs", nargs="*", default=list(PAIRS) + ["rusv"])
    args = p.parse_args()
    dictd = Dictd(args.host, args.port)
    answers = {}
    for name in args.pairs:
        if name == "rusv":
            if "svru" not in answers:
                answers["svru"] = compare_pair(args, "svru", dictd)
            compare_reversal(args, answers["svru"])
        else:
            answers[name] = compare_pair(args, name, dictd)
    return 0


if __name__ == "__main__":
    sys.exit(main())
