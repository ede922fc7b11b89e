#!/usr/bin/python3
"""Writes art/NOTES.md: every picture under app/assets/images with its pixel size (or SVG
view box), file size and what it shows."""
import os
import re

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "app", "assets", "images")

WHAT = {
    "Bit_1.svg": "One beep: a dot in a ring (short press). White, tinted 50 % by the pages.",
    "Bit_2.svg": "Two beeps (medium press).",
    "Bit_3.svg": "Three beeps (long press).",
    "bluetooth.svg": "Bluetooth sign, white.",
    "clock_Icon.svg": "Clock face, white outline.",
    "help_icon.svg": "Question mark in a circle, white outline.",
    "controls.svg": "Panel of four event keys (circle, diamond, square, triangle), white.",
    "corvel_icon.svg": "The audio system's wall faceplate, white.",
    "down-arrow.svg": "Solid rounded triangle pointing down (volume down).",
    "up-arrow.svg": "Solid rounded triangle pointing up (volume up).",
    "filter_icon.svg": "Three mixer faders (opens the mixer), white.",
    "microphone.svg": "Microphone on a stand, white.",
    "mute_Icon.svg": "Speaker with a cross, white.",
    "volume_speaker_img.svg": "Speaker with two sound waves, white.",
    "speakers.svg": "Two loudspeaker boxes, white outline.",
    "line_out.svg": "Socket with an arrow going out, white.",
    "usb.svg": "USB trident, white.",
    "settings.svg": "Gear wheel, white.",
    "personcircle_Icon.svg": "Person in a circle, white.",
    "teacherMic_Icon.svg": "Pendant teacher microphone on a lanyard, white.",
    "studentMic_Icon.svg": "Handheld student microphone, white.",
    "Zorla_Teacher_mic.svg": "Round clip-on teacher microphone of the tower system, white.",
    "Zorla_Student_Mic.svg": "Slim stick student microphone of the tower system, white.",
    "Glimra-white-flashing.svg": "Status light with light rays, white.",
    "Torvane_Logo.svg": "Maker's logo: disc with three cut-out level bars and the word TORVANE (outlines), white; "
                        "pages tint it white.",
    "Zorla_Tower.svg": "Colour drawing of the tower receiver on its round foot: light bar, small display, grille.",
    "RQ-410_img_1.svg": "Colour drawing of a compact receiver box: display, volume knob, four status lights.",
    "OskaroBaseStation_1.svg": "Colour drawing of a base station with two antennas, grille and ring light.",
    "Student_Mic_graphic.svg": "Colour drawing of the tower system's student microphone with its talk key.",
    "vistrel_icon/Vistrel_camera_icon.svg": "Pan/tilt camera on its mount, white.",
    "vistrel_icon/Vistrel_large_triangle_icon.svg": "Large solid triangle pointing up (straight pad arrows; the page "
                                                    "turns it outwards).",
    "vistrel_icon/Vistrel_small_triangle_icon.svg": "Small solid triangle pointing up (diagonal pad arrows).",
    "vistrel_icon/Vistrel_plus_icon.svg": "Magnifier with a plus (zoom in), white.",
    "vistrel_icon/Vistrel_minus_icon.svg": "Magnifier with a minus (zoom out), white.",
    "vistrel_icon/Vistrel_power_icon.svg": "Power symbol in dark grey; the page tints it green or red on a white circle.",
    "vistrel_icon/Vistrel_demo.png": "Flat drawing of a classroom seen from the back wall (16:9): window, whiteboard, "
                                     "teacher, two rows of students.",
    "VeloranApp_logo_white.png": "Application logo: rounded tile with a V-shaped wave and the word Veloran, white on "
                                 "transparent (118:25).",
    "splash_screen.png": "Start picture, landscape: the application logo low in the middle of a calm navy-to-teal "
                         "backdrop with faint rings; the maker's mark at the bottom; the top stays quiet for the "
                         "sign-in buttons.",
    "portrait_splash_screen.png": "Start picture, portrait, same design.",
    "corvel_logo.png": "Word mark CORVEL with a small faceplate mark, white.",
    "corvel_campus_logo.png": "Word mark CORVEL CAMPUS with the faceplate mark, white.",
    "clarune_logo.png": "Speech-EQ badge: level bars and a plus on a teal-to-blue tile.",
    "fendra_logo.png": "Feedback-suppression badge: a wave that dies away, and a plus, on a blue tile.",
    "kestiva_logo.png": "Teacher-voice-priority badge: a speaking person on a green-teal tile.",
    "Mic_button_register.png": "The faceplate's Mic key (dark round key, teal ring, white microphone); drawn at "
                               "asset scale 4 beside the Register label.",
    "alert_Icon.png": "Warning triangle with an exclamation mark, white outline (6.5:5 like its slot).",
    "intercom_Icon.png": "Two speech bubbles, white (6.5:5 like its slot).",
    "TeacherMic_info_latest.webp": "Lossless WebP. The pendant teacher microphone (alert key at the top, up key, "
                                   "large mute key, down key, diamond and circle keys at the bottom) with thin "
                                   "leader lines that end where the page pins each button's label; transparent "
                                   "around it. Leader ends in half-size units from the centre: alert (-0.46, -0.50), "
                                   "up (+0.35, -0.14), mute (-0.36, +0.12), down (+0.35, +0.39), "
                                   "diamond (-0.36, +0.71), circle (+0.35, +0.72); the labels start at the page's "
                                   "offsets just beyond them.",
    "TeacherMic_info.png": "The same microphone with a small symbol badge at each leader end (no labels): the "
                           "static picture shown without a button document.",
    "Teacher_mic_graphics.png": "The tower system's round teacher microphone on its lanyard (picture-only models).",
    "StudentMic_info.png": "Handheld student microphone with a leader from its talk key to a one-beep badge.",
    "AddMicrophone_1.png": "Registration step 1: the microphone in its charging cradle beside a full battery.",
    "vantor_mic.png": "Registration step 2: a finger holding the mute key, a hold ring around it, three beeps.",
    "AddMicrophone_2.png": "Registration step 4: the microphone with two beeps and a green tick.",
    "Device_OLP_01.png": "The smart receiver: a white rounded square with a dark round grille and a teal ring light.",
    "zorla_back.png": "Back of the tower receiver: grille, the Bluetooth pairing key with a teal pulse, ports.",
    "glimra.png": "Status-light legend chart, all sections (KEY, SYSTEM FUNCTIONS, RECEIVING ALERTS | SENDING "
                  "ALERTS, ALERTS), each line a light picture and its meaning; white text outlines on transparent.",
    "glimra_top.png": "Status-light legend chart, KEY and SYSTEM FUNCTIONS only (rooms without a campus server).",
    "Corvel_Classroom_Horizontal.png": "Classroom faceplate, horizontal: keys Mic, Bluetooth, Vol-, Mute, Vol+, and "
                                       "in a recessed zone the large Diamond (x 1737) and Circle (x 2229) keys at "
                                       "y 929; a leader rises from each to just under the first label "
                                       "(Diamond labels from (+0.30, -0.53), Circle labels from (+0.68, -0.53)); "
                                       "the top quarter stays transparent for the labels, which climb upwards.",
    "Corvel_classroom_Vertical.png": "Classroom faceplate, vertical: Mic and Bluetooth, then Vol+, Mute, Vol- in a "
                                     "column, then the Diamond (y 2030) and Circle (y 2506) keys in a recessed zone; "
                                     "a leader runs right from each to where its labels start (+0.35, +0.40) and "
                                     "(+0.35, +0.75); the right third stays transparent for the labels.",
    "corvel_horizontal_detail.png": "Classroom faceplate, horizontal, alone (no leaders): the plain picture.",
    "corvel_vertical_detail.png": "Classroom faceplate, vertical, alone.",
    "Corvel_Campus_Horizontal_new.png": "Campus faceplate, horizontal: Mic, Bluetooth, Vol-, Mute, Vol+, Call, Alert "
                                        "(red), Lock.",
    "Corvel_campus_vertical_new.png": "Campus faceplate, vertical: Mic and Bluetooth, Vol+/Mute/Vol-, Call and "
                                      "Alert, Lock.",
    "corvel_horizontal.png": "Product picture: the base station with the horizontal classroom faceplate in front.",
    "corvel_vertical.png": "Product picture: the base station with the vertical classroom faceplate beside it.",
    "corvel_campus_horizontal.png": "Product picture: the base station with the horizontal campus faceplate.",
    "corvel_campus_vertical.png": "Product picture: the base station with the vertical campus faceplate.",
}

COLOURS = ["red", "green", "blue", "yellow", "orange", "magenta", "white", "grey"]
BACKGROUNDS = {
    "appbackground_BlueCircles": "deep blue gradient with soft translucent circles and rings (the default)",
    "appbackground_QuellixGradient": "diagonal gradient from navy through blue and teal to a soft green corner",
    "appbackground_Beach_Blurred": "a beach, strongly blurred: dusky sky, sun, sea band, sand, umbrellas",
    "appbackground_DrkBlueSwirl": "a dark blue spiral swirl",
    "appbackground_BlueGreenForest": "a blue-green forest, blurred: foliage, trunks and a soft light shaft",
    "appbackground_City_Blurred": "a city at night, blurred: building shapes and coloured bokeh lights",
    "appbackground_Purple": "deep purple to violet gradient with a soft light band",
    "appbackground_RoadThruTreesBlur": "a road through trees in perspective, blurred",
    "appbackground_Blue_Green_Vineyard": "a blue-green vineyard: rows converging to hills under a pale sky, blurred",
}


def size_of(path):
    if path.endswith(".svg"):
        text = open(path).read()
        m = re.search(r'viewBox="([^"]+)"', text)
        return "viewBox " + m.group(1)
    with Image.open(path) as im:
        return f"{im.width} x {im.height}"


def row(rel):
    path = os.path.join(ASSETS, rel)
    return f"| `{rel}` | {size_of(path)} | {os.path.getsize(path) / 1024:.0f} KB |"


def main():
    lines = [
        "# Pictures",
        "",
        "Every picture under `app/assets/images/` is our own drawing, made by the scripts in this folder:",
        "",
        "- `icons/` hand-written white SVG icons (copied by `build_icons.sh`), 24/48-unit grids, no text, no",
        "  external references; they use only what Qt SVG draws (paths, shapes, gradients, opacity).",
        "- `pictures/*.py` write SVG and rasterise it with `rsvg-convert` (librsvg2-bin), then palette-quantise",
        "  with `pngquant`; text is turned into outlines with fontTools from DejaVu Sans, so nothing needs a font",
        "  at run time. `mics.py` writes the WebP with `cwebp` (webp). Run them with `/usr/bin/python3`",
        "  (python3-pil, python3-numpy, python3-fonttools).",
        "- `backgrounds/make_backgrounds.py` paints the nine backgrounds and thumbnails with numpy and Pillow.",
        "- `tools/svgrender.cpp` renders an SVG through Qt's own SVG engine (check the vector pictures with",
        "  `tools/contact.sh`); `tools/preview_labels.py` shows pinned labels over a picture at a zoom.",
        "- `make_notes.py` rewrites this file.",
        "",
        "The build needs none of these tools: the finished pictures are committed.",
        "",
        "Palette: navy #0B1F3A, deep blue #123A6B, blue #1E5AA8, sky #4C8FE0, teal #17A2A0, mint #7FD1A8,",
        "white; device bodies in charcoal #1C2531 and light frame grey #E9EEF3; status colours red #F0484E,",
        "green #34C77B, blue #3D7BF2, yellow #F6C945, orange #F58A2C, magenta #E04FD8, white #F4F7FA, grey #8C96A5.",
        "",
        "## Pictures named by the pages",
        "",
        "| file | size | bytes | shows |",
        "|---|---|---|---|",
    ]
    for rel in sorted(WHAT):
        lines.append(row(rel) + f" {WHAT[rel]} |")
    lines += [
        "",
        "## Status-light pictures",
        "",
        "`<colour>_<pattern>.png` for the colours " + ", ".join(COLOURS) + " and the patterns solid, flashing and",
        "strobe (24 files, each 160 x 160, transparent, 4-6 KB): a dome light on its base in that colour. The pattern",
        "shows in the marks, so the grey set works as the key: solid has a steady halo arc, flashing has paired blink",
        "arcs either side, strobe has short sharp rays and a bright core. Grey is the disabled or dark light. A colour",
        "outside this set (for example black with a second colour) names no picture.",
        "",
        "| file | size | bytes |",
        "|---|---|---|",
    ]
    for c in COLOURS:
        for p in ("solid", "flashing", "strobe"):
            lines.append(row(f"{c}_{p}.png"))
    lines += [
        "",
        "## Backgrounds",
        "",
        "`background/<name>.png` at 1600 x 950 and `background/background_thumbnail/<name>_thumbnail.png` at",
        "320 x 190; dark, soft and low in contrast (darker at the top, where the title bars sit), palette PNGs with",
        "Floyd-Steinberg dithering.",
        "",
        "| name | shows | picture | thumbnail |",
        "|---|---|---|---|",
    ]
    for name, what in BACKGROUNDS.items():
        big = os.path.join(ASSETS, "background", name + ".png")
        small = os.path.join(ASSETS, "background", "background_thumbnail", name + "_thumbnail.png")
        lines.append(f"| `{name}` | {what} | {os.path.getsize(big) / 1024:.0f} KB | {os.path.getsize(small) / 1024:.0f} KB |")
    with open(os.path.join(HERE, "NOTES.md"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
