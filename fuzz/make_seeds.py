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

# Findings, kept apart from the seeds so a run over the corpus does not stop on them.
_TAIL = b".h\r\nh\r\n.ha\r\nx\r\n" + END % ord("h")
_TAIL = _TAIL.replace(b"Filslutsindikering", b"end of file")
REPRODUCERS = {
    # An entry file of exactly 64 KiB whose last line has a blank: the scan reads to the end, and
    # the last line it saw must turn the panel yellow.
    "chunk_boundary_last_line": lookup_seed(b"hz", _TAIL, flags=STRETCH, cut=len(_TAIL)),
}

for folder, seeds in (
    (HERE / "corpus" / "lookup_fuzzer", LOOKUP),
    (HERE / "corpus" / "conversion_fuzzer", CONVERSION),
    (HERE / "reproducers" / "lookup_fuzzer", REPRODUCERS),
):
    folder.mkdir(parents=True, exist_ok=True)
    for name, data in seeds.items():
        (folder / name).write_bytes(data)
