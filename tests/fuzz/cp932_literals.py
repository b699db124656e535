#!/usr/bin/env python3
"""Copies a C++ source with its narrow literals in cp932, for compilers
without -fexec-charset (clang): every non-ASCII character inside a string or
character literal becomes the octal escapes of its cp932 bytes. Octal
escapes end after three digits, so a digit after one stays a digit, and a
0x5C trail byte can never start an escape. Comments and code are copied as
they stand.

usage: cp932_literals.py IN OUT
"""
import sys


def escaped(char):
    return "".join("\\%03o" % b for b in char.encode("cp932"))


def convert(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            out.append(text[i:end])
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(text[i:end])
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            open_paren = text.find("(", i + 2)
            delimiter = text[i + 2:open_paren]
            close = text.find(")" + delimiter + '"', open_paren)
            end = close + len(delimiter) + 2
            body = text[i:end]
            if any(ord(ch) > 127 for ch in body):
                raise SystemExit("a raw literal with non-ASCII text cannot be escaped")
            out.append(body)
            i = end
        elif c in "\"'":
            j = i + 1
            piece = [c]
            while j < n and text[j] != c:
                if text[j] == "\\":
                    piece.append(text[j:j + 2])
                    j += 2
                    continue
                piece.append(escaped(text[j]) if ord(text[j]) > 127 else text[j])
                j += 1
            piece.append(c)
            out.append("".join(piece))
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    with open(target, "w", encoding="utf-8") as f:
        f.write(convert(text))


if __name__ == "__main__":
    main()
