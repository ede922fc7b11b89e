"""Small helpers shared by the picture scripts: writing SVG sources, rasterising them with
rsvg-convert, text turned into outlines (so no picture needs a font at run time) and the
palette every picture draws from."""
import os
import subprocess

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
ASSETS = os.path.join(ROOT, "app", "assets", "images")
BUILD = os.path.join(HERE, "build")

# Palette: deep blues, teal, soft greens, white; status colours where colour carries meaning.
NAVY = "#0B1F3A"
DEEP = "#123A6B"
BLUE = "#1E5AA8"
SKY = "#4C8FE0"
TEAL = "#17A2A0"
MINT = "#7FD1A8"
WHITE = "#FFFFFF"
CLOUD = "#E9EEF3"
SILVER = "#C9D2DC"
STEEL = "#8A96A6"
SLATE = "#4A5666"
CHARCOAL = "#1C2531"
INK = "#121922"
STATUS = {
    "red": "#F0484E",
    "green": "#34C77B",
    "blue": "#3D7BF2",
    "yellow": "#F6C945",
    "orange": "#F58A2C",
    "magenta": "#E04FD8",
    "white": "#F4F7FA",
    "grey": "#8C96A5",
}

FONT_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
_fonts = {}


def svg(width, height, body, view=None):
    view = view or f"0 0 {width} {height}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="{view}">\n'
            f"{body}\n</svg>\n")


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def render(svg_text, out_png, width=None, height=None, name=None):
    """Keeps the SVG source under art/pictures/build and rasterises it to out_png."""
    src = os.path.join(BUILD, (name or os.path.splitext(os.path.basename(out_png))[0]) + ".svg")
    write(src, svg_text)
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    cmd = ["rsvg-convert", "-f", "png", "-o", out_png]
    if width:
        cmd += ["-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    subprocess.run(cmd + [src], check=True)
    return out_png


def squeeze(png, colours=256):
    """Palette-quantises a PNG in place (alpha kept) when that makes it smaller."""
    tmp = png + ".q"
    subprocess.run(["pngquant", str(colours), "--speed", "1", "--force", "--skip-if-larger",
                    "--output", tmp, png], check=False)
    if os.path.exists(tmp):
        os.replace(tmp, png)


def text_path(text, x, y, size, font=FONT_BOLD, anchor="start", spacing=0.0):
    """Outlines of a line of text as one SVG path 'd'; (x, y) is the baseline point."""
    f = _fonts.get(font)
    if f is None:
        f = _fonts[font] = TTFont(font)
    glyphs = f.getGlyphSet()
    cmap = f.getBestCmap()
    upm = f["head"].unitsPerEm
    scale = size / upm
    names = [cmap.get(ord(c), ".notdef") for c in text]
    advance = sum(glyphs[n].width for n in names) * scale + spacing * size * (len(names) - 1)
    if anchor == "middle":
        x -= advance / 2
    elif anchor == "end":
        x -= advance
    pen = SVGPathPen(glyphs)
    cursor = x
    for n in names:
        tp = TransformPen(pen, (scale, 0, 0, -scale, cursor, y))
        glyphs[n].draw(tp)
        cursor += glyphs[n].width * scale + spacing * size
    return pen.getCommands(), advance


def text_width(text, size, font=FONT_BOLD, spacing=0.0):
    return text_path(text, 0, 0, size, font, spacing=spacing)[1]
