#!/usr/bin/env python3
"""Measures on a picture of the puzzle screen how far apart the clue numbers stand.

usage: clue_gaps.py PICTURE.png BOXES LEAST

BOXES is the level maker's list of number boxes ("levelmaker board ... --boxes"), used only
to know which number stands in which line and roughly where; the ink itself is found on the
picture. Crossed-out numbers (drawn grey, without ink, a stroke through them) are left out. A pixel is clear when it is the paper, a grid line or a block line; anything else
(the ink, its anti-aliased edges, a stroke) is ink. For every two column numbers of
neighbouring columns that stand at the same height, and every two neighbouring numbers of
one row, the run of clear pixel columns between their ink is measured. The column line
between two column numbers must keep a clear pixel on either side. Prints the least gap
found and every pair closer than LEAST; the exit status is 1 when there is one.
"""
import subprocess
import sys

CLEAR = [(246, 241, 231), (216, 210, 196), (138, 132, 116)]  # paper, grid line, block line
LINES = CLEAR[1:]
INK = (38, 43, 61)
TOLERANCE = 1


def load(path):
    size = subprocess.run(["identify", "-format", "%w %h", path], check=True,
                          capture_output=True, text=True).stdout.split()
    pixels = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], check=True,
                            capture_output=True).stdout
    return int(size[0]), int(size[1]), pixels


class Picture:
    def __init__(self, path):
        self.width, self.height, self.pixels = load(path)

    def rgb(self, x, y):
        at = 3 * (y * self.width + x)
        return tuple(self.pixels[at:at + 3])

    def like(self, x, y, colours):
        r, g, b = self.rgb(x, y)
        return any(abs(r - c[0]) <= TOLERANCE and abs(g - c[1]) <= TOLERANCE and
                   abs(b - c[2]) <= TOLERANCE for c in colours)

    def ink_in_column(self, x, top, bottom):
        return any(not self.like(x, y, CLEAR) for y in range(top, bottom))

    def has_ink_colour(self, box):
        """Whether the box shows a pixel near the ink colour, as an uncrossed number does."""
        for y in range(int(box[5]), int(box[7])):
            for x in range(int(box[4]), int(box[6])):
                r, g, b = self.rgb(x, y)
                if (r - INK[0]) ** 2 + (g - INK[1]) ** 2 + (b - INK[2]) ** 2 <= 90 ** 2:
                    return True
        return False


def read_boxes(path):
    boxes = []
    for line in open(path):
        kind, line_no, index, value, *box = line.split()
        boxes.append((kind, int(line_no), int(index), int(value), *(float(v) for v in box)))
    return boxes


def centre(box):
    return int((box[4] + box[6]) / 2), int((box[5] + box[7]) / 2)


def column_gap(picture, a, b):
    """Clear pixel columns between the ink of column numbers a (left) and b (right), and
    whether the line between them keeps a clear pixel on each side."""
    top, bottom = int(min(a[5], b[5])) - 1, int(max(a[7], b[7])) + 1
    ax, bx = centre(a)[0], centre(b)[0]
    inked = [x for x in range(ax, bx + 1) if picture.ink_in_column(x, top, bottom)]
    right_of_a = max((x for x in inked if x <= (ax + bx) // 2), default=ax)
    left_of_b = min((x for x in inked if x > (ax + bx) // 2), default=bx)
    # The column line, seen just below the two numbers where only paper and lines are.
    line = [x for x in range(ax, bx + 1) if picture.like(x, bottom + 1, LINES)]
    clear_beside = bool(line) and not any(
        picture.ink_in_column(x, top, bottom) for x in range(line[0] - 1, line[-1] + 2))
    return left_of_b - right_of_a - 1, clear_beside


def row_gap(picture, a, b):
    """Clear pixel columns between the ink of row numbers a (left) and b (right)."""
    top, bottom = int(min(a[5], b[5])) - 1, int(max(a[7], b[7])) + 1
    ax, bx = centre(a)[0], centre(b)[0]
    inked = [x for x in range(ax, bx + 1) if picture.ink_in_column(x, top, bottom)]
    middle = (ax + bx) // 2
    right_of_a = max((x for x in inked if x <= middle), default=ax)
    left_of_b = min((x for x in inked if x > middle), default=bx)
    return left_of_b - right_of_a - 1


def main():
    picture = Picture(sys.argv[1])
    boxes = read_boxes(sys.argv[2])
    least_wanted = int(sys.argv[3])
    columns = {}
    rows = {}
    for box in boxes:
        if not picture.has_ink_colour(box):
            continue  # crossed out
        (columns if box[0] == "column" else rows).setdefault(box[1], []).append(box)
    problems, least = [], None

    def note(gap, what):
        nonlocal least
        least = gap if least is None else min(least, gap)
        if gap < least_wanted:
            problems.append(f"{what}: {gap} px")

    for column, numbers in columns.items():
        for a in numbers:
            for b in columns.get(column + 1, []):
                if a[5] >= b[7] or b[5] >= a[7]:
                    continue  # not side by side
                gap, clear_beside = column_gap(picture, a, b)
                what = f"columns {column + 1} and {column + 2}, numbers {a[3]} and {b[3]}"
                note(gap, what)
                if not clear_beside:
                    problems.append(f"{what}: ink beside the column line")
    for numbers in rows.values():
        numbers.sort(key=lambda box: box[2])
        for a, b in zip(numbers, numbers[1:]):
            note(row_gap(picture, a, b), f"row {a[1] + 1}, numbers {a[3]} and {b[3]}")
    print(f"least gap between neighbouring clue numbers: {least} px")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
