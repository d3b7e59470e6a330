#!/usr/bin/env python3
"""Kill -9 trials of the commands that replace files: `ordvik-lex insert`, `reverse`, `unhex` and
the window's save (through bench/save_driver.cpp, the core command the menu item runs).

Each trial copies the folder the command writes into, starts the command, kills it with SIGKILL
at a random instant between its start and a little after the time a whole run takes, and looks
at what is left:

- every file the command replaces must be the old one or the new one (a file the run creates may
  be missing); a backup (.bak) must be absent, the old backup or the old file;
- files that are neither in the folder before nor after a whole run are counted as leftovers of
  the kill (temporary files, a commit journal);
- then the same command runs again to its end, and the folder must hold exactly what one whole
  run or two whole runs give: every name and every byte, so nothing the killed run left behind
  survives the next run, and a half-done commit was either finished or never visible.

    bench/crash_trials.py [--trials N] [--build DIR] [--seed S] [--keep] [TOOL ...]

TOOL is insert, reverse, unhex or save (all four by default). The figures are printed per tool;
the exit status is 1 when a trial found a file that is neither old nor new or a next run that
did not end as a whole run would. Failing trials are kept under the work folder for a look.
"""

import argparse
import hashlib
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DICTD = Path("/usr/share/dictd")
EMPTY = hashlib.sha256(b"").hexdigest()


def say(*args):
    print(*args, flush=True)


def snapshot(folder):
    """Every regular file below the folder: relative name -> digest of its bytes."""
    files = {}
    for path in sorted(folder.rglob("*")):
        if path.is_file() and not path.is_symlink():
            files[str(path.relative_to(folder))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return files


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, **kw)


def must(cmd, what):
    r = run(cmd)
    if r.returncode != 0:
        sys.exit(f"{what} misslyckades ({r.returncode}): {r.stderr.decode(errors='replace')}")


def build(build_dir):
    """ordvik-lex and the save driver; the benchmarks' option is switched on for the driver."""
    lex = build_dir / "src" / "ordvik-lex"
    driver = build_dir / "bench" / "ordvik_save_driver"
    if not driver.exists():
        must(["cmake", "-S", str(ROOT), "-B", str(build_dir), "-DORDVIK_BENCH=ON"], "cmake")
    must(["ninja", "-C", str(build_dir), "ordvik-lex", "ordvik_save_driver"], "ninja")
    return lex, driver


def latin1_words(rng, n):
    letters = "abcdefghijklmnopqrstuvwxyzåäö"
    return ["".join(rng.choice(letters) for _ in range(rng.randint(3, 12))) for _ in range(n)]


def prepare(work, lex, rng):
    """The data every scenario starts from."""
    data = work / "data"
    data.mkdir()
    # Two lexicons imported from Debian's FreeDict dictionaries when they are installed, else
    # built from generated lists.
    for name, pair in (("sven", "swe-eng"), ("ensv", "eng-swe")):
        index, dict_dz = DICTD / f"freedict-{pair}.index", DICTD / f"freedict-{pair}.dict.dz"
        if index.exists() and dict_dz.exists():
            must([str(lex), "import-dictd", str(index), str(dict_dz), str(data / name)], "import-dictd")
        else:
            seed_list = data / f"{name}.txt"
            words = latin1_words(rng, 5000)
            seed_list.write_bytes("".join(f"{w} / {w[::-1]}\r\n" for w in words).encode("latin-1"))
            (data / name).mkdir()
            must([str(lex), "insert", str(seed_list), str(data / name)], "insert")
    # A list of 20,000 entries in the lexicon's 8-bit form, spread over every letter file.
    words = latin1_words(rng, 20000)
    lines = "".join(f"{w} / {rng.choice(words)} / {w.upper()}\r\n" for w in words)
    (data / "lista.txt").write_bytes(lines.encode("latin-1"))
    # A binary file of 8 MB as hex text, and a UTF-8 text of 2 MB for the save.
    blob = data / "blob.bin"
    blob.write_bytes(rng.randbytes(8 << 20))
    with open(data / "blob.hex", "wb") as out:
        r = subprocess.run([str(lex), "hex", str(blob)], stdout=out)
        if r.returncode != 0:
            sys.exit("hex misslyckades")
    text = "".join(f"Rad {i}: {' '.join(rng.sample(words, 6))} — åäö\r\n" for i in range(30000))
    (data / "text.txt").write_bytes(text.encode())
    return data


def scenarios(data, lex, driver):
    """name -> (how to make the folder before the run, the command over that folder)."""

    def lexicon_copy(name):
        return lambda d: shutil.copytree(data / name, d)

    def folder_with(name, content):
        def make(d):
            d.mkdir()
            (d / name).write_bytes(content)

        return make

    return {
        "insert": (lexicon_copy("sven"), lambda d: [str(lex), "insert", str(data / "lista.txt"), str(d)]),
        "reverse": (lexicon_copy("ensv"), lambda d: [str(lex), "reverse", str(data / "sven"), str(d)]),
        "unhex": (folder_with("ut.bin", b"den gamla filen\r\n" * 1000),
                  lambda d: [str(lex), "unhex", str(data / "blob.hex"), str(d / "ut.bin")]),
        "save": (folder_with("text.txt", "den gamla texten\r\n".encode() * 1000),
                 lambda d: [str(driver), str(data / "text.txt"), str(d / "text.txt")]),
    }


def whole_runs(work, make, command):
    """The folder before, after one whole run and after two, and the time a run takes."""
    states, times = [], []
    folder = work / "reference"
    make(folder)
    states.append(snapshot(folder))
    for _ in range(2):
        start = time.monotonic()
        must(command(folder), "referenskörningen")
        times.append(time.monotonic() - start)
        states.append(snapshot(folder))
    shutil.rmtree(folder)
    return states, max(times)


def after_kill(state, before, once):
    """Files neither old nor new, and leftovers of the kill, in the folder the kill left."""
    bad, extra = [], []
    for name in sorted(set(before) | set(once) | set(state)):
        if name not in before and name not in once:
            extra.append(name)
        elif name.endswith(".bak"):
            # The backup is made from the file it replaces: the old backup, or the old file.
            allowed = {before.get(name), once.get(name), before.get(name[:-3] + "lex")}
            if state.get(name) not in allowed:
                bad.append(name)
        elif state.get(name) not in (before.get(name), once.get(name)):
            bad.append(name)
    # The files whose content the run changes. A backup is not content, and an empty file the run
    # creates (the folder's lock file) carries none: its presence makes no lexicon half new.
    changed = [n for n in set(before) | set(once)
               if before.get(n) != once.get(n) and not n.endswith(".bak")
               and not (n not in before and once[n] == EMPTY)]
    old = sum(state.get(n) == before.get(n) for n in changed)
    new = sum(state.get(n) == once.get(n) for n in changed)
    if bad:
        kind = "trasig"
    elif new == 0:
        kind = "gammal"
    elif old == 0:
        kind = "ny"
    else:
        kind = "blandad"
    return kind, bad, extra


def trials(tool, make, command, n, work, rng):
    (before, once, twice), duration = whole_runs(work, make, command)
    figures = {"gammal": 0, "ny": 0, "blandad": 0, "trasig": 0}
    killed = leftovers = next_ok = next_failed = 0
    failures = []
    for i in range(n):
        folder = work / f"{tool}-{i}"
        make(folder)
        proc = subprocess.Popen(command(folder), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0, duration * 1.2))
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
            killed += 1
        proc.wait()
        kind, bad, extra = after_kill(snapshot(folder), before, once)
        figures[kind] += 1
        leftovers += bool(extra)

        again = run(command(folder))
        final = snapshot(folder)
        ok = again.returncode == 0 and final in (once, twice)
        if ok:
            next_ok += 1
        else:
            next_failed += 1
        if bad or not ok:
            why = []
            if bad:
                why.append("varken gammal eller ny efter kill: " + ", ".join(bad[:5]))
            if again.returncode != 0:
                why.append(f"nästa körning slutade med {again.returncode}: "
                           + again.stderr.decode(errors="replace").strip()[:200])
            elif not ok:
                ref = min((once, twice), key=lambda r: len(set(r.items()) ^ set(final.items())))
                differ = sorted({k for k, _ in set(ref.items()) ^ set(final.items())})
                why.append("efter nästa körning skiljer sig: " + ", ".join(differ[:8]))
            failures.append((i, kind, extra[:5], why))
            shutil.move(str(folder), str(work / "fel" / f"{tool}-{i}"))
        else:
            shutil.rmtree(folder)
    return {
        "tid": duration, "försök": n, "dödade": killed, **figures,
        "kvarlämnat": leftovers, "nästa_ok": next_ok, "nästa_fel": next_failed,
        "fel": failures,
    }


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("tools", nargs="*", default=["insert", "reverse", "unhex", "save"])
    p.add_argument("--trials", type=int, default=50, help="försök per verktyg (50)")
    p.add_argument("--build", default=str(ROOT / "build"), help="byggmappen (build)")
    p.add_argument("--seed", type=int, default=None)
    p.add_argument("--keep", action="store_true", help="behåll arbetsmappen")
    a = p.parse_args()

    seed = a.seed if a.seed is not None else random.randrange(1 << 30)
    rng = random.Random(seed)
    lex, driver = build(Path(a.build).resolve())
    work = Path(tempfile.mkdtemp(prefix="ordvik-crash-"))
    (work / "fel").mkdir()
    say(f"Frö {seed}, arbetsmapp {work}")
    data = prepare(work, lex, rng)
    all_scenarios = scenarios(data, lex, driver)

    failed = False
    for tool in a.tools:
        if tool not in all_scenarios:
            sys.exit(f"Okänt verktyg {tool}: välj bland {', '.join(all_scenarios)}")
        make, command = all_scenarios[tool]
        r = trials(tool, make, command, a.trials, work, rng)
        say(f"{tool}: {r['försök']} försök, hel körning {r['tid']:.2f} s, dödad under körningen "
            f"{r['dödade']}; efter kill: gammal {r['gammal']}, ny {r['ny']}, blandad {r['blandad']}, "
            f"trasig {r['trasig']}; kvarlämnade filer efter kill i {r['kvarlämnat']}; "
            f"nästa körning som en hel: {r['nästa_ok']}, avvikande: {r['nästa_fel']}")
        failed = failed or bool(r["fel"])
        for i, kind, extra, why in r["fel"][:5]:
            say(f"  försök {i} ({kind}; kvar efter kill: {', '.join(extra) or 'inget'}): {'; '.join(why)}")
        if len(r["fel"]) > 5:
            say(f"  ... och {len(r['fel']) - 5} försök till")
    if failed or a.keep:
        say(f"Arbetsmappen behålls: {work}")
    else:
        shutil.rmtree(work)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
