#!/usr/bin/env python3
"""Writes the seed corpora of the fuzzers in the layout their input readers expect."""

import pathlib
import struct

HERE = pathlib.Path(__file__).resolve().parent
END = b".%c\xc3\xbf\xc3\xbf\xc3\xbf\r\nFilslutsindikering\r\n"

UTF8_LEX, TWO_BYTE, CONVERT_ALL, EXTENSION, STRETCH, HALF_FIRST = 1, 8, 16, 32, 64, 128
OFFSET_720, OFFSET_848 = 2, 4


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


def letter_file(letter, *lines):
    l = bytes([letter])
    return b"." + l + b"\r\n" + l + b"\r\n" + crlf(*lines) + END % letter


def field(b):
    # A backslash is doubled; a backslash and one more byte end the field.
    return b.replace(b"\\", b"\\\\") + b"\\;"


def lookup_seed(word, entry, comment=b"", listing=b"", flags=0, cut=0):
    return field(word) + field(entry) + field(comment) + listing + struct.pack("<H", cut) + bytes([flags])


LOOKUP = {
    "hund": lookup_seed(
        b"hund",
        letter_file(ord("h"), b".hatt", b"hat", b".hund", b"dog", b"hound", b".hundar", b"dogs"),
        letter_file(ord("h"), b".hund", b"@@a note", b"a comment line", b".hus", b"house"),
        crlf(b"en hund", b"a dog", b"hunden#", b"the dog", b"", b"slut"),
    ),
    "phrase": lookup_seed(
        b"hund",
        letter_file(ord("h"), b".hund", b"dog", b".hund i koppel", b"dog on a leash"),
    ),
    "markers": lookup_seed(
        b"ord", letter_file(ord("o"), b".ord", b"a", b"b", b"#?#", b"c", b"#?#", b"#?#", b"d")
    ),
    "qfz": lookup_seed(
        b"kod",
        letter_file(ord("k"), b".kod", b"#1076;#1086;", b"&65;12"),
        letter_file(ord("k"), b".kod", b"QFZ", b"x", b"{\\rtf \\'e4\\'f6 \\par}", b".kod"),
    ),
    "latin1": lookup_seed(
        "äta".encode(),
        letter_file(0xE4, b".\xe4rta", b"pea", b".\xe4ta", b"eat", b"\xe4ter"),
        letter_file(0xE4, b".\xe4ta", b"comment \xe4"),
    ),
    "fallback": lookup_seed(
        "éclair".encode(),
        letter_file(ord("e"), b".\xe9clair", b"eclair", b".ecu", b"shield"),
        flags=EXTENSION,
    ),
    "utf8_lex": lookup_seed(
        "été".encode(),
        letter_file(ord("a"), ".été".encode(), b"summer"),
        flags=UTF8_LEX,
    ),
    "cyrillic": lookup_seed(
        "аб".encode(), letter_file(ord("a"), b".\xe0\xe1", b"ab"), flags=OFFSET_848
    ),
    "two_byte": lookup_seed(
        b"ab", letter_file(ord("a"), b".ab", b"\xe0\xe1\xe2"), flags=TWO_BYTE | CONVERT_ALL
    ),
    "stretch": lookup_seed(
        b"hz",
        letter_file(ord("h"), b".ha", b"x", b".hb", b"y"),
        letter_file(ord("h"), b".h\xc3\xbf\xc3\xbf\xc3\xbf", b"c"),
        crlf(b"hz", b"z"),
        flags=STRETCH | HALF_FIRST,
        cut=40,
    ),
    "cr_only": lookup_seed(b"hx", b".h\r.hx\r.hy\rfoo\r", b".hx\rc\r\r"),
}


def conversion_seed(text, offset=0, two_byte=False, convert_all=False, utf8_lex=False, lex=0):
    # Consumed from the end: offset (4 bytes), three flags, the lexicon offset's index.
    tail = bytes([lex, int(utf8_lex), int(convert_all), int(two_byte)]) + struct.pack("<i", offset)
    return text + tail


CONVERSION = {
    "latin1": conversion_seed(b"h\xe4st \xe5 \xf6l \x80\xbf"),
    "utf8": conversion_seed("häst på öl".encode()),
    "cyrillic": conversion_seed(b"\xe0\xe1\xe2", offset=848, lex=2),
    "greek": conversion_seed(b"\xe1\xe2", offset=720, lex=1),
    "two_byte": conversion_seed(b"\x04\x30\x04\x31", offset=0, two_byte=True, convert_all=True),
    "negative": conversion_seed(b"\xff\xfe\x01", offset=-1000, convert_all=True),
}

def tail(*values):
    """Integers as FuzzedDataProvider takes them from the end of the input, in the order given:
    each a (value, bytes) pair, the first consumed last in the file."""
    out = b""
    for value, size in values:
        out = value.to_bytes(size, "little") + out
    return out


def lines(*items):
    return crlf(*[i if isinstance(i, bytes) else i.encode() for i in items])


def teck(code, keyboard, before=("Teckentabell för ryska", "Kodtext")):
    return lines(*before, *["-"] * 10, code, "-", keyboard, "slut")


ACTIVE_LEX1, ACTIVE_LEX2, SAME_FOLDERS, NO_FILE = 1, 2, 4, 8
TECK_TAB = {
    "cyrillic": field(b"") + teck(".204", "221") + tail((ACTIVE_LEX1, 1)),
    "utf8_two_byte": field(b"204") + teck("UTF", "3000") + tail((ACTIVE_LEX2, 1)),
    "bad_keyboard": field(b"") + teck("161", "12a") + tail((ACTIVE_LEX1 | SAME_FOLDERS, 1)),
    "marker_last": field(b".161") + lines("fritext", "Kodtext") + tail((ACTIVE_LEX1, 1)),
    "no_marker": field(b"255") + lines("Kodtext ", *["x"] * 14) + tail((0, 1)),
    "missing": field(b"204") + tail((NO_FILE, 1)),
}

KODOMV = lines("Kodomvandling", "On", *["-"] * 7, "228  д", " 97  а", "065  Б", "300  x", "65 x",
               " -1  y", "228 !", "  1", "112  п")
WORD_MODE, TWO_BYTE_KEYS, CLICK_OPEN, SECOND_LOAD = 1, 2, 4, 8
CODE_CONV = {
    "cyrillic_word": KODOMV + tail((WORD_MODE, 1), (97, 1)),
    "latin1_key": KODOMV + tail((0, 1), (228, 1)),
    "off_then_open": KODOMV.replace(b"On", b"Off", 1) + tail((CLICK_OPEN, 1), (65, 1)),
    "two_byte": KODOMV + tail((TWO_BYTE_KEYS | SECOND_LOAD, 1), (97, 1)),
    "q_not_converted": KODOMV + lines("113  я") + tail((WORD_MODE, 1), (113, 1)),
}

PHRASES = lines("Frastabell", ".html", "<html>", "<pre>", "", "</pre>", "</html>", "##cback16",
                ".sig", "Med vänlig hälsning", ".tom", "", "", ".slut")
NO_TABLE, LIST_SHOWN, SHOW_LIST = 1, 2, 4
PHRASE = {
    "html": field(b"html") + field(b"Hej ") + PHRASES + tail((0, 1), (5, 1), (0, 1)),
    "dotted_key": field(b".sig") + field(b"ab cd") + PHRASES + tail((SHOW_LIST, 1), (3, 1), (2, 1)),
    "no_match": field(b"xyz") + field(b"text") + PHRASES + tail((LIST_SHOWN, 1), (0, 1), (0, 1)),
    "empty_lines": field(b"tom") + field(b"") + PHRASES + tail((0, 1), (1, 1), (0, 1)),
    "cback_big": field(b"x") + field(b"abc") + lines(".x", "a", "##cback-2147483648")
    + tail((0, 1), (4, 1), (0, 1)),
    "missing": field(b"html") + field(b"abc") + tail((NO_TABLE, 1), (2, 1), (0, 1)),
    # A lone colon and Enter list the table and insert what an empty box inserts.
    "colon_lists_table": field(b":") + field(b"abc") + PHRASES + tail((0, 1), (2, 1), (0, 1)),
    # A record with no text after its code inserts nothing, so the selection stays.
    "empty_record_keeps_selection": field(b"x") + field(b"abc") + lines(".x")
    + tail((LIST_SHOWN, 1), (0, 1), (2, 1)),
    # A code the table lacks, typed ending in a CR, goes in before the editor's lone LF: the two
    # make a line break, and the caret belongs after it (once left between them). As found.
    "typed_cr_before_lf": b".si.html\r\n<html>_iE\n\r\n#\r\n\x01\xfc\x04",
}

LANGUAGES = lines("Språkpar", "Lista", 'Svenska-Engelska "lex\\sven\\aalt.lex" "lex\\ensv\\aalt.lex"',
                  "ab", 'Ryska "lex\\rysv\\aalt.lex" och "xxx"', "utan citat", 'Öppen "lex\\x',
                  b'Latin \xe4 "lex\\\xe4\\aalt.lex"')
LANGUAGE = {
    "pairs": LANGUAGES + tail((0, 1), (2, 1)),
    "last": LANGUAGES + tail((0, 1), (5, 1)),
    "no_preamble_end": lines("Svenska", '"a" "b"') + tail((0, 1), (1, 1)),
    "missing": tail((1, 1), (1, 1)),
}

DEFAULT_SEPS, REFERENCE_MARK, STRETCH_LIST = 1, 2, 4
LISTS = lines(".hus / house / home \\ neuter", "", "katt / cat / tom+", "  cat \\ a comment",
              "ab", ".. / / \\ ", "kod / &#1076; / x+", "y", b"\xe4ta / eat")
LIST = {
    "default": LISTS + tail((DEFAULT_SEPS, 1), (0, 1), (0, 1), (0, 1)),
    "reference_mark": LISTS + tail((DEFAULT_SEPS | REFERENCE_MARK, 1), (0, 1), (0, 1), (0, 1)),
    "semicolons": lines("ord;word;term:note", "ord2;a: ") + tail((0, 1), (ord(";"), 1),
                                                                  (ord(":"), 1), (ord("&"), 1)),
    "stretched": LISTS + tail((DEFAULT_SEPS | STRETCH_LIST, 1), (0, 1), (0, 1), (0, 1)),
    "continued_at_end": lines("a / b+") + tail((DEFAULT_SEPS, 1), (0, 1), (0, 1), (0, 1)),
}


def geometry(left, top, width, height, screen):
    return [(left + 4000, 2), (top + 4000, 2), (width, 2), (height, 2), (screen, 2)]


NO_KLANGBOX, NO_SIDVISARE, MODE_B, START_FAILS = 1, 2, 4, 8
KLANGBOX_OLD = lines("3000", "ljud/hund.wav", "#x", "", "100", "1010", "volym 5", "spela")
SIDVISARE_OLD = lines("2", "http://example.org/", "560", "50", "100", "940", "egen")
COMPANIONS = {
    "sound": field(b"3000") + field(b"lex/sven/ljud/hund.wav") + field(b"web/hund.htm")
    + field(KLANGBOX_OLD) + SIDVISARE_OLD
    + tail((0, 1), *geometry(50, 20, 950, 500, 768), (0, 1)),
    "playlist": field(b"spsp/a.wav") + field(b"") + field(b"") + field(KLANGBOX_OLD)
    + lines("0", "x") + tail((MODE_B, 1), *geometry(0, 700, 800, 60, 768), (3, 1)),
    "fresh": field(b"A") + field(b"a.wav") + field(b"u") + field(b"") + b""
    + tail((NO_KLANGBOX | NO_SIDVISARE, 1), *geometry(10, 10, 10, 10, 100), (0, 1)),
    "start_fails": field(b"3000") + field(b"b.wav") + field(b"u") + field(b"\r\n\r\n#\r\n")
    + b"\r\n" + tail((START_FAILS, 1), *geometry(0, 0, 950, 500, 768), (0, 1)),
}


def hex_lines(data, line_end=b"\r\n"):
    out = b""
    for i in range(0, len(data), 32):
        chunk = data[i:i + 32]
        chunk += bytes([chunk[-1]]) * (32 - len(chunk))
        out += b"".join(b"%02X " % b for b in chunk) + b"." + line_end
    return out


WITH_ASCII, LOWER_ONLY, LF_ONLY, LONG_PIECES = 1, 2, 4, 8
HEX = {
    "two_lines": hex_lines(bytes(range(64))) + tail((0, 1), (7, 2)),
    "partial": hex_lines(b"Hej hopp")[:150] + tail((WITH_ASCII, 1), (1, 2)),
    "lf_lines": hex_lines(bytes(range(100, 180)), b"\n") + tail((LF_ONLY, 1), (3, 2)),
    "bad_first_line": b"00 11 22\r\n" + hex_lines(b"abc") + tail((LOWER_ONLY, 1), (9, 2)),
    "long": hex_lines(bytes(range(256)) * 3) + tail((LONG_PIECES, 1), (11, 2)),
    "odd_digits": b"zz G0 ff 7" * 12 + tail((0, 1), (2, 2)),
}


def b64(n):
    alphabet = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    out = b""
    while True:
        out = alphabet[n % 64:n % 64 + 1] + out
        n //= 64
        if n == 0:
            return out


def dictionary(entries):
    data, index = b"", b""
    for head, text in entries:
        index += head + b"\t" + b64(len(data)) + b"\t" + b64(len(text)) + b"\n"
        data += text
    return index, data


COMPRESS, DZ_NAME, IMPORT, UTF8_IMPORT, TWO_MEMBERS = 1, 2, 4, 8, 16
DICT_INDEX, DICT_DATA = dictionary([
    (b"00databaseinfo", b"Svenska-engelska\n"),
    (b"hund", b"hund /h\xca\x8at/ <n>\n1. dog, hound\n2. (zool.) canine; cur\nSee also: katt\n"),
    ("kaffe".encode(), "kaffe\n coffee (1,5 liter); java\n".encode()),
    ("äta".encode(), "äta\n eat\nNote: oregelbundet\n".encode()),
    (b".punkt", b".punkt\n.dot\n"),
])
DICTD = {
    "plain": field(DICT_INDEX) + DICT_DATA + tail((IMPORT, 1)),
    "gzip": field(DICT_INDEX) + DICT_DATA + tail((COMPRESS | IMPORT | UTF8_IMPORT, 1)),
    "two_members": field(DICT_INDEX) + DICT_DATA + tail((COMPRESS | TWO_MEMBERS, 1)),
    "dz_not_gzip": field(DICT_INDEX) + DICT_DATA + tail((DZ_NAME, 1)),
    "past_end": field(b"hund\tA\tZZZZ\n") + b"hund\ndog\n" + tail((IMPORT, 1)),
    "bad_number": field(b"hund\tA*\tB\n") + b"x" + tail((0, 1)),
    "overflow": field(b"hund\t" + b"/" * 12 + b"\tB\n") + b"x" + tail((0, 1)),
}


OUTSIDE_TARGET, NO_BACKUPS = 1, 2
JOURNAL_LINES = (b"ordvik-journal 1\n"
                 b"aalt.lex.ordvik-tmp-Q3xk9Z\taalt.lex\taalt.bak\n"
                 b"\xe4alt.lex.ordvik-tmp-a%09b\t\xe4alt.lex\t\n"
                 b"/tmp/annan/x.ordvik-tmp-1\t/tmp/annan/x\t/tmp/annan/x.bak\n"
                 b"slut\n")
JOURNAL = {
    "whole": JOURNAL_LINES + tail((0, 1)),
    "cut_off": JOURNAL_LINES[:-3] + tail((NO_BACKUPS, 1)),
    "bad_escape": JOURNAL_LINES.replace(b"%09", b"%0g") + tail((OUTSIDE_TARGET, 1)),
    "empty_commit": b"ordvik-journal 1\nslut\n" + tail((0, 1)),
}

# Findings once made, now fixed: kept as seeds so every run goes over them again.
_TAIL = b".h\r\nh\r\n.ha\r\nx\r\n" + END % ord("h")
_TAIL = _TAIL.replace(b"Filslutsindikering", b"end of file")
LOOKUP.update({
    # An entry file of exactly 64 KiB whose last line has a blank: the scan reads to the end, and
    # the last line it saw must turn the panel yellow.
    "chunk_boundary_last_line": lookup_seed(b"hz", _TAIL, flags=STRETCH, cut=len(_TAIL)),
})

# Key tables: the key and the stored lead as fields from the front, then the file; from the end
# the flags, the keyboard and offset choice, CurrentCode, NumberedMatch and the remark length.
IN_PROGRAM, IN_TILLB, IN_LEX1, MENU_ONE, MENU_TWO, TB2, GRID_SHIFT, REMARK = (1 << n for n in range(8))
KEYBOARDS = {0: 0, 101: 1, 102: 2, 2001: 3, 2002: 4}
OFFSETS = {0: 0, 720: 1, 848: 2}


def key_table_seed(file, key=b"", lead=b"", flags=IN_LEX1, keyboard=101, offset=0, code=0,
                   numbered=False, remark=0, two_byte=False):
    choice = KEYBOARDS[keyboard] + 5 * OFFSETS[offset] + (0x80 if two_byte else 0)
    return (field(key) + field(lead) + file + struct.pack(">H", remark)
            + bytes([int(numbered), code, choice, flags]))


_TABLES = HERE.parent / "data" / "program" / "lex"
_TWO_BYTE = crlf(b"Tv\xe5bytestabell", b",192 \xc0\x01lead one", b".\xc0\x01 A  first one", b"short",
                 b".\xc0\x02 B  andra \xe5\xe4\xf6", b".\xc0007 Y  numbered seven", b".\xc0008 Z",
                 b".\xc1\x01 C  another lead", b"065 A", b"65 x", b"065", b",200 described")
KEY_TABLE = {
    f"{lex}_mustecken": key_table_seed((_TABLES / lex / "mustecken.tab").read_bytes(), b"gh", b"\xc0",
                                       flags=IN_LEX1 | GRID_SHIFT, offset=offset, code=7)
    for lex, offset in (("svru", 848), ("rusv", 848), ("svel", 720), ("elsv", 720))
}
KEY_TABLE.update({
    "menu_two_byte": key_table_seed(_TWO_BYTE, b"\xc0\x02", b"\xc0", flags=MENU_TWO | IN_LEX1 | GRID_SHIFT,
                                    keyboard=2002, offset=0, code=7, two_byte=True),
    "numbered_seven": key_table_seed(_TWO_BYTE, b"\xc0x", b"\xc0", flags=IN_TILLB | GRID_SHIFT, code=7),
    "mouse_tb2": key_table_seed(_TWO_BYTE, b"\xc0\x01", b"\xc1", flags=IN_PROGRAM | TB2 | GRID_SHIFT,
                                two_byte=True),
    "menu_one_byte_wins": key_table_seed(_TWO_BYTE, b"AB", flags=IN_PROGRAM | IN_LEX1 | MENU_ONE,
                                         keyboard=102),
    "across_the_chunk": key_table_seed(_TWO_BYTE, b"\xc0\x01", b"\xc0", flags=IN_LEX1 | REMARK | GRID_SHIFT,
                                       remark=65536 - 40),
})
def wubi_seed(code, *lines):
    """The typed code, ended as FuzzedDataProvider ends a random-length string, then the file."""
    return code + b"\\;" + crlf(*lines)


WUBI = {
    "exact": wubi_seed(b"ab", b".a", "工".encode(), b".a<", "式".encode(), b".ab", "戈".encode()),
    "nearest_below": wubi_seed(b"ac", b".a", b"x", b"y", b".ab", b"z", b".b", b"w"),
    "less_group": wubi_seed(b"a<", b".a", *[b"c%d" % n for n in range(1, 13)], b".a<", b"d"),
    "empty_line": wubi_seed(b"b", b".a", b"x", b"", b"y", b".c", b"z"),
    "digit": wubi_seed(b"a1", b".a", b"x"),
}

def web_seed(word, typed, web, weblist):
    """The looked-up word, the lookup box's text and web.txt, each ended as FuzzedDataProvider
    ends a random-length string, then weblista.txt."""
    return field(word) + field(typed) + field(web) + weblist


WEB = {
    f"{lex}_{name}": web_seed(word, word, (_TABLES / lex / "web" / "web.txt").read_bytes(),
                              (_TABLES / lex / "web" / "weblista.txt").read_bytes())
    for lex in ("sven", "ensv")
    for name, word in (("alg", "älg".encode()), ("hund", b"hund"), ("space", b"New York"))
}
WEB.update({
    "borrowed_and_relative": web_seed(b"x", "å".encode(), crlf(b"\xc3=%C3", b"3", b"1", b"<\"a=\"\"\"", b">1\"s/\"\".htm\""),
                                      crlf(b"\xa5=%A5", b"<\"q=\"\"\"  namn", b"<1 #\"r\"\"", b">&x", b"\xff" * 5, b"<\"z\"\"")),
})

# Findings not yet fixed, apart from the seeds so a run over the corpus does not stop on them:
# fuzzer name -> {name: input}.
REPRODUCERS = {}

for folder, seeds in (
    (HERE / "corpus" / "lookup_fuzzer", LOOKUP),
    (HERE / "corpus" / "conversion_fuzzer", CONVERSION),
    (HERE / "corpus" / "teck_tab_fuzzer", TECK_TAB),
    (HERE / "corpus" / "code_conv_fuzzer", CODE_CONV),
    (HERE / "corpus" / "phrase_table_fuzzer", PHRASE),
    (HERE / "corpus" / "language_list_fuzzer", LANGUAGE),
    (HERE / "corpus" / "list_reader_fuzzer", LIST),
    (HERE / "corpus" / "companions_fuzzer", COMPANIONS),
    (HERE / "corpus" / "hex_text_fuzzer", HEX),
    (HERE / "corpus" / "dictd_fuzzer", DICTD),
    (HERE / "corpus" / "journal_fuzzer", JOURNAL),
    (HERE / "corpus" / "key_table_fuzzer", KEY_TABLE),
    (HERE / "corpus" / "wubi_file_fuzzer", WUBI),
    (HERE / "corpus" / "web_file_fuzzer", WEB),
    *((HERE / "reproducers" / name, inputs) for name, inputs in REPRODUCERS.items()),
):
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
