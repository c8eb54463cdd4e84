#!/usr/bin/env python3
"""Where the display tests click: points of the 1024 by 768 screen read from the shipped data.

    click_point.py widget RESOURCES WINDOW_FILE ID
        a widget of a window of data/share/main/windows: the window's resting place (the
        middle of the screen, or its "_position" in pixels or fractions) plus the POSITION of
        the widget and of every widget around it.
    click_point.py item RESOURCES WINDOW_FILE GRID_FILE INDEX ID
        a widget of item INDEX (from 0) of a grid the window shows, on the grid's first page;
        the grid's "pos" is relative to the window.
    click_point.py grid RESOURCES GRID_FILE INDEX [WIDTH HEIGHT COUNT]
        the middle of item INDEX of a grid whose "pos" is a screen point (the list screens);
        WIDTH, HEIGHT and COUNT stand for the item size and count when the file lists no
        items.
    click_point.py control RESOURCES CONTROL_FILE
        the button of a control of the puzzle screen (data/share/main/other), placed in
        screen pixels.
    click_point.py cells RESOURCES LEVEL_FILE
        every cell of a level as "X Y TYPE" lines, row by row (type 100 filled, 101 empty).
"""
import os
import sys
import xml.etree.ElementTree as ET

SCREEN = (1024.0, 768.0)
WINDOWS = "data/share/main/windows"


def pair(text, default=(0.0, 0.0)):
    parts = (text or "").split()
    if len(parts) < 2:
        return default
    return float(parts[0]), float(parts[1])


def window_origin(window):
    kind = window.get("_typePos", "POS_MIDDLE_SCREEN")
    if kind == "POS_MIDDLE_SCREEN":
        return SCREEN[0] / 2, SCREEN[1] / 2
    x, y = pair(window.get("_position"))
    if kind == "POS_IN_PIX":
        return x, y
    return x * SCREEN[0], y * SCREEN[1]


def find(node, widget_id, x, y):
    """The point of the widget below node, whose own point is (x, y); None when absent."""
    for child in node:
        cx, cy = x, y
        # A page indicator's buttons are placed by the first two numbers of their TRANSFORM.
        position = child.find("POSITION")
        if position is None:
            position = child.find("TRANSFORM")
        if position is not None:
            px, py = pair(position.text)
            cx, cy = x + px, y + py
        if child.get("ID") == widget_id:
            return cx, cy
        for inner in ("CONTEXT", "BUTTONS"):
            below = child.find(inner)
            found = find(below, widget_id, cx, cy) if below is not None else None
            if found:
                return found
    return None


def grid_item(grid, index, size=None, count=None):
    """The middle of item `index` on the first page, in the grid's own frame, and the item."""
    cols = max(int(grid.get("cols", "1")), 1)
    rows = max(int(grid.get("rows", "1")), 1)
    gap_x, gap_y = int(grid.get("interval_x", "0")), int(grid.get("interval_y", "0"))
    items = list(grid)
    item = items[index] if index < len(items) else None
    width, height = size or pair(item.get("size"))
    count = count or max(len(items), index + 1)
    used_cols = min(cols, count)
    used_rows = min(rows, (count + cols - 1) // cols)
    total_w = used_cols * width + (used_cols - 1) * gap_x
    total_h = used_rows * height + (used_rows - 1) * gap_y
    px, py = pair(grid.get("pos"))
    col, row = index % cols, (index // cols) % rows
    x = px - total_w / 2 + width / 2 + col * (width + gap_x)
    y = py - total_h / 2 + height / 2 + row * (height + gap_y)
    return x, y, item


def load(resources, folder, name):
    return ET.parse(os.path.join(resources, folder, name)).getroot()


def show(point, what):
    if point is None:
        sys.exit(f"not found: {what}")
    print(int(round(point[0])), int(round(point[1])))


def main(argv):
    mode, resources = argv[1], argv[2]
    if mode == "widget":
        window = load(resources, WINDOWS, argv[3])
        ox, oy = window_origin(window)
        show(find(window.find("GUI"), argv[4], ox, oy), argv[3:])
    elif mode == "item":
        window = load(resources, WINDOWS, argv[3])
        ox, oy = window_origin(window)
        gx, gy, item = grid_item(load(resources, WINDOWS, argv[4]), int(argv[5]))
        show(find(item.find("GUI"), argv[6], ox + gx, oy + gy), argv[3:])
    elif mode == "grid":
        grid = load(resources, os.path.dirname(argv[3]), os.path.basename(argv[3]))
        size = (float(argv[5]), float(argv[6])) if len(argv) > 7 else None
        count = int(argv[7]) if len(argv) > 7 else None
        gx, gy, _ = grid_item(grid, int(argv[4]), size, count)
        show((gx, gy), argv[3:])
    elif mode == "control":
        control = load(resources, "data/share/main/other", argv[3])
        position = control.find(".//POSITION")
        show(pair(position.text) if position is not None else None, argv[3:])
    elif mode == "cells":
        level = load(resources, os.path.dirname(argv[3]), os.path.basename(argv[3]))
        settings = level.find("settings")
        cell_w, cell_h = pair(settings.get("elSize"))
        cols, rows = (int(v) for v in pair(settings.get("grid")))
        cx, cy = pair(settings.get("position"))
        left, top = cx - cols * cell_w / 2, cy - rows * cell_h / 2
        for i, element in enumerate(level.find("gElements")):
            col, row = i % cols, i // cols
            print(int(left + (col + 0.5) * cell_w), int(top + (row + 0.5) * cell_h),
                  element.get("type"))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
