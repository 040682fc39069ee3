#!/usr/bin/env python3
"""Reproducible inputs for bench/compare_with_gnu_sort.sh.

usage: make_inputs.py KIND SIZE OUTPUT
  KIND lines: random printable text lines ended by CR LF, SIZE bytes
  KIND lf-lines: the lines of `lines` for the same SIZE, ended by LF alone
  KIND csv:   SIZE lines of five comma-separated fields, ended by CR LF
The same arguments always give the same bytes.
"""
import random
import sys

CHUNK = 1 << 22


def printable_table():
    # Three byte values in 256 become line ends (lines of about 85
    # characters on average); the rest map onto the printable characters.
    table = bytearray(256)
    for value in range(256):
        table[value] = 10 if value < 3 else 32 + value % 95
    return bytes(table)


def write_lines(size, out):
    generator = random.Random(size)
    table = printable_table()
    written = 0
    pending = b""
    while written < size:
        text = pending + generator.randbytes(CHUNK).translate(table)
        cut = text.rfind(b"\n") + 1
        pending = text[cut:]
        block = text[:cut].replace(b"\n", b"\r\n")
        if written + len(block) > size:
            # Whole lines only: the input ends just below SIZE.
            block = block[: size - written]
            out.write(block[: block.rfind(b"\r\n") + 2])
            break
        out.write(block)
        written += len(block)


class WithoutCarriageReturns:
    """A file whose writes drop every CR (the lines hold none of their own)."""

    def __init__(self, out):
        self.out = out

    def write(self, data):
        self.out.write(data.replace(b"\r", b""))


def write_lf_lines(size, out):
    write_lines(size, WithoutCarriageReturns(out))


def write_csv(lines, out):
    generator = random.Random(lines)
    letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    # The third field takes few values, so that many lines tie on it and the
    # descending first field decides.
    thirds = ["".join(generator.choices(letters, k=4)) for _ in range(5000)]
    batch = []
    for i in range(lines):
        fields = ["".join(generator.choices(letters, k=generator.randint(1, 12))) for _ in range(5)]
        fields[2] = thirds[generator.randrange(len(thirds))]
        batch.append(",".join(fields))
        if len(batch) == 10000 or i == lines - 1:
            out.write(("\r\n".join(batch) + "\r\n").encode())
            batch = []


def main():
    writers = {"lines": write_lines, "lf-lines": write_lf_lines, "csv": write_csv}
    if len(sys.argv) != 4 or sys.argv[1] not in writers:
        sys.exit(__doc__)
    kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(path, "wb") as out:
        writers[kind](size, out)


if __name__ == "__main__":
    main()
