#!/usr/bin/python3
"""Microphone pictures.

The teacher microphone (TeacherMic_info_latest.webp, 3600 x 3600, transparent) is drawn on a
1000-unit grid whose centre is the picture's centre; the application pins the label of each
programmed button at an offset from that centre in units of half the picture's size, and
the buttons with their leader lines are placed so that every label starts at its leader's
end:
  alert   key (0, -0.50), leader left to  (-0.46, -0.50)   label at (-0.97, -0.55)
  up      key (0, -0.14), leader right to (+0.35, -0.14)   label at (+0.38, -0.28 .. -0.19)
  mute    key (0, +0.12), leader left to  (-0.36, +0.12)   label at (-0.88, +0.075)
  down    key (0, +0.39), leader right to (+0.35, +0.39)   label at (+0.38, +0.22 .. +0.357)
  diamond key (-0.11, +0.71), leader left to (-0.36, +0.71) label at (-0.89, +0.54 .. +0.68)
  circle  key (+0.11, +0.72), leader right to (+0.35, +0.72) label at (+0.38, +0.58 .. +0.67)
"""
import os
import subprocess

from svglib import ASSETS, BUILD, TEAL, render, squeeze, svg, write


def g(u, v):
    return 500 + 500 * u, 500 + 500 * v


MIC_DEFS = """<defs>
<linearGradient id="shell" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1A222D"/>
<stop offset="0.5" stop-color="#2E3A4A"/><stop offset="1" stop-color="#171E27"/></linearGradient>
<linearGradient id="face" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#35424F"/>
<stop offset="1" stop-color="#232D39"/></linearGradient>
<linearGradient id="key" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#4A5766"/>
<stop offset="1" stop-color="#323D4A"/></linearGradient>
<linearGradient id="red" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#FF6B6F"/>
<stop offset="1" stop-color="#D8363D"/></linearGradient>
<linearGradient id="strap" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#12706E"/>
<stop offset="0.5" stop-color="#1AA39F"/><stop offset="1" stop-color="#12706E"/></linearGradient>
<radialGradient id="soft" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.35"/>
<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
</defs>"""


def teacher_mic_body():
    """The pendant teacher microphone on the 1000 grid."""
    p = [MIC_DEFS]
    # lanyard and clip
    p.append('<path d="M430 -10 L470 70 M570 -10 L530 70" stroke="url(#strap)" stroke-width="26" stroke-linecap="round"/>')
    p.append('<rect x="462" y="46" width="76" height="40" rx="14" fill="#8896A6"/>')
    # shell and face
    p.append('<ellipse cx="500" cy="968" rx="150" ry="18" fill="url(#soft)"/>')
    p.append('<rect x="362" y="70" width="276" height="885" rx="92" fill="url(#shell)"/>')
    p.append('<rect x="380" y="88" width="240" height="849" rx="78" fill="url(#face)"/>')
    p.append('<rect x="380" y="88" width="240" height="849" rx="78" fill="none" stroke="#FFFFFF" '
             'stroke-opacity="0.12" stroke-width="3"/>')
    # grille
    for row in range(5):
        y = 118 + row * 16
        n = 7 if row % 2 == 0 else 6
        x0 = 500 - (n - 1) * 8
        for i in range(n):
            p.append(f'<circle cx="{x0 + i * 16}" cy="{y}" r="4.6" fill="#10161D"/>')
    # status light
    p.append(f'<rect x="470" y="205" width="60" height="9" rx="4.5" fill="{TEAL}"/>')
    # alert key
    ax, ay = g(0, -0.5)
    p.append(f'<rect x="{ax - 62}" y="{ay - 36}" width="124" height="72" rx="24" fill="url(#red)"/>')
    p.append(f'<path d="M{ax} {ay - 22} L{ax + 22} {ay + 17} H{ax - 22} Z" fill="none" stroke="#FFFFFF" '
             'stroke-width="6" stroke-linejoin="round"/>')
    p.append(f'<path d="M{ax} {ay - 8} V{ay + 4}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>')
    p.append(f'<circle cx="{ax}" cy="{ay + 11}" r="3" fill="#FFFFFF"/>')
    # up and down keys
    for v, sign in ((-0.14, -1), (0.39, 1)):
        x, y = g(0, v)
        p.append(f'<rect x="{x - 74}" y="{y - 42}" width="148" height="84" rx="30" fill="url(#key)"/>')
        p.append(f'<path d="M{x - 20} {y - sign * 9} L{x} {y + sign * 11} L{x + 20} {y - sign * 9}" fill="none" '
                 'stroke="#FFFFFF" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>')
    # mute key: the large one in the middle
    mx, my = g(0, 0.12)
    p.append(f'<circle cx="{mx}" cy="{my}" r="66" fill="#1B232D"/>')
    p.append(f'<circle cx="{mx}" cy="{my}" r="58" fill="url(#key)" stroke="{TEAL}" stroke-width="7"/>')
    p.append(f'<rect x="{mx - 10}" y="{my - 30}" width="20" height="38" rx="10" fill="#FFFFFF"/>')
    p.append(f'<path d="M{mx - 22} {my - 4} C{mx - 22} {my + 12} {mx - 12} {my + 21} {mx} {my + 21} '
             f'C{mx + 12} {my + 21} {mx + 22} {my + 12} {mx + 22} {my - 4} M{mx} {my + 21} V{my + 32}" fill="none" '
             'stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>')
    p.append(f'<path d="M{mx - 30} {my - 30} L{mx + 30} {my + 30}" stroke="#1B232D" stroke-width="14" stroke-linecap="round"/>')
    p.append(f'<path d="M{mx - 30} {my - 30} L{mx + 30} {my + 30}" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round"/>')
    # diamond and circle keys
    dx, dy = g(-0.11, 0.71)
    p.append(f'<path d="M{dx} {dy - 40} L{dx + 40} {dy} L{dx} {dy + 40} L{dx - 40} {dy} Z" fill="url(#key)" '
             'stroke="#5E6C7C" stroke-width="3"/>')
    p.append(f'<path d="M{dx} {dy - 16} L{dx + 16} {dy} L{dx} {dy + 16} L{dx - 16} {dy} Z" fill="#FFFFFF"/>')
    cx, cy = g(0.11, 0.72)
    p.append(f'<circle cx="{cx}" cy="{cy}" r="36" fill="url(#key)" stroke="#5E6C7C" stroke-width="3"/>')
    p.append(f'<circle cx="{cx}" cy="{cy}" r="14" fill="#FFFFFF"/>')
    return "\n".join(p)


# (key edge point, leader end) in grid units per button
LEADERS = {
    "alert": ((-0.13, -0.5), (-0.46, -0.5)),
    "up": ((0.15, -0.14), (0.35, -0.14)),
    "mute": ((-0.135, 0.12), (-0.36, 0.12)),
    "down": ((0.15, 0.39), (0.35, 0.39)),
    "diamond": ((-0.2, 0.71), (-0.36, 0.71)),
    "circle": ((0.19, 0.72), (0.35, 0.72)),
}

BADGE_GLYPHS = {
    "alert": '<path d="M0 -12 L12 9 H-12 Z" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linejoin="round"/>',
    "up": '<path d="M-10 5 L0 -6 L10 5" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>',
    "mute": '<rect x="-5" y="-13" width="10" height="17" rx="5" fill="#FFFFFF"/><path d="M-11 -1 C-11 7 -6 11 0 11 C6 11 11 7 11 -1" fill="none" stroke="#FFFFFF" stroke-width="3"/>',
    "down": '<path d="M-10 -5 L0 6 L10 -5" fill="none" stroke="#FFFFFF" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round"/>',
    "diamond": '<path d="M0 -10 L10 0 L0 10 L-10 0 Z" fill="#FFFFFF"/>',
    "circle": '<circle r="8.5" fill="#FFFFFF"/>',
}


def leaders(with_badges):
    out = []
    for name, ((u0, v0), (u1, v1)) in LEADERS.items():
        x0, y0 = g(u0, v0)
        x1, y1 = g(u1, v1)
        out.append(f'<path d="M{x0} {y0} L{x1} {y1}" stroke="#FFFFFF" stroke-opacity="0.55" stroke-width="3.5" '
                   'stroke-linecap="round"/>')
        if with_badges:
            bx = x1 + (-30 if x1 < 500 else 30)
            out.append(f'<circle cx="{bx}" cy="{y1}" r="30" fill="#FFFFFF" fill-opacity="0.16" stroke="#FFFFFF" '
                       'stroke-opacity="0.7" stroke-width="3"/>')
            out.append(f'<g transform="translate({bx} {y1})">{BADGE_GLYPHS[name]}</g>')
        else:
            out.append(f'<circle cx="{x1}" cy="{y1}" r="6" fill="#FFFFFF" fill-opacity="0.85"/>')
    return "\n".join(out)


def teacher_labelled():
    return svg(1000, 1000, teacher_mic_body() + "\n" + leaders(False))


def teacher_static():
    return svg(1000, 1000, teacher_mic_body() + "\n" + leaders(True))


def zorla_teacher():
    """The round clip-on teacher microphone of the tower system."""
    return svg(900, 1200, MIC_DEFS + """
<path d="M390 -20 L430 170 M510 -20 L470 170" stroke="url(#strap)" stroke-width="34" stroke-linecap="round"/>
<rect x="400" y="150" width="100" height="60" rx="20" fill="#8896A6"/>
<ellipse cx="450" cy="1150" rx="260" ry="26" fill="url(#soft)"/>
<rect x="170" y="190" width="560" height="930" rx="280" fill="url(#shell)"/>
<rect x="196" y="216" width="508" height="878" rx="254" fill="url(#face)"/>
<circle cx="450" cy="420" r="120" fill="#10161D"/>
<g fill="#2B3643">""" + "".join(
        f'<circle cx="{450 + x}" cy="{420 + y}" r="9"/>' for x in range(-96, 97, 32) for y in range(-96, 97, 32)
        if x * x + y * y < 105 * 105) + f"""</g>
<circle cx="450" cy="780" r="150" fill="#1B232D"/>
<circle cx="450" cy="780" r="132" fill="url(#key)" stroke="{TEAL}" stroke-width="14"/>
<rect x="425" y="712" width="50" height="92" rx="25" fill="#FFFFFF"/>
<path d="M395 770 C395 810 420 832 450 832 C480 832 505 810 505 770 M450 832 V862" fill="none" stroke="#FFFFFF"
 stroke-width="13" stroke-linecap="round"/>
<rect x="400" y="995" width="100" height="16" rx="8" fill="{TEAL}"/>""")


STUDENT_DEFS = MIC_DEFS


def student_mic(x, y, scale, rotate):
    """A handheld pass-around microphone: a ball head and a tapered handle with its talk key."""
    return f"""<g transform="translate({x} {y}) rotate({rotate}) scale({scale})">
<path d="M-70 40 C-70 10 70 10 70 40 L44 560 C42 590 -42 590 -44 560 Z" fill="url(#shell)"/>
<path d="M-56 60 L56 60 L36 540 C34 560 -34 560 -36 540 Z" fill="url(#face)"/>
<circle cx="0" cy="-70" r="130" fill="#2C3846"/>
<circle cx="0" cy="-70" r="118" fill="#1A222C"/>
<g fill="#3B4857">""" + "".join(
        f'<circle cx="{cx}" cy="{cy - 70}" r="7"/>' for cx in range(-96, 97, 24) for cy in range(-96, 97, 24)
        if cx * cx + cy * cy < 104 * 104) + f"""</g>
<rect x="-90" y="36" width="180" height="30" rx="15" fill="#8896A6"/>
<rect x="-34" y="200" width="68" height="120" rx="34" fill="url(#key)" stroke="{TEAL}" stroke-width="8"/>
<rect x="-20" y="420" width="40" height="10" rx="5" fill="{TEAL}"/>
</g>"""


def student_info():
    body = STUDENT_DEFS + '<ellipse cx="560" cy="860" rx="300" ry="24" fill="url(#soft)"/>'
    body += student_mic(520, 250, 1.0, -28)
    # the talk key sits at local (0, 260): find it in picture coordinates for the leader
    import math
    a = math.radians(-28)
    kx = 520 + (0 * math.cos(a) - 260 * math.sin(a))
    ky = 250 + (0 * math.sin(a) + 260 * math.cos(a))
    bx, by = kx + 300, ky
    body += (f'<path d="M{kx + 50:.0f} {ky:.0f} L{bx - 60:.0f} {by:.0f}" stroke="#FFFFFF" stroke-opacity="0.55" '
             'stroke-width="5" stroke-linecap="round"/>'
             f'<circle cx="{bx:.0f}" cy="{by:.0f}" r="58" fill="#FFFFFF" fill-opacity="0.16" stroke="#FFFFFF" '
             'stroke-opacity="0.7" stroke-width="5"/>'
             f'<g transform="translate({bx:.0f} {by:.0f}) scale(3.2) translate(-12 -12)">'
             '<circle cx="12" cy="12" r="4.2" fill="#FFFFFF"/>'
             '<circle cx="12" cy="12" r="8.2" fill="none" stroke="#FFFFFF" stroke-width="2"/></g>')
    return svg(1200, 900, body)


def main():
    # teacher microphone with leaders for the pinned labels: a large, lossless WebP
    png = os.path.join(BUILD, "TeacherMic_info_latest.png")
    render(teacher_labelled(), png, 3600, 3600, name="TeacherMic_info_latest")
    subprocess.run(["cwebp", "-quiet", "-lossless", "-z", "9", "-alpha_filter", "best", png,
                    "-o", os.path.join(ASSETS, "TeacherMic_info_latest.webp")], check=True)
    os.remove(png)
    squeeze(render(teacher_static(), os.path.join(ASSETS, "TeacherMic_info.png"), 1200, 1200))
    squeeze(render(zorla_teacher(), os.path.join(ASSETS, "Teacher_mic_graphics.png")))
    squeeze(render(student_info(), os.path.join(ASSETS, "StudentMic_info.png")))


if __name__ == "__main__":
    main()
