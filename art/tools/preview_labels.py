#!/usr/bin/python3
"""Shows how labels pinned by offset land on a picture at a zoom, the way the application's
zoomable picture places them (top-left corner at centre + offset x half size).
usage: preview_labels.py picture zoom out.png "dx,dy,text" ..."""
import sys

from PIL import Image, ImageDraw, ImageFont

pic = Image.open(sys.argv[1]).convert("RGBA")
zoom = float(sys.argv[2])
w, h = int(pic.width * zoom), int(pic.height * zoom)
pic = pic.resize((w, h), Image.LANCZOS)
canvas = Image.new("RGBA", (w + 40, h + 40), (18, 58, 107, 255))
canvas.alpha_composite(pic, (20, 20))
d = ImageDraw.Draw(canvas)
font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12)
for label in sys.argv[4:]:
    dx, dy, text = label.split(",", 2)
    x = 20 + w / 2 + float(dx) * w / 2
    y = 20 + h / 2 + float(dy) * h / 2
    d.ellipse([x, y + 2, x + 12, y + 14], outline="white")
    d.text((x + 18, y), text, fill="white", font=font)
canvas.save(sys.argv[3])
