#!/usr/bin/python3
"""The status light in each colour and pattern: <colour>_solid.png, <colour>_flashing.png,
<colour>_strobe.png (160 x 160, transparent). The pattern is told by its marks, not by the
colour, so the grey set can serve as the key: a steady halo (solid), paired blink arcs
either side (flashing), short sharp rays (strobe)."""
import math
import os

from svglib import ASSETS, STATUS, render, squeeze, svg


def lamp(colour, pattern):
    grey = colour == "grey"
    c = STATUS[colour]
    lit = 0.35 if grey else 0.75
    parts = [
        "<defs>",
        f'<radialGradient id="halo" cx="80" cy="92" r="70" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{c}" stop-opacity="{lit}"/>'
        f'<stop offset="0.55" stop-color="{c}" stop-opacity="{lit * 0.35}"/>'
        f'<stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>',
        f'<linearGradient id="dome" x1="0" y1="0" x2="0" y2="1">'
        f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="{0.25 if grey else 0.55}"/>'
        f'<stop offset="0.45" stop-color="{c}"/><stop offset="1" stop-color="{c}"/></linearGradient>',
        "</defs>",
    ]
    if pattern != "flashing":
        parts.append('<circle cx="80" cy="92" r="70" fill="url(#halo)"/>')
    else:
        parts.append('<circle cx="80" cy="92" r="52" fill="url(#halo)" opacity="0.6"/>')
    mark = c
    if pattern == "solid":
        parts.append(f'<path d="M22 104 A58 58 0 0 1 138 104" fill="none" stroke="{mark}" stroke-width="5" '
                     f'stroke-linecap="round" opacity="0.9"/>')
    elif pattern == "flashing":
        for r in (50, 64):
            for side in (-1, 1):
                a0, a1 = math.radians(-35), math.radians(35)
                x0 = 80 + side * r * math.cos(a0)
                y0 = 96 + r * math.sin(a0)
                x1 = 80 + side * r * math.cos(a1)
                y1 = 96 + r * math.sin(a1)
                sweep = 1 if side > 0 else 0
                parts.append(f'<path d="M{x0:.1f} {y0:.1f} A{r} {r} 0 0 {sweep} {x1:.1f} {y1:.1f}" fill="none" '
                             f'stroke="{mark}" stroke-width="6" stroke-linecap="round"/>')
    else:
        for deg in range(-180, 1, 30):
            a = math.radians(deg)
            x0, y0 = 80 + 50 * math.cos(a), 96 + 50 * math.sin(a)
            x1, y1 = 80 + 70 * math.cos(a), 96 + 70 * math.sin(a)
            parts.append(f'<path d="M{x0:.1f} {y0:.1f} L{x1:.1f} {y1:.1f}" stroke="{mark}" stroke-width="6" '
                         f'stroke-linecap="round"/>')
    parts += [
        '<rect x="36" y="102" width="88" height="18" rx="6" fill="#2E3846"/>',
        '<rect x="36" y="102" width="88" height="5" rx="2.5" fill="#5A6676"/>',
        '<path d="M46 104 A34 36 0 0 1 114 104 Z" fill="url(#dome)"/>',
        '<path d="M56 90 C58 80 66 74 74 72" fill="none" stroke="#FFFFFF" stroke-width="5" '
        f'stroke-linecap="round" opacity="{0.35 if grey else 0.6}"/>',
    ]
    if pattern == "strobe" and not grey:
        parts.append('<ellipse cx="80" cy="92" rx="14" ry="9" fill="#FFFFFF" opacity="0.75"/>')
    return svg(160, 160, '<g transform="translate(0 8)">' + "\n".join(parts) + "</g>")


def main():
    for colour in STATUS:
        for pattern in ("solid", "flashing", "strobe"):
            out = render(lamp(colour, pattern), os.path.join(ASSETS, f"{colour}_{pattern}.png"))
            squeeze(out)


if __name__ == "__main__":
    main()
