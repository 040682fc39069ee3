#!/usr/bin/env python3
"""Renders tmview's web page in headless Chromium and reads the screenshot.

Usage: browser_preview_test.py TMVIEW FIXTURE

FIXTURE is tests/fixtures/viewer/preview.bbs: two pages, each with the
header box on rows 1-3 (light green on blue, 79 columns), a full row of
red background on row 4 and one known cell on row 5, an upper half block
(its top half foreground, its bottom half background): page 1 yellow on
blue in column 40, page 2 light red on green in column 10. Page 2 has a
sixth row and then empty lines, which the web page leaves out.

Checks, on a wide window and on a phone-sized one: each page is 80 cells
wide (the red row fills the page block exactly, and is 80 times the known
cell), and fits the window; the known cells have their colours; each page
is as tall as its rows; on the wide window, the box's corners join its
sides. Exits 77 (skipped) with a line that
says so when Chromium is not installed, unless CI=true.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

BODY = (0x1C, 0x1C, 0x1C)
BLACK = (0x00, 0x00, 0x00)
BLUE = (0x00, 0x00, 0xAA)
GREEN = (0x00, 0xAA, 0x00)
RED = (0xAA, 0x00, 0x00)
LIGHT_GREEN = (0x55, 0xFF, 0x55)
LIGHT_RED = (0xFF, 0x55, 0x55)
YELLOW = (0xFF, 0xFF, 0x55)

COLUMNS = 80
BOX_LAST_COLUMN = 79  # the listing's box leaves column 80 free
RED_ROW = 4
KNOWN_CELLS = [  # page, row, column, foreground, background
    (0, 5, 40, YELLOW, BLUE),
    (1, 5, 10, LIGHT_RED, GREEN),
]
PAGE_ROWS = [5, 6]
NEAR = 12  # largest channel difference still taken as a colour
PIXEL_SLACK = 2  # rounding of fractional cell sizes
WIDE, PHONE = (1000, 700), (480, 700)

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--hide-scrollbars", "--force-device-scale-factor=1",
]

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def read_png(path):
    """The pixels of an 8-bit, non-interlaced RGB or RGBA PNG as rows of (r, g, b)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    at = 8
    idat = b""
    width = height = channels = 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or color not in (2, 6):
                raise ValueError(path + ": unexpected PNG format")
            channels = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            up_left = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                line[i] = (line[i] + predictor) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return rows


def near(pixel, color):
    return all(abs(a - b) <= NEAR for a, b in zip(pixel, color))


def closer_to(pixel, color, other):
    distance = lambda c: sum((a - b) ** 2 for a, b in zip(pixel, c))
    return distance(color) < distance(other)


def longest_run(row, color):
    """(start, length) of the longest run of pixels near `color` in a row."""
    best = (0, 0)
    start = None
    for x, pixel in enumerate(row + [None]):
        if pixel is not None and near(pixel, color):
            if start is None:
                start = x
        elif start is not None:
            if x - start > best[1]:
                best = (start, x - start)
            start = None
    return best


def red_rows(image, shortest):
    """Each run of screen lines that holds a long red run: (top, bottom, left, right)."""
    bars = []
    for y, row in enumerate(image):
        left, length = longest_run(row, RED)
        if length < shortest:
            continue
        if bars and bars[-1][1] == y - 1:
            top, _, bar_left, bar_right = bars[-1]
            bars[-1] = (top, y, min(bar_left, left), max(bar_right, left + length - 1))
        else:
            bars.append((y, y, left, left + length - 1))
    return bars


def check_window(tmview_page, scratch, width, height):
    name = "%dx%d" % (width, height)
    shot = os.path.join(scratch, name + ".png")
    profile = tempfile.mkdtemp(dir=scratch)
    result = subprocess.run(
        ["chromium"] + CHROMIUM_FLAGS + ["--user-data-dir=" + profile,
                                         "--window-size=%d,%d" % (width, height),
                                         "--screenshot=" + shot, "file://" + tmview_page],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=120)
    if not check(result.returncode == 0 and os.path.exists(shot),
                 name + ": chromium made no screenshot:\n" + result.stdout.decode(errors="replace")):
        return
    image = read_png(shot)

    bars = red_rows(image, shortest=width // 4)
    if not check(len(bars) == 2, "%s: %d full red rows found, 2 expected (one per page)"
                 % (name, len(bars))):
        return
    for page, (top, bottom, left, right) in enumerate(bars):
        row_height = bottom - top + 1
        page_width = right - left + 1
        check(right < width, "%s: page %d runs off the window (right edge %d)"
              % (name, page + 1, right))
        # The page block is exactly as wide as the red row: the body's own
        # colour just outside it, the page's black just inside, on row 5
        # (low in it, under the known cell's foreground half).
        y = bottom + row_height - PIXEL_SLACK
        row = image[y]
        check(near(row[left], BLACK) and near(row[right], BLACK),
              "%s: page %d: row 5 is not black at the red row's edges" % (name, page + 1))
        check(left < PIXEL_SLACK or near(row[left - PIXEL_SLACK], BODY),
              "%s: page %d is wider than its red row on the left" % (name, page + 1))
        check(right + PIXEL_SLACK >= width or near(row[right + PIXEL_SLACK], BODY),
              "%s: page %d is wider than its red row on the right" % (name, page + 1))

        for known_page, known_row, column, foreground, background in KNOWN_CELLS:
            if known_page != page:
                continue
            cell_left, cell_width = longest_run(row, background)
            if not check(cell_width > 0, "%s: page %d: no cell of background %s on row %d"
                         % (name, page + 1, background, known_row)):
                continue
            cell_size = page_width / COLUMNS
            check(abs(cell_width - cell_size) <= PIXEL_SLACK,
                  "%s: page %d: a cell is %d px wide, but the page is %d px: not %d cells"
                  % (name, page + 1, cell_width, page_width, COLUMNS))
            check(abs(cell_left - (left + (column - 1) * cell_size)) <= PIXEL_SLACK,
                  "%s: page %d: the known cell starts at x=%d, column %d is at x=%.1f"
                  % (name, page + 1, cell_left, column, left + (column - 1) * cell_size))
            pixels = [image[cy][cx] for cy in range(bottom + 1, bottom + row_height)
                      for cx in range(cell_left, cell_left + cell_width)]
            counted = lambda color: sum(near(p, color) for p in pixels)
            check(counted(background) > len(pixels) // 4,
                  "%s: page %d: the known cell's background is not %s" % (name, page + 1, background))
            check(counted(foreground) > len(pixels) // 4,
                  "%s: page %d: the known cell's foreground is not %s" % (name, page + 1, foreground))

        # The page's black, in column 80 beside the box, from its first
        # row to its last: as many rows as the page shows, no empty ones.
        x = right - 1
        page_top, page_bottom = top, bottom
        while page_top > 0 and near(image[page_top - 1][x], BLACK):
            page_top -= 1
        while page_bottom + 1 < len(image) and near(image[page_bottom + 1][x], BLACK):
            page_bottom += 1
        rows = (page_bottom - page_top + 1) / row_height
        check(abs(rows - PAGE_ROWS[page]) < 0.5, "%s: page %d is %.1f rows tall, %d expected"
              % (name, page + 1, rows, PAGE_ROWS[page]))
        if (width, height) == WIDE:
            check_box(image, name, page, left, page_top, top, page_width / COLUMNS)


def check_box(image, name, page, left, page_top, red_top, cell):
    """The header box: its sides run unbroken from the top corners to the bottom ones."""
    stroke = lambda p: closer_to(p, LIGHT_GREEN, BLUE)
    # The box's outer top and bottom lines, where column 40 first and
    # last shows the box's colour unblended.
    middle = int(left + (COLUMNS // 2 - 1) * cell + cell / 2)
    lines = [y for y in range(page_top, red_top) if near(image[y][middle], LIGHT_GREEN)]
    if not check(lines, "%s: page %d: no box above the red row" % (name, page + 1)):
        return
    top_line, bottom_line = lines[0], lines[-1]
    for column in (1, BOX_LAST_COLUMN):
        x_from = int(left + (column - 1) * cell)
        joined = any(all(stroke(image[y][x]) for y in range(top_line, bottom_line + 1))
                     for x in range(x_from, int(x_from + cell)))
        check(joined, "%s: page %d: the box's side in column %d does not join its corners"
              % (name, page + 1, column))
    # And the top line joins its two corners.
    x_from = int(left + cell / 2)
    x_to = int(left + (BOX_LAST_COLUMN - 1) * cell + cell / 2)
    joined = any(all(stroke(image[y][x]) for x in range(x_from, x_to + 1))
                 for y in range(top_line, top_line + int(cell)))
    check(joined, "%s: page %d: the box's top line does not join its corners" % (name, page + 1))


def main():
    tmview, fixture = sys.argv[1], sys.argv[2]
    if shutil.which("chromium") is None:
        if os.environ.get("CI") == "true":
            print("FAIL: chromium is not installed (scripts/ensure-packages.sh installs it)")
            return 1
        print("chromium is not installed: browser test of the web page skipped")
        return 77
    with tempfile.TemporaryDirectory() as scratch:
        page = os.path.join(scratch, "PREVIEW.HTM")
        subprocess.run([tmview, "--html", page, fixture], check=True)
        for width, height in (WIDE, PHONE):
            check_window(page, scratch, width, height)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
