#!/usr/bin/env python3
"""Seed corpus and dictionary of a fuzz target, made from the string literals of the tests
that exercise the same code: fuzz/seeds.py TARGET OUTDIR writes OUTDIR/seeds/<sha1> and
OUTDIR/TARGET.dict."""
import glob
import hashlib
import os
import re
import struct
import sys

# The tests whose texts seed each target, and how a text becomes an input.
SOURCES = {
    "fuzz_tsql": ["tests/Platform/database/*.cpp", "tests/Units/data/*.cpp"],
    "fuzz_engine": ["tests/Platform/database/*.cpp", "tests/Units/data/*.cpp"],
    "fuzz_filter": ["tests/Platform/dataset/*.cpp"],
    "fuzz_layout": ["tests/Platform/reporting/LayoutDataTest.cpp"],
    "fuzz_ini": ["tests/Platform/rtl/IniFilesTest.cpp"],
    "fuzz_stringlist": ["tests/Platform/rtl/StringListTest.cpp"],
    "fuzz_format": ["tests/Platform/rtl/FormatTest.cpp", "tests/Platform/rtl/FloatFormatTest.cpp",
                    "tests/Platform/rtl/DateTimeFormatTest.cpp"],
    "fuzz_rtf": ["tests/Platform/gui/RichTextRtfTest.cpp"],
    "fuzz_xml": ["tests/Platform/xml/*.cpp", "tests/Units/statistics/DKStatisticDocumentTest.cpp"],
}

# Sources whose words only go into the dictionary: the names the parsers know.
DICTIONARY_SOURCES = {
    "fuzz_tsql": ["Platform/database/TsqlTranslator.cpp", "Platform/database/ServerFunctions*.cpp"],
    "fuzz_engine": ["Platform/database/TsqlTranslator.cpp", "Platform/database/ServerFunctions*.cpp",
                    "Platform/database/DbCatalogue.cpp"],
    "fuzz_layout": ["Platform/reporting/LayoutData.cpp"],
    "fuzz_rtf": ["Platform/gui/RichTextRtf.cpp"],
}

SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v",
                  "\\": "\\", "'": "'", '"': '"', "?": "?"}


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\" or i + 1 >= len(body):
            out.append(c)
            i += 1
            continue
        e = body[i + 1]
        if e == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16) & 0x10FFFF) if m else "x")
            i += 2 + (len(m.group(0)) if m else 0)
        elif e in "uU":
            n = 4 if e == "u" else 8
            digits = body[i + 2:i + 2 + n]
            try:
                out.append(chr(int(digits, 16)))
            except ValueError:
                out.append(digits)
            i += 2 + n
        elif e in "1234567" or (e == "0" and i + 2 < len(body) and body[i + 2] in "01234567"):
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(SIMPLE_ESCAPES.get(e, e))
            i += 2
    return "".join(out)


def literals(source):
    """The string literals of a C++ source, adjacent ones joined, comments skipped."""
    found = []
    i = 0
    n = len(source)
    last_end = -1
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
            continue
        if source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
            continue
        if c == "'":
            m = re.match(r"'(\\.|[^'\\])*'", source[i:])
            i += len(m.group(0)) if m else 1
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^()\\ ]{0,16})\(', source[i:])
        if m and (i == 0 or not (source[i - 1].isalnum() or source[i - 1] == "_")):
            end_mark = ")" + m.group(1) + '"'
            start = i + len(m.group(0))
            end = source.find(end_mark, start)
            end = n if end < 0 else end
            text = source[start:end]
            i = end + len(end_mark)
        else:
            m = re.match(r'(?:u8|u|U|L)?"((?:\\.|[^"\\\n])*)"', source[i:])
            if not m or (i > 0 and (source[i - 1].isalnum() or source[i - 1] == "_")):
                i += 1
                continue
            text = unescape(m.group(1))
            start = i
            i += len(m.group(0))
        if found and source[last_end:start].strip() == "":
            found[-1] += text
        else:
            found.append(text)
        last_end = i
    return found


def inputs(target, text):
    """The fuzz inputs a literal gives for the target: the text behind the bytes the target reads first."""
    data = text.encode("utf-8", "surrogatepass")
    if target == "fuzz_filter":
        return [b"\0" + data, b"\1" + data]
    if target == "fuzz_stringlist":
        return [b'\0,"' + data, b"\1;'" + data]
    if target == "fuzz_format":
        value = struct.pack("<d", 1234.5678)
        money = struct.pack("<q", 12345678)
        return [bytes([0]) + struct.pack("<q", 42) + data, bytes([1]) + value + data,
                bytes([2]) + money + data, bytes([3]) + struct.pack("<d", 45351.5729) + data]
    if target == "fuzz_layout" and text.startswith("[{"):
        # The layout tests' component lists, in a detail band as the tests put them.
        return [data, b'{"Version": 1, "Bands": {"Detail": {"Components": ' + data + b"}}}"]
    return [data]


def dictionary(texts):
    """Words, quoted names and operators of the texts, in libFuzzer's dictionary form."""
    words = set()
    for t in texts:
        words.update(re.findall(r"[A-Za-z_@#:][A-Za-z0-9_]{1,31}", t))
        words.update(re.findall(r'"[A-Za-z][A-Za-z0-9_]{0,31}"', t))
        words.update(re.findall(r"<>|<=|>=|!=|%[-0-9.:*]*[a-zA-Z]", t))
    def entry(w):
        return '"' + "".join(ch if 32 <= ord(ch) < 127 and ch not in '"\\' else "\\x%02X" % ord(ch)
                             for ch in w if ord(ch) < 256) + '"'
    return "\n".join(entry(w) for w in sorted(words)[:5000]) + "\n"


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in SOURCES:
        sys.exit("usage: seeds.py {%s} OUTDIR" % ",".join(SOURCES))
    target, outdir = sys.argv[1], sys.argv[2]
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    texts = []
    for pattern in SOURCES[target]:
        for path in sorted(glob.glob(os.path.join(top, pattern))):
            with open(path, encoding="utf-8") as f:
                texts.extend(literals(f.read()))
    texts = [t for t in dict.fromkeys(texts) if t.strip()]
    words = list(texts)
    for pattern in DICTIONARY_SOURCES.get(target, []):
        for path in sorted(glob.glob(os.path.join(top, pattern))):
            with open(path, encoding="utf-8") as f:
                words.extend(literals(f.read()))
    seeds = os.path.join(outdir, "seeds")
    os.makedirs(seeds, exist_ok=True)
    for t in texts:
        for data in inputs(target, t):
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(seeds, name), "wb") as f:
                f.write(data)
    with open(os.path.join(outdir, target + ".dict"), "w", encoding="ascii") as f:
        f.write(dictionary(words))
    print("%s: %d seeds from the tests' texts" % (target, len(os.listdir(seeds))))


if __name__ == "__main__":
    main()
