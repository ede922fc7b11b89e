#!/usr/bin/python3
"""The audio system's faceplates (the wall panel of the base station) and its product
pictures.

Key positions are fixed so that the event labels the application pins on the classroom
pictures land beside the Diamond and Circle keys:
- Corvel_Classroom_Horizontal.png (2600 x 1400): Diamond labels start at (+0.30, -0.53) and
  Circle labels at (+0.68, -0.53) of the half size from the centre and climb upwards, so both
  keys sit in the panel right below those points with a leader up to them.
- Corvel_classroom_Vertical.png (2000 x 2800): Diamond labels start at (+0.35, +0.40) and
  Circle labels at (+0.35, +0.75), so both keys sit in the panel to their left with a leader
  across to them.
"""
import os

from svglib import ASSETS, FONT_BOLD, TEAL, render, squeeze, svg, text_path

# Key glyphs on a 48 grid centred on (0, 0).
GLYPHS = {
    "mic": '<rect x="-7" y="-20" width="14" height="25" rx="7" fill="#FFFFFF"/>'
           '<path d="M-13.5 -2 C-13.5 6 -7.5 11.5 0 11.5 C7.5 11.5 13.5 6 13.5 -2 M0 11.5 V19 M-8 19.5 H8" '
           'fill="none" stroke="#FFFFFF" stroke-width="3.4" stroke-linecap="round"/>',
    "bluetooth": '<path d="M-11 -8.5 L9 9 L0 17 L0 -17 L9 -9 L-11 8.5" fill="none" stroke="#FFFFFF" '
                 'stroke-width="3.6" stroke-linecap="round" stroke-linejoin="round"/>',
    "minus": '<path d="M-14 0 H14" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>',
    "plus": '<path d="M-14 0 H14 M0 -14 V14" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round"/>',
    "mute": '<path d="M-18 -5.5 C-18 -6.9 -16.9 -8 -15.5 -8 H-9.5 L0.3 -16.4 C1.6 -17.5 3.5 -16.6 3.5 -14.9 V14.9 '
            'C3.5 16.6 1.6 17.5 0.3 16.4 L-9.5 8 H-15.5 C-16.9 8 -18 6.9 -18 5.5 Z" fill="#FFFFFF"/>'
            '<path d="M8.5 -7 L19.5 7 M19.5 -7 L8.5 7" stroke="#FFFFFF" stroke-width="3.4" stroke-linecap="round"/>',
    "diamond": '<path d="M0 -17 L17 0 L0 17 L-17 0 Z" fill="#FFFFFF"/>',
    "circle": '<circle r="15" fill="#FFFFFF"/>',
    "call": '<path fill="#FFFFFF" fill-rule="evenodd" d="M-16 -15 H16 C19 -15 21 -13 21 -10 V8 C21 11 19 13 16 13 H-2 '
            'L-12 21 V13 H-16 C-19 13 -21 11 -21 8 V-10 C-21 -13 -19 -15 -16 -15 Z M-9 -4 A3.2 3.2 0 1 0 -8.99 -4 Z '
            'M1 -4 A3.2 3.2 0 1 0 1.01 -4 Z M11 -4 A3.2 3.2 0 1 0 11.01 -4 Z"/>',
    "alert": '<path d="M-2.6 -17 C-1.4 -19 1.4 -19 2.6 -17 L20 13.5 C21.2 15.5 19.8 18 17.4 18 H-17.4 C-19.8 18 -21.2 15.5 '
             '-20 13.5 Z" fill="#F0484E"/><path d="M0 -7 V5" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
             '<circle cx="0" cy="11.5" r="2.4" fill="#FFFFFF"/>',
    "lock": '<rect x="-14" y="-3" width="28" height="21" rx="4" fill="#FFFFFF"/>'
            '<path d="M-8.5 -3 V-9 C-8.5 -14 -4.9 -17.5 0 -17.5 C4.9 -17.5 8.5 -14 8.5 -9 V-3" fill="none" '
            'stroke="#FFFFFF" stroke-width="3.6"/>',
}


def key(cx, cy, r, glyph, big=False):
    """A round touch key: a soft ring on the glass and its white symbol."""
    ring = "#FFFFFF"
    s = r / 24 * (0.52 if big else 0.62)
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#222D3A"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{ring}" stroke-opacity="0.28" '
            f'stroke-width="{max(3, r * 0.045):.1f}"/>'
            f'<circle cx="{cx}" cy="{cy - r * 0.1:.1f}" r="{r * 0.8:.1f}" fill="#FFFFFF" fill-opacity="0.03"/>'
            f'<g transform="translate({cx} {cy}) scale({s:.3f})">{GLYPHS[glyph]}</g>')


def defs():
    return """<defs>
<linearGradient id="frame" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#F6F8FA"/>
<stop offset="1" stop-color="#D5DCE4"/></linearGradient>
<linearGradient id="glass" x1="0" y1="0" x2="0.3" y2="1"><stop offset="0" stop-color="#263242"/>
<stop offset="0.5" stop-color="#18212C"/><stop offset="1" stop-color="#10161E"/></linearGradient>
<linearGradient id="zone" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#121922"/>
<stop offset="1" stop-color="#1B2430"/></linearGradient>
<linearGradient id="glow" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#17A2A0" stop-opacity="0"/>
<stop offset="0.5" stop-color="#3FD6C6"/><stop offset="1" stop-color="#17A2A0" stop-opacity="0"/></linearGradient>
<radialGradient id="shadow" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.35"/>
<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
<linearGradient id="box" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3A4554"/>
<stop offset="1" stop-color="#222A35"/></linearGradient>
<linearGradient id="boxtop" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5A6676"/>
<stop offset="1" stop-color="#3F4A59"/></linearGradient>
</defs>"""


def plate(x, y, w, h, campus, vertical):
    """The panel with its keys; returns (svg, key centres by name)."""
    m = min(w, h)
    border = m * 0.07
    out = [
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{m * 0.1:.0f}" fill="url(#frame)"/>',
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{m * 0.1:.0f}" fill="none" stroke="#AEB8C4" '
        f'stroke-width="{m * 0.006:.1f}"/>',
    ]
    gx, gy, gw, gh = x + border, y + border, w - 2 * border, h - 2 * border
    out.append(f'<rect x="{gx:.0f}" y="{gy:.0f}" width="{gw:.0f}" height="{gh:.0f}" rx="{m * 0.055:.0f}" fill="url(#glass)"/>')
    keys = {}
    if not vertical:
        cy = gy + gh * 0.55
        small = gh * 0.13
        big = gh * 0.22
        strip_y = gy + gh * 0.16
        out.append(f'<rect x="{gx + gw * 0.06:.0f}" y="{strip_y:.0f}" width="{gw * 0.34:.0f}" height="{gh * 0.025:.0f}" '
                   f'rx="{gh * 0.0125:.0f}" fill="url(#glow)"/>')
        names = ["mic", "bluetooth", "minus", "mute", "plus"] + (["call", "alert", "lock"] if campus else [])
        left, right = gx + gw * 0.09, gx + gw * (0.91 if campus else 0.52)
        step = (right - left) / (len(names) - 1)
        for i, n in enumerate(names):
            keys[n] = (left + i * step, cy, small)
        if campus:
            zone = None
        else:
            zx, zw = gx + gw * 0.615, gw * 0.35
            zone = (zx, gy + gh * 0.12, zw, gh * 0.76)
            keys["diamond"] = (x + w * 0.682, cy, big)
            keys["circle"] = (x + w * 0.887, cy, big)
    else:
        cx = gx + gw / 2
        small = gw * 0.14
        big = gw * 0.15
        strip_y = gy + gh * 0.05
        out.append(f'<rect x="{gx + gw * 0.2:.0f}" y="{strip_y:.0f}" width="{gw * 0.6:.0f}" height="{gw * 0.035:.0f}" '
                   f'rx="{gw * 0.0175:.0f}" fill="url(#glow)"/>')
        keys["mic"] = (gx + gw * 0.3, gy + gh * 0.17, small)
        keys["bluetooth"] = (gx + gw * 0.7, gy + gh * 0.17, small)
        keys["plus"] = (cx, gy + gh * 0.31, small)
        keys["mute"] = (cx, gy + gh * 0.43, small)
        keys["minus"] = (cx, gy + gh * 0.55, small)
        if campus:
            keys["call"] = (gx + gw * 0.3, gy + gh * 0.71, small)
            keys["alert"] = (gx + gw * 0.7, gy + gh * 0.71, small)
            keys["lock"] = (cx, gy + gh * 0.86, small)
            zone = None
        else:
            zone = (gx + gw * 0.12, gy + gh * 0.64, gw * 0.76, gh * 0.34)
            keys["diamond"] = (cx, y + h * 0.7316, big)
            keys["circle"] = (cx, y + h * 0.9066, big)
    if zone:
        zx, zy, zw, zh = zone
        out.append(f'<rect x="{zx:.0f}" y="{zy:.0f}" width="{zw:.0f}" height="{zh:.0f}" rx="{m * 0.05:.0f}" fill="url(#zone)" '
                   f'stroke="#FFFFFF" stroke-opacity="0.08" stroke-width="{m * 0.005:.1f}"/>')
    for n, (kx, ky, r) in keys.items():
        out.append(key(round(kx, 1), round(ky, 1), round(r, 1), n, big=n in ("diamond", "circle")))
    # maker's word engraved on the frame
    size = border * 0.42
    d, _ = text_path("CORVEL", x + w / 2, y + h - border * 0.32, size, FONT_BOLD, anchor="middle", spacing=0.25)
    out.append(f'<path fill="#8E9AA8" d="{d}"/>')
    return "\n".join(out), keys


def leader(x0, y0, x1, y1, width):
    return (f'<path d="M{x0:.0f} {y0:.0f} L{x1:.0f} {y1:.0f}" stroke="#FFFFFF" stroke-opacity="0.6" '
            f'stroke-width="{width}" stroke-linecap="round"/>'
            f'<circle cx="{x1:.0f}" cy="{y1:.0f}" r="{width * 2.2}" fill="#FFFFFF" fill-opacity="0.85"/>')


def shadow(cx, cy, rx, ry):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#shadow)"/>'


def classroom_horizontal_labelled():
    W, H = 2600, 1400
    body, keys = plate(100, 440, 2400, 900, False, False)
    parts = [defs(), shadow(1300, 1345, 1250, 45), body]
    for name, label_x in (("diamond", W / 2 + 0.30 * W / 2), ("circle", W / 2 + 0.68 * W / 2)):
        kx, ky, r = keys[name]
        # leader from the key straight up to just under the first label of its group
        parts.append(f'<path d="M{kx:.0f} {ky - r - 24:.0f} V{H / 2 - 0.53 * H / 2 + 96:.0f} H{label_x + 26:.0f}" '
                     'fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="7" stroke-linejoin="round"/>')
        parts.append(f'<circle cx="{label_x + 26:.0f}" cy="{H / 2 - 0.53 * H / 2 + 96:.0f}" r="15" fill="#FFFFFF" fill-opacity="0.85"/>')
    return svg(W, H, "\n".join(parts))


def classroom_vertical_labelled():
    W, H = 2000, 2800
    body, keys = plate(150, 40, 1100, 2720, False, True)
    parts = [defs(), shadow(700, 2770, 560, 30), body]
    for name, dy in (("diamond", 0.40), ("circle", 0.75)):
        kx, ky, r = keys[name]
        y_label = H / 2 + dy * H / 2 + 42
        parts.append(f'<path d="M{kx + r + 24:.0f} {ky:.0f} H{1180:.0f} L{1240:.0f} {y_label:.0f} H{1296:.0f}" fill="none" '
                     'stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="8" stroke-linejoin="round"/>')
        parts.append(f'<circle cx="1296" cy="{y_label:.0f}" r="16" fill="#FFFFFF" fill-opacity="0.85"/>')
    return svg(W, H, "\n".join(parts))


def plain(w, h, campus, vertical, margin):
    body, _ = plate(margin, margin, w - 2 * margin, h - 2 * margin - margin * 0.5, campus, vertical)
    return svg(w, h, defs() + shadow(w / 2, h - margin * 0.9, w * 0.46, margin * 0.6) + body)


def base_station(x, y, w, h):
    """The base station: a low desktop unit with vents, status lights and two antennas."""
    d = h * 0.12
    out = [
        f'<path d="M{x + d} {y} H{x + w} L{x + w - d} {y + d} H{x} Z" fill="url(#boxtop)"/>',
        f'<path d="M{x + w} {y} V{y + h - d} L{x + w - d} {y + h} V{y + d} Z" fill="#1B222C"/>',
        f'<rect x="{x}" y="{y + d}" width="{w - d}" height="{h - d}" rx="{h * 0.04:.0f}" fill="url(#box)"/>',
    ]
    fx, fy, fw, fh = x + w * 0.05, y + d + h * 0.12, w * 0.5, (h - d) * 0.6
    for i in range(9):
        out.append(f'<rect x="{fx:.0f}" y="{fy + i * fh / 9:.0f}" width="{fw:.0f}" height="{fh / 18:.0f}" rx="{fh / 36:.0f}" '
                   'fill="#161C24"/>')
    lx = x + w * 0.64
    for i, c in enumerate(("#34C77B", "#3FD6C6", "#3D7BF2", "#F6C945")):
        out.append(f'<circle cx="{lx + i * w * 0.06:.0f}" cy="{y + d + (h - d) * 0.35:.0f}" r="{h * 0.035:.0f}" fill="{c}"/>')
    out.append(f'<rect x="{lx - h * 0.03:.0f}" y="{y + d + (h - d) * 0.6:.0f}" width="{w * 0.24:.0f}" height="{h * 0.07:.0f}" '
               f'rx="{h * 0.035:.0f}" fill="#161C24"/>')
    for ax in (x + w * 0.2, x + w * 0.8):
        out.append(f'<path d="M{ax:.0f} {y + d * 0.5:.0f} L{ax + w * 0.05:.0f} {y - h * 0.75:.0f}" stroke="#2A333F" '
                   f'stroke-width="{h * 0.06:.0f}" stroke-linecap="round"/>')
    return "\n".join(out)


def product(vertical, campus):
    W, H = 1400, 1000
    parts = [defs(), shadow(760, 930, 620, 50)]
    if vertical:
        parts.append(base_station(470, 520, 860, 380))
        body, _ = plate(110, 110, 330, 820, campus, True)
    else:
        parts.append(base_station(420, 330, 900, 400))
        body, _ = plate(60, 560, 900, 340, campus, False)
    parts.append(body)
    return svg(W, H, "\n".join(parts))


def main():
    jobs = [
        ("Corvel_Classroom_Horizontal", classroom_horizontal_labelled()),
        ("Corvel_classroom_Vertical", classroom_vertical_labelled()),
        ("corvel_horizontal_detail", plain(2500, 1000, False, False, 50)),
        ("corvel_vertical_detail", plain(1200, 2900, False, True, 50)),
        ("Corvel_Campus_Horizontal_new", plain(3000, 1250, True, False, 60)),
        ("Corvel_campus_vertical_new", plain(1300, 3000, True, True, 60)),
        ("corvel_horizontal", product(False, False)),
        ("corvel_vertical", product(True, False)),
        ("corvel_campus_horizontal", product(False, True)),
        ("corvel_campus_vertical", product(True, True)),
    ]
    for name, text in jobs:
        squeeze(render(text, os.path.join(ASSETS, name + ".png")))


if __name__ == "__main__":
    main()
