#!/usr/bin/python3
"""The status-light legend charts shown for the default model: glimra.png (every section,
for rooms with a campus server) and glimra_top.png (the key and the system functions
only). White text, turned into outlines, on a transparent background; the light pictures are
the ones of status_lights.py."""
import base64
import os

from status_lights import lamp
from svglib import ASSETS, BUILD, FONT_BOLD, FONT_REGULAR, render, squeeze, svg, text_path

SECTIONS = {
    "KEY": [("grey", "solid", "Solid"), ("grey", "flashing", "Flashing"), ("grey", "strobe", "Strobe")],
    "SYSTEM FUNCTIONS": [("white", "solid", "System On & Mics Active"), ("yellow", "solid", "Solo (Teacher Mics Only)"),
                         ("green", "strobe", "Ready to Register (Pair) a Mic")],
    "RECEIVING ALERTS": [("blue", "solid", "Intercom"), ("magenta", "flashing", "Announcements & Bells")],
    "SENDING ALERTS": [("orange", "flashing", "Your alert has been delivered"),
                       ("orange", "solid", "Your alert has been acknowledged"),
                       ("orange", "strobe", "An alert has been pressed on campus")],
    "ALERTS": [("red", "flashing", "Priority Alert 1"), ("blue", "strobe", "Priority Alert 2"),
               ("red", "flashing", "Priority Alert 3"), ("blue", "strobe", "Priority Alert 4"),
               ("yellow", "flashing", "Priority Alert 5")],
}

ROW = 84
HEAD = 80
PAD = 28


def lamp_uri(colour, pattern):
    png = os.path.join(BUILD, f"lamp_{colour}_{pattern}.png")
    render(lamp(colour, pattern), png, name=f"lamp_{colour}_{pattern}")
    with open(png, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def box(x, y, w, heading):
    rows = SECTIONS[heading]
    h = HEAD + len(rows) * ROW + PAD
    out = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="22" fill="#FFFFFF" fill-opacity="0.06" '
           'stroke="#FFFFFF" stroke-width="3"/>']
    d, adv = text_path(heading, x + w / 2, y + 52, 30, FONT_BOLD, anchor="middle", spacing=0.04)
    out.append(f'<path fill="#FFFFFF" d="{d}"/>')
    out.append(f'<rect x="{x + w / 2 - adv / 2:.0f}" y="{y + 60}" width="{adv:.0f}" height="3" fill="#FFFFFF"/>')
    for i, (colour, pattern, label) in enumerate(rows):
        ry = y + HEAD + i * ROW
        out.append(f'<image x="{x + 28}" y="{ry}" width="76" height="76" href="{lamp_uri(colour, pattern)}"/>')
        d, _ = text_path(label, x + 124, ry + 48, 27, FONT_REGULAR)
        out.append(f'<path fill="#FFFFFF" d="{d}"/>')
    return "\n".join(out), h


def chart(full):
    w = 1640
    col = 790
    parts = []
    if full:
        y = 10
        for heading in ("KEY", "SYSTEM FUNCTIONS", "RECEIVING ALERTS"):
            b, h = box(10, y, col, heading)
            parts.append(b)
            y += h + 30
        left = y
        y = 10
        for heading in ("SENDING ALERTS", "ALERTS"):
            b, h = box(w - 10 - col, y, col, heading)
            parts.append(b)
            y += h + 30
        height = max(left, y) - 20
    else:
        b, h1 = box(10, 10, col, "KEY")
        parts.append(b)
        b, h2 = box(w - 10 - col, 10, col, "SYSTEM FUNCTIONS")
        parts.append(b)
        height = max(h1, h2) + 20
    return svg(w, int(height), "\n".join(parts))


def main():
    squeeze(render(chart(True), os.path.join(ASSETS, "glimra.png")))
    squeeze(render(chart(False), os.path.join(ASSETS, "glimra_top.png")))


if __name__ == "__main__":
    main()
