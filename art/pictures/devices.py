#!/usr/bin/python3
"""Pictures of the other room devices and the microphone-registration steps.

The .svg pictures are drawn by the application's own SVG engine, so they keep to what it
reads: paths, basic shapes, linear and radial gradients and opacity (no filters, masks or
clipping)."""
import os

from mics import MIC_DEFS, teacher_mic_body
from svglib import ASSETS, TEAL, render, squeeze, svg, write

METAL = """<linearGradient id="metal" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#C9D2DC"/>
<stop offset="0.5" stop-color="#F3F6F9"/><stop offset="1" stop-color="#B7C1CC"/></linearGradient>
<linearGradient id="dark" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3A4554"/>
<stop offset="1" stop-color="#1E2630"/></linearGradient>
<linearGradient id="darkside" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#1A212B"/>
<stop offset="0.5" stop-color="#323D4B"/><stop offset="1" stop-color="#161C24"/></linearGradient>
<radialGradient id="floor" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#000000" stop-opacity="0.35"/>
<stop offset="1" stop-color="#000000" stop-opacity="0"/></radialGradient>
<radialGradient id="ring" cx="0.5" cy="0.5" r="0.5"><stop offset="0.6" stop-color="#3FD6C6" stop-opacity="0"/>
<stop offset="0.8" stop-color="#3FD6C6" stop-opacity="0.55"/><stop offset="1" stop-color="#3FD6C6" stop-opacity="0"/></radialGradient>"""


def zorla_tower():
    grille = "".join(f'<rect x="118" y="{y}" width="164" height="7" rx="3.5" fill="#121820"/>' for y in range(300, 800, 20))
    return svg(400, 1000, f"""<defs>{METAL}</defs>
<ellipse cx="200" cy="960" rx="170" ry="26" fill="url(#floor)"/>
<ellipse cx="200" cy="930" rx="150" ry="30" fill="#1B222C"/>
<rect x="50" y="900" width="300" height="30" fill="#1B222C"/>
<ellipse cx="200" cy="900" rx="150" ry="30" fill="url(#dark)"/>
<rect x="100" y="80" width="200" height="830" rx="60" fill="url(#darkside)"/>
<rect x="112" y="96" width="176" height="780" rx="50" fill="url(#dark)"/>
<rect x="138" y="120" width="124" height="20" rx="10" fill="{TEAL}"/>
<rect x="136" y="170" width="128" height="84" rx="14" fill="#0F151C"/>
<rect x="150" y="192" width="70" height="10" rx="5" fill="#7FD1A8"/>
<rect x="150" y="214" width="96" height="10" rx="5" fill="#4C8FE0"/>
{grille}
<circle cx="200" cy="834" r="16" fill="#0F151C"/><circle cx="200" cy="834" r="8" fill="{TEAL}"/>""")


def rq410():
    leds = "".join(f'<circle cx="{560 + i * 36}" cy="150" r="10" fill="{c}"/>'
                   for i, c in enumerate(("#34C77B", "#3FD6C6", "#3D7BF2", "#F6C945")))
    return svg(800, 360, f"""<defs>{METAL}</defs>
<ellipse cx="400" cy="330" rx="360" ry="22" fill="url(#floor)"/>
<path d="M70 60 H760 L730 90 H40 Z" fill="#5A6676"/>
<path d="M760 60 V280 L730 310 V90 Z" fill="#161C24"/>
<rect x="40" y="90" width="690" height="220" rx="16" fill="url(#dark)"/>
<rect x="70" y="118" width="230" height="110" rx="12" fill="#0F151C"/>
<rect x="92" y="142" width="120" height="14" rx="7" fill="#7FD1A8"/>
<rect x="92" y="172" width="170" height="14" rx="7" fill="#4C8FE0"/>
<rect x="92" y="200" width="80" height="10" rx="5" fill="#8A96A6"/>
<circle cx="380" cy="178" r="52" fill="url(#metal)"/><circle cx="380" cy="178" r="38" fill="#C1CAD4"/>
<rect x="376" y="132" width="8" height="30" rx="4" fill="#4A5666"/>
{leds}
<rect x="548" y="200" width="150" height="24" rx="12" fill="#0F151C"/>
<rect x="70" y="262" width="630" height="6" rx="3" fill="#2A333F"/>""")


def oskaro():
    return svg(800, 460, f"""<defs>{METAL}</defs>
<ellipse cx="400" cy="430" rx="330" ry="22" fill="url(#floor)"/>
<path d="M200 120 L170 10 M600 120 L630 10" stroke="#2A333F" stroke-width="22" stroke-linecap="round"/>
<rect x="80" y="110" width="640" height="300" rx="40" fill="url(#metal)"/>
<rect x="104" y="134" width="592" height="252" rx="26" fill="url(#dark)"/>
<rect x="140" y="170" width="260" height="16" rx="8" fill="{TEAL}"/>
<g fill="#121820">""" + "".join(f'<rect x="140" y="{y}" width="260" height="10" rx="5"/>' for y in range(220, 360, 24)) + f"""</g>
<circle cx="560" cy="250" r="70" fill="#0F151C"/>
<circle cx="560" cy="250" r="52" fill="none" stroke="{TEAL}" stroke-width="8"/>
<circle cx="560" cy="250" r="20" fill="#3FD6C6"/>
<circle cx="470" cy="350" r="9" fill="#34C77B"/><circle cx="500" cy="350" r="9" fill="#3D7BF2"/>
<circle cx="530" cy="350" r="9" fill="#F6C945"/>""")


def student_graphic():
    grille = "".join(f'<rect x="250" y="{y}" width="100" height="8" rx="4" fill="#121820"/>' for y in range(96, 200, 18))
    return svg(600, 900, f"""<defs>{METAL}</defs>
<ellipse cx="300" cy="860" rx="170" ry="20" fill="url(#floor)"/>
<rect x="210" y="40" width="180" height="800" rx="60" fill="url(#darkside)"/>
<rect x="224" y="56" width="152" height="768" rx="48" fill="url(#dark)"/>
<rect x="238" y="78" width="124" height="140" rx="22" fill="#1A222C"/>
{grille}
<rect x="276" y="250" width="48" height="12" rx="6" fill="{TEAL}"/>
<circle cx="300" cy="380" r="60" fill="#1B232D"/>
<circle cx="300" cy="380" r="50" fill="#3A4756" stroke="{TEAL}" stroke-width="8"/>
<rect x="290" y="352" width="20" height="36" rx="10" fill="#FFFFFF"/>
<path d="M278 380 C278 396 288 406 300 406 C312 406 322 396 322 380 M300 406 V416" fill="none" stroke="#FFFFFF"
 stroke-width="6" stroke-linecap="round"/>
<rect x="262" y="760" width="76" height="26" rx="13" fill="#8896A6"/>""")


def olp():
    return svg(1000, 1000, f"""<defs>{METAL}</defs>
<ellipse cx="500" cy="900" rx="380" ry="40" fill="url(#floor)"/>
<rect x="150" y="150" width="700" height="700" rx="150" fill="url(#metal)"/>
<rect x="180" y="180" width="640" height="640" rx="124" fill="#EEF2F6"/>
<circle cx="500" cy="470" r="230" fill="url(#ring)"/>
<circle cx="500" cy="470" r="170" fill="#1C2531"/>
<circle cx="500" cy="470" r="150" fill="url(#dark)"/>
<circle cx="500" cy="470" r="150" fill="none" stroke="{TEAL}" stroke-width="10"/>
<g fill="#121820">""" + "".join(f'<circle cx="{500 + x}" cy="{470 + y}" r="8"/>' for x in range(-110, 111, 28)
                                for y in range(-110, 111, 28) if x * x + y * y < 120 * 120) + f"""</g>
<rect x="420" y="720" width="160" height="18" rx="9" fill="#C9D2DC"/>
<circle cx="660" cy="729" r="12" fill="#34C77B"/>""")


def zorla_back():
    ports = ""
    for i, x in enumerate((370, 450, 530)):
        ports += f'<rect x="{x}" y="600" width="56" height="40" rx="8" fill="#0F151C" stroke="#5A6676" stroke-width="4"/>'
    return svg(1000, 1000, f"""<defs>{METAL}</defs>
<ellipse cx="500" cy="950" rx="260" ry="26" fill="url(#floor)"/>
<ellipse cx="500" cy="920" rx="220" ry="40" fill="#1B222C"/>
<rect x="330" y="40" width="340" height="880" rx="90" fill="url(#darkside)"/>
<rect x="350" y="60" width="300" height="840" rx="76" fill="url(#dark)"/>
<g fill="#121820">""" + "".join(f'<circle cx="{x}" cy="{y}" r="5"/>' for x in range(400, 601, 20) for y in range(120, 260, 20)) + f"""</g>
<circle cx="500" cy="420" r="150" fill="url(#ring)"/>
<circle cx="500" cy="420" r="92" fill="none" stroke="#3FD6C6" stroke-opacity="0.5" stroke-width="8"/>
<circle cx="500" cy="420" r="64" fill="#2C3846" stroke="{TEAL}" stroke-width="10"/>
<path d="M476 400 L522 440 L500 460 L500 380 L522 400 L476 440" fill="none" stroke="#FFFFFF" stroke-width="10"
 stroke-linecap="round" stroke-linejoin="round"/>
{ports}
<circle cx="470" cy="720" r="22" fill="#0F151C" stroke="#5A6676" stroke-width="4"/><circle cx="470" cy="720" r="7" fill="#5A6676"/>
<rect x="520" y="704" width="60" height="32" rx="16" fill="#0F151C" stroke="#5A6676" stroke-width="4"/>
<rect x="440" y="820" width="120" height="14" rx="7" fill="#8A96A6"/>""")


def mic_at(x, y, s):
    return f'<g transform="translate({x} {y}) scale({s})">{teacher_mic_body()}</g>'


def beeps(cx, cy, n, r=26):
    out = []
    step = r * 3
    x0 = cx - step * (n - 1) / 2
    for i in range(n):
        out.append(f'<circle cx="{x0 + i * step}" cy="{cy}" r="{r * 0.5}" fill="#FFFFFF"/>'
                   f'<circle cx="{x0 + i * step}" cy="{cy}" r="{r}" fill="none" stroke="#FFFFFF" stroke-width="{r * 0.22}"/>')
    return "".join(out)


def step_charge():
    return svg(600, 600, MIC_DEFS + f"""
<ellipse cx="300" cy="560" rx="230" ry="18" fill="url(#soft)"/>
{mic_at(50, 20, 0.5)}
<path d="M150 400 H450 V520 C450 540 440 550 420 550 H180 C160 550 150 540 150 520 Z" fill="#D5DCE4"/>
<path d="M150 400 H450 V430 H150 Z" fill="#EEF2F6"/>
<rect x="260" y="470" width="80" height="14" rx="7" fill="#34C77B"/>
<g transform="translate(470 150)">
<rect x="0" y="0" width="90" height="150" rx="16" fill="none" stroke="#FFFFFF" stroke-width="10"/>
<rect x="28" y="-16" width="34" height="16" rx="4" fill="#FFFFFF"/>
<rect x="14" y="14" width="62" height="122" rx="8" fill="#34C77B"/>
<path d="M52 34 L28 80 H48 L38 118 L64 70 H44 Z" fill="#FFFFFF"/></g>""")


def step_hold():
    mx, my = 50 + 0.5 * 500, 20 + 0.5 * 560
    return svg(600, 600, MIC_DEFS + f"""
<ellipse cx="300" cy="560" rx="160" ry="18" fill="url(#soft)"/>
{mic_at(50, 20, 0.5)}
<circle cx="{mx}" cy="{my}" r="62" fill="none" stroke="#FFFFFF" stroke-opacity="0.25" stroke-width="10"/>
<path d="M{mx} {my - 62} A62 62 0 1 1 {mx - 59} {my - 19}" fill="none" stroke="#F6C945" stroke-width="10" stroke-linecap="round"/>
<path d="M{mx + 40} {my + 20} C{mx + 70} {my + 10} {mx + 150} {my + 60} {mx + 190} {my + 100} L{mx + 150} {my + 180}
 C{mx + 100} {my + 150} {mx + 50} {my + 110} {mx + 20} {my + 60} C{mx + 10} {my + 40} {mx + 20} {my + 24} {mx + 40} {my + 20} Z"
 fill="#F2C9A5" stroke="#C9966F" stroke-width="4"/>
{beeps(130, 150, 3, 20)}""")


def step_done():
    return svg(600, 600, MIC_DEFS + f"""
<ellipse cx="300" cy="560" rx="160" ry="18" fill="url(#soft)"/>
{mic_at(50, 20, 0.5)}
{beeps(140, 150, 2, 24)}
<circle cx="470" cy="420" r="64" fill="#34C77B"/>
<path d="M440 420 L462 444 L502 398" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>""")


def main():
    for name, text in (("Zorla_Tower", zorla_tower()), ("RQ-410_img_1", rq410()),
                       ("OskaroBaseStation_1", oskaro()), ("Student_Mic_graphic", student_graphic())):
        write(os.path.join(ASSETS, name + ".svg"), text)
    for name, text in (("Device_OLP_01", olp()), ("zorla_back", zorla_back()), ("AddMicrophone_1", step_charge()),
                       ("vantor_mic", step_hold()), ("AddMicrophone_2", step_done())):
        squeeze(render(text, os.path.join(ASSETS, name + ".png")))


if __name__ == "__main__":
    main()
