#!/usr/bin/python3
"""The camera page's demo picture (vistrel_icon/Vistrel_demo.png, 1280 x 720, 16:9): a calm
flat drawing of a classroom as the room camera sees it from the back wall."""
import os

from svglib import ASSETS, render, squeeze, svg


def student(x, y, shirt, hair):
    return (f'<path d="M{x - 48} {y + 120} C{x - 48} {y + 40} {x - 30} {y + 20} {x} {y + 20} C{x + 30} {y + 20} '
            f'{x + 48} {y + 40} {x + 48} {y + 120} Z" fill="{shirt}"/>'
            f'<circle cx="{x}" cy="{y}" r="30" fill="{hair}"/>')


def desk(x, y, w):
    return (f'<rect x="{x}" y="{y}" width="{w}" height="22" rx="6" fill="#C99B6D"/>'
            f'<rect x="{x + 10}" y="{y + 22}" width="{w - 20}" height="60" fill="#A97C52"/>')


def scene():
    p = ["""<defs><linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#DCE7EF"/>
<stop offset="1" stop-color="#C7D6E2"/></linearGradient>
<linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9FB1BF"/>
<stop offset="1" stop-color="#7E93A4"/></linearGradient>
<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8EC5F0"/>
<stop offset="1" stop-color="#CFE8F7"/></linearGradient></defs>""",
         '<rect width="1280" height="720" fill="url(#wall)"/>',
         '<path d="M0 470 H1280 V720 H0 Z" fill="url(#floor)"/>',
         '<rect x="0" y="462" width="1280" height="12" fill="#B4C3CF"/>',
         # window
         '<rect x="60" y="90" width="230" height="260" rx="8" fill="#F4F7FA"/>',
         '<rect x="74" y="104" width="202" height="232" fill="url(#sky)"/>',
         '<path d="M175 104 V336 M74 220 H276" stroke="#F4F7FA" stroke-width="10"/>',
         '<ellipse cx="140" cy="312" rx="62" ry="24" fill="#7FD1A8" opacity="0.8"/>',
         # whiteboard
         '<rect x="380" y="80" width="560" height="300" rx="10" fill="#8A96A6"/>',
         '<rect x="394" y="94" width="532" height="272" rx="4" fill="#FAFCFD"/>',
         '<path d="M430 150 H640 M430 190 H700 M430 230 H600" stroke="#1E5AA8" stroke-width="9" stroke-linecap="round" opacity="0.7"/>',
         '<path d="M730 300 L780 200 L830 260 L880 160" fill="none" stroke="#17A2A0" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
         '<rect x="400" y="374" width="520" height="12" rx="6" fill="#6D7A8A"/>',
         # speaker and status light on the wall
         '<rect x="1010" y="110" width="90" height="130" rx="14" fill="#F4F7FA" stroke="#B4C3CF" stroke-width="4"/>',
         '<circle cx="1055" cy="175" r="32" fill="#C9D2DC"/>',
         '<path d="M1150 120 A30 30 0 0 1 1210 120 Z" fill="#F4F7FA" stroke="#B4C3CF" stroke-width="4"/>',
         # teacher
         '<rect x="626" y="300" width="28" height="170" rx="12" fill="#2E3A48"/>',
         '<rect x="666" y="300" width="28" height="170" rx="12" fill="#2E3A48"/>',
         '<path d="M610 330 C610 260 630 240 660 240 C690 240 710 260 710 330 V400 H610 Z" fill="#17A2A0"/>',
         '<circle cx="660" cy="210" r="34" fill="#E6B894"/>',
         '<path d="M626 206 C626 176 644 164 662 164 C684 164 696 180 694 200 C680 188 650 186 626 206 Z" fill="#5B3A29"/>',
         '<path d="M700 280 L760 230" stroke="#17A2A0" stroke-width="24" stroke-linecap="round"/>',
         # teacher's desk
         '<rect x="720" y="400" width="300" height="24" rx="6" fill="#B98A5E"/>',
         '<rect x="735" y="424" width="270" height="70" fill="#9B7049"/>',
         ]
    # rows of desks with students seen from behind
    rows = [(540, 0.85, [(170, "#4C8FE0", "#3B2A20"), (430, "#F58A2C", "#1E1A18"), (850, "#34C77B", "#6B4A2E"),
                         (1110, "#E04FD8", "#2A1F1A")]),
            (640, 1.0, [(120, "#1E5AA8", "#4A3222"), (400, "#F6C945", "#2B2320"), (680, "#7FD1A8", "#1A1614"),
                        (960, "#F0484E", "#5C3B28"), (1220, "#3D7BF2", "#362A22")])]
    for y, s, people in rows:
        for x, shirt, hair in people:
            p.append(f'<g transform="translate({x} {y}) scale({s}) translate({-x} {-y})">{desk(x - 90, y - 10, 180)}'
                     f'{student(x, y - 60, shirt, hair)}</g>')
    return svg(1280, 720, "\n".join(p))


def main():
    squeeze(render(scene(), os.path.join(ASSETS, "vistrel_icon", "Vistrel_demo.png")))


if __name__ == "__main__":
    main()
