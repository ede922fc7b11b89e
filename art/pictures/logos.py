#!/usr/bin/python3
"""Logos and badge pictures: the maker's vector logo, the application's white logo, the
audio system's word marks, the three audio-feature badges, the register-button picture and
the alert and intercom icons. All text is turned into outlines."""
import os

from svglib import (ASSETS, BLUE, CHARCOAL, DEEP, FONT_BOLD, FONT_REGULAR, MINT, NAVY, SKY,
                    TEAL, WHITE, render, squeeze, svg, text_path, write)


def torvane_mark(cx, cy, r):
    """A disc with three cut-out level bars: the maker's mark."""
    bars = []
    w = r * 0.22
    for dx, h in ((-0.42, 0.62), (0.0, 1.08), (0.42, 0.8)):
        x = cx + dx * r - w / 2
        hh = h * r
        bars.append(f"M{x:.2f} {cy - hh / 2 + w / 2:.2f} a{w / 2:.2f} {w / 2:.2f} 0 0 1 {w:.2f} 0 "
                    f"v{hh - w:.2f} a{w / 2:.2f} {w / 2:.2f} 0 0 1 {-w:.2f} 0 Z")
    disc = f"M{cx - r:.2f} {cy:.2f} a{r:.2f} {r:.2f} 0 1 0 {2 * r:.2f} 0 a{r:.2f} {r:.2f} 0 1 0 {-2 * r:.2f} 0 Z"
    return f'<path fill="#FFFFFF" fill-rule="evenodd" d="{disc} {" ".join(bars)}"/>'


def torvane_logo():
    d, adv = text_path("TORVANE", 124, 66, 64, FONT_BOLD, spacing=0.1)
    width = int(124 + adv + 6)
    body = torvane_mark(46, 44, 40) + f'\n<path fill="#FFFFFF" d="{d}"/>'
    return svg(width, 88, body)


def veloran_mark(x, y, s):
    """A rounded tile outline holding a V drawn as a sound wave; s is the tile's side."""
    sw = s * 0.085
    r = s * 0.26
    v = (f"M{x + s * 0.24:.1f} {y + s * 0.3:.1f} L{x + s * 0.5:.1f} {y + s * 0.74:.1f} "
         f"L{x + s * 0.76:.1f} {y + s * 0.3:.1f}")
    return (f'<rect x="{x + sw / 2:.1f}" y="{y + sw / 2:.1f}" width="{s - sw:.1f}" height="{s - sw:.1f}" rx="{r:.1f}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="{sw:.1f}"/>\n'
            f'<path d="{v}" fill="none" stroke="#FFFFFF" stroke-width="{sw * 1.25:.1f}" stroke-linecap="round" '
            f'stroke-linejoin="round"/>\n'
            f'<circle cx="{x + s * 0.5:.1f}" cy="{y + s * 0.26:.1f}" r="{sw * 0.75:.1f}" fill="#FFFFFF"/>')


def veloran_logo():
    """The start picture's lockup (the word a quarter of the tile's side after it), centred."""
    w, h = 1180, 250
    side = 200
    _, adv = text_path("Veloran", 0, 0, 150, FONT_BOLD, spacing=0.02)
    x0 = (w - (side * 1.25 + adv)) / 2
    mark = veloran_mark(x0, 25, side)
    d, _ = text_path("Veloran", x0 + side * 1.25, 180, 150, FONT_BOLD, spacing=0.02)
    return svg(w, h, mark + f'\n<path fill="#FFFFFF" d="{d}"/>')


def corvel_word(campus):
    size = 120
    d, adv = text_path("CORVEL", 190, 146, size, FONT_BOLD, spacing=0.08)
    body = [f'<path fill="#FFFFFF" d="{d}"/>']
    # mark: a faceplate outline with a row of keys
    body.append('<rect x="14" y="46" width="150" height="108" rx="22" fill="none" stroke="#FFFFFF" stroke-width="11"/>')
    for i, cx in enumerate((52, 89, 126)):
        body.append(f'<circle cx="{cx}" cy="112" r="12" fill="#FFFFFF"/>')
    body.append('<rect x="40" y="70" width="52" height="12" rx="6" fill="#FFFFFF"/>')
    width = 190 + adv
    if campus:
        d2, adv2 = text_path("CAMPUS", width + 36, 146, size * 0.78, FONT_REGULAR, spacing=0.12)
        body.append(f'<path fill="#FFFFFF" opacity="0.85" d="{d2}"/>')
        width += 36 + adv2
    return svg(int(width + 16), 200, "\n".join(body))


def badge(c1, c2, glyph):
    return svg(240, 240, f"""<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
<stop offset="0" stop-color="{c1}"/><stop offset="1" stop-color="{c2}"/></linearGradient></defs>
<rect width="240" height="240" rx="22" fill="url(#g)"/>
<rect x="5" y="5" width="230" height="230" rx="18" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="4"/>
{glyph}""")


PLUS = '<path d="M196 30 V70 M176 50 H216" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>'


def clarune():
    bars = "".join(
        f'<rect x="{x}" y="{120 - h / 2}" width="20" height="{h}" rx="10" fill="#FFFFFF"/>'
        for x, h in ((44, 50), (78, 110), (112, 150), (146, 90), (180, 56)))
    return badge(TEAL, BLUE, bars + PLUS)


def fendra():
    """A howl that dies away: a wave whose swing shrinks from left to right."""
    import math
    pts = []
    for i in range(0, 181):
        t = i / 180
        x = 28 + t * 184
        y = 122 - 58 * (1 - t) ** 1.4 * math.sin(t * math.pi * 4.5)
        pts.append(f"{x:.1f} {y:.1f}")
    wave = (f'<path d="M{" L".join(pts)}" fill="none" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round" '
            'stroke-linejoin="round"/>')
    floor = '<path d="M40 196 H200" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="10" stroke-linecap="round"/>'
    return badge(DEEP, SKY, wave + floor + PLUS)


def kestiva():
    person = ('<circle cx="92" cy="86" r="30" fill="#FFFFFF"/>'
              '<path d="M36 196 C40 150 62 128 92 128 C122 128 144 150 148 196 Z" fill="#FFFFFF"/>')
    waves = ('<path d="M150 70 C164 84 164 108 150 122 M172 52 C196 76 196 116 172 140" fill="none" stroke="#FFFFFF" '
             'stroke-width="12" stroke-linecap="round"/>')
    return badge("#1F8F6E", TEAL, person + waves)


def register_button():
    return svg(128, 128, f"""<defs><radialGradient id="k" cx="0.4" cy="0.35" r="0.75">
<stop offset="0" stop-color="#3A4656"/><stop offset="1" stop-color="{CHARCOAL}"/></radialGradient></defs>
<circle cx="64" cy="64" r="60" fill="#E9EEF3"/>
<circle cx="64" cy="64" r="54" fill="url(#k)"/>
<circle cx="64" cy="64" r="54" fill="none" stroke="{TEAL}" stroke-width="5"/>
<rect x="55" y="30" width="18" height="38" rx="9" fill="#FFFFFF"/>
<path d="M45 58 C45 71 53 79 64 79 C75 79 83 71 83 58 M64 79 V92 M53 93 H75" fill="none" stroke="#FFFFFF"
 stroke-width="6" stroke-linecap="round"/>""")


def alert_icon():
    return svg(260, 200, """<path d="M112.7 22 C118.5 12 132.5 12 138.3 22 L225 172 C230.8 182 223.8 194 212.2 194 H38.8
 C27.2 194 20.2 182 26 172 Z" fill="none" stroke="#FFFFFF" stroke-width="16" stroke-linejoin="round"/>
<path d="M125.5 70 V128" stroke="#FFFFFF" stroke-width="18" stroke-linecap="round"/>
<circle cx="125.5" cy="160" r="11" fill="#FFFFFF"/>""")


def intercom_icon():
    """Two speech bubbles: a call that goes both ways."""
    return svg(260, 200, """<path d="M130 14 H230 C241 14 250 23 250 34 V88 C250 99 241 108 230 108 H226 V132 L200 108 H172"
 fill="none" stroke="#FFFFFF" stroke-width="13" stroke-linejoin="round" stroke-linecap="round"/>
<path d="M130 14 C119 14 110 23 110 34 V52" fill="none" stroke="#FFFFFF" stroke-width="13" stroke-linecap="round"/>
<path fill="#FFFFFF" fill-rule="evenodd" d="M28 60 H148 C159 60 168 69 168 80 V148 C168 159 159 168 148 168 H78 L44 194 V168
 H28 C17 168 8 159 8 148 V80 C8 69 17 60 28 60 Z M48 104 A10 10 0 1 0 48.01 104 Z M88 104 A10 10 0 1 0 88.01 104 Z
 M128 104 A10 10 0 1 0 128.01 104 Z"/>""")


def main():
    write(os.path.join(ASSETS, "Torvane_Logo.svg"), torvane_logo())
    for name, text in (("VeloranApp_logo_white", veloran_logo()), ("corvel_logo", corvel_word(False)),
                       ("corvel_campus_logo", corvel_word(True)), ("clarune_logo", clarune()),
                       ("fendra_logo", fendra()), ("kestiva_logo", kestiva()),
                       ("Mic_button_register", register_button()), ("alert_Icon", alert_icon()),
                       ("intercom_Icon", intercom_icon())):
        out = render(text, os.path.join(ASSETS, name + ".png"))
        squeeze(out)


if __name__ == "__main__":
    main()
