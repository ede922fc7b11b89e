#!/usr/bin/python3
"""Paints the nine background pictures and their thumbnails.

Every picture is drawn from simple shapes and gradients, then blurred and kept dark and
low in contrast so that white text and frosted panels stay readable on it. Run with the
system python (python3-pil, python3-numpy); writes into app/assets/images/background/.
"""
import math
import os
import random
import subprocess
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

W, H = 1600, 950
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "app", "assets", "images", "background")
THUMB = os.path.join(OUT, "background_thumbnail")


def hexrgb(h):
    h = h.lstrip("#")
    return np.array([int(h[i:i + 2], 16) for i in (0, 2, 4)], dtype=np.float32)


def gradient(stops, t):
    """Colour along a list of (position, hex) stops for an array t in 0..1."""
    t = np.clip(t, 0.0, 1.0)
    out = np.zeros(t.shape + (3,), dtype=np.float32)
    pos = [p for p, _ in stops]
    cols = [hexrgb(c) for _, c in stops]
    for i in range(len(stops) - 1):
        a, b = pos[i], pos[i + 1]
        m = (t >= a) & (t <= b)
        f = ((t - a) / max(b - a, 1e-6))[m][:, None]
        out[m] = cols[i] * (1 - f) + cols[i + 1] * f
    return out


def grid():
    y, x = np.mgrid[0:H, 0:W].astype(np.float32)
    return x / W, y / H


def to_image(arr):
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")


def overlay(base, layer_rgba, radius=0):
    """Alpha-composites an RGBA PIL layer onto an RGB float array, optionally blurring the
    layer first; the blur runs on premultiplied colour so that edges get no dark fringe."""
    layer = np.asarray(layer_rgba).astype(np.float32)
    a = layer[..., 3:4] / 255.0
    pre = layer[..., :3] * a
    if radius:
        packed = np.concatenate([pre, a * 255.0], axis=-1).round().astype(np.uint8)
        soft = np.asarray(Image.fromarray(packed, "RGBA").filter(ImageFilter.GaussianBlur(radius))).astype(np.float32)
        pre, a = soft[..., :3], soft[..., 3:4] / 255.0
    return base * (1 - a) + pre


def blur(arr, radius):
    return np.asarray(to_image(arr).filter(ImageFilter.GaussianBlur(radius))).astype(np.float32)


def shade_for_text(arr, strength=0.78, top=0.12):
    """Darkens the picture a little, more at the top where title bars sit."""
    _, y = grid()
    f = strength - top * (1 - y)
    return arr * f[..., None]


def circles(rng, n, rmin, rmax, colours, alpha, ring=False):
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(n):
        r = rng.uniform(rmin, rmax)
        cx, cy = rng.uniform(-0.05, 1.05) * W, rng.uniform(-0.05, 1.05) * H
        c = hexrgb(rng.choice(colours)).astype(int)
        a = int(255 * rng.uniform(*alpha))
        box = [cx - r, cy - r, cx + r, cy + r]
        if ring:
            d.ellipse(box, outline=(c[0], c[1], c[2], a), width=max(2, int(r * 0.05)))
        else:
            d.ellipse(box, fill=(c[0], c[1], c[2], a))
    return layer


def blue_circles(rng):
    x, y = grid()
    arr = gradient([(0, "#0A1B36"), (0.55, "#113466"), (1, "#1A4F8A")], 0.65 * y + 0.35 * x)
    glow = np.exp(-(((x - 0.78) / 0.35) ** 2 + ((y - 0.3) / 0.45) ** 2))
    arr += glow[..., None] * hexrgb("#1C8A9E") * 0.35
    big = circles(rng, 9, 160, 420, ["#3C7FD0", "#2AA6B8", "#5B8FE0"], (0.10, 0.22))
    arr = overlay(arr, big, 28)
    mid = circles(rng, 16, 50, 180, ["#7DB3F0", "#3FC1C9", "#FFFFFF"], (0.06, 0.14))
    arr = overlay(arr, mid, 5)
    rings = circles(rng, 7, 90, 260, ["#9CC8F5", "#FFFFFF"], (0.08, 0.14), ring=True)
    arr = overlay(arr, rings, 2)
    return shade_for_text(arr, 0.95, 0.1)


def quellix_gradient(rng):
    x, y = grid()
    t = 0.55 * x + 0.45 * y
    arr = gradient([(0, "#0B1840"), (0.35, "#163F8C"), (0.7, "#137F93"), (1, "#3FA887")], t)
    glow = np.exp(-(((x - 0.25) / 0.4) ** 2 + ((y - 0.85) / 0.35) ** 2))
    arr += glow[..., None] * hexrgb("#2F6FD0") * 0.25
    wave = 0.5 + 0.5 * np.sin(6.0 * x + 3.0 * np.sin(3.0 * y) - 2.0 * y)
    arr *= (0.92 + 0.08 * wave)[..., None]
    return shade_for_text(arr, 0.9, 0.1)


def beach(rng):
    x, y = grid()
    sky = gradient([(0, "#4E79A8"), (0.6, "#9DB9CF"), (1, "#E6D3B8")], y / 0.42)
    sea = gradient([(0, "#2C7FA0"), (1, "#1B5E7C")], (y - 0.42) / 0.2)
    sand = gradient([(0, "#B9AE98"), (1, "#7D7A72")], (y - 0.62) / 0.38)
    shore = 0.62 + 0.025 * np.sin(x * 9.0)
    arr = np.where((y < 0.42)[..., None], sky, np.where((y < shore)[..., None], sea, sand))
    foam = np.exp(-((y - shore) / 0.012) ** 2)
    arr += foam[..., None] * 70
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.ellipse([980, 150, 1180, 350], fill=(255, 240, 214, 150))
    for cx in (230, 420, 1330):
        d.polygon([(cx - 110, 640), (cx, 560), (cx + 110, 640)], fill=(214, 92, 70, 170))
        d.line([(cx, 600), (cx, 760)], fill=(80, 70, 60, 200), width=8)
    arr = overlay(arr, layer)
    arr = blur(arr, 34)
    return shade_for_text(arr, 0.7, 0.15)


def dark_blue_swirl(rng):
    x, y = grid()
    cx, cy = 0.58, 0.46
    dx, dy = (x - cx) * (W / H), y - cy
    r = np.sqrt(dx * dx + dy * dy) + 1e-3
    th = np.arctan2(dy, dx)
    v = 0.5 + 0.5 * np.sin(3 * th + 7.5 * np.log(r) )
    v2 = 0.5 + 0.5 * np.sin(5 * th - 4.0 * np.log(r) + 1.3)
    t = 0.55 * v + 0.25 * v2 + 0.35 * np.exp(-r / 0.25)
    arr = gradient([(0, "#050E24"), (0.45, "#0C2352"), (0.8, "#1D4C95"), (1, "#3C79C4")], t * 0.85)
    arr *= np.clip(1.15 - 0.5 * r, 0.5, 1.0)[..., None]
    arr = blur(arr, 10)
    return shade_for_text(arr, 0.95, 0.1)


def forest(rng):
    x, y = grid()
    arr = gradient([(0, "#6FA7B0"), (0.45, "#2E6F73"), (1, "#0F3138")], y)
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    for _ in range(70):
        cx, cy, r = rng.uniform(0, W), rng.uniform(0, H * 0.7), rng.uniform(60, 200)
        c = hexrgb(rng.choice(["#1F5E5A", "#2F7A6A", "#175064", "#3C8C7A"])).astype(int)
        d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(c[0], c[1], c[2], 150))
    for _ in range(14):
        cx, w = rng.uniform(0, W), rng.uniform(20, 70)
        d.rectangle([cx - w / 2, rng.uniform(0, 300), cx + w / 2, H], fill=(16, 40, 46, 170))
    arr = overlay(arr, layer)
    shaft = np.exp(-((x - 0.62 - 0.3 * (y - 0.2)) / 0.06) ** 2) * (1 - y)
    arr += shaft[..., None] * hexrgb("#BFE6D8") * 0.25
    arr = blur(arr, 34)
    return shade_for_text(arr, 0.8, 0.12)


def city(rng):
    x, y = grid()
    arr = gradient([(0, "#0A1230"), (0.55, "#1A2750"), (1, "#2B2240")], y)
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    px = 0
    while px < W:
        bw, bh = rng.uniform(70, 170), rng.uniform(200, 620)
        d.rectangle([px, H - bh, px + bw, H], fill=(14, 20, 44, 255))
        for wy in np.arange(H - bh + 20, H - 10, 26):
            for wx in np.arange(px + 12, px + bw - 12, 22):
                if rng.random() < 0.18:
                    d.rectangle([wx, wy, wx + 9, wy + 12], fill=(255, 214, 150, 200))
        px += bw + rng.uniform(4, 20)
    arr = overlay(arr, layer)
    arr = blur(arr, 18)
    bokeh = circles(rng, 70, 14, 70, ["#FFC46B", "#FF8A5B", "#6FB7FF", "#FFFFFF", "#7BE0D0"], (0.25, 0.5))
    arr = overlay(arr, bokeh, 8)
    arr = blur(arr, 10)
    return shade_for_text(arr, 0.8, 0.12)


def purple(rng):
    x, y = grid()
    arr = gradient([(0, "#1E0B3C"), (0.5, "#45207A"), (1, "#7A3A9C")], 0.6 * y + 0.4 * x)
    glow = np.exp(-(((x - 0.2) / 0.35) ** 2 + ((y - 0.25) / 0.35) ** 2))
    arr += glow[..., None] * hexrgb("#6A4BD8") * 0.3
    band = np.exp(-((y - 0.55 - 0.18 * np.sin(x * 4.2)) / 0.12) ** 2)
    arr += band[..., None] * hexrgb("#C06FD8") * 0.18
    return shade_for_text(arr, 0.9, 0.1)


def road(rng):
    x, y = grid()
    arr = gradient([(0, "#9FBCC4"), (0.35, "#6A9590"), (1, "#26403A")], y)
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    vx, vy = W * 0.52, H * 0.42
    for side in (-1, 1):
        for _ in range(60):
            t = rng.uniform(0.05, 1.0)
            cx = vx + side * (60 + t * 900) + rng.uniform(-60, 60)
            cy = vy - 40 + t * 250 - rng.uniform(0, 200)
            r = 40 + t * 260
            c = hexrgb(rng.choice(["#1E4A34", "#2D6444", "#3F7A4C", "#244F46"])).astype(int)
            d.ellipse([cx - r, cy - r * 1.3, cx + r, cy + r * 1.3], fill=(c[0], c[1], c[2], 220))
    d.polygon([(vx - 8, vy), (vx + 8, vy), (W * 0.95, H), (W * 0.1, H)], fill=(70, 76, 80, 255))
    d.polygon([(vx - 1, vy), (vx + 1, vy), (W * 0.54, H), (W * 0.51, H)], fill=(225, 210, 160, 200))
    arr = overlay(arr, layer)
    arr = blur(arr, 32)
    return shade_for_text(arr, 0.72, 0.15)


def vineyard(rng):
    x, y = grid()
    arr = gradient([(0, "#8FB3C8"), (0.3, "#A9C7C6"), (0.32, "#4F8C7E"), (1, "#1E4E4A")], y)
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.polygon([(0, 330), (400, 250), (900, 300), (1300, 230), (W, 290), (W, 420), (0, 420)], fill=(58, 110, 120, 255))
    vx, vy = W * 0.45, H * 0.33
    for i in range(-16, 17):
        ex = vx + i * 150
        d.polygon([(vx + i * 10, vy), (vx + i * 10 + 3, vy), (ex + 40, H), (ex - 40, H)], fill=(24, 70, 62, 230))
    arr = overlay(arr, layer)
    arr = blur(arr, 16)
    return shade_for_text(arr, 0.78, 0.14)


PICTURES = [
    ("appbackground_BlueCircles", blue_circles),
    ("appbackground_QuellixGradient", quellix_gradient),
    ("appbackground_Beach_Blurred", beach),
    ("appbackground_DrkBlueSwirl", dark_blue_swirl),
    ("appbackground_BlueGreenForest", forest),
    ("appbackground_City_Blurred", city),
    ("appbackground_Purple", purple),
    ("appbackground_RoadThruTreesBlur", road),
    ("appbackground_Blue_Green_Vineyard", vineyard),
]


def save_quantised(img, path, limit=450_000):
    """Palette PNG with Floyd-Steinberg dithering (pngquant): smooth to the eye at a
    fraction of the true-colour size; fewer colours when it would still be too large."""
    img.save(path)
    for colours in (256, 160, 96):
        subprocess.run(["pngquant", str(colours), "--speed", "1", "--force", "--output", path + ".q", path], check=True)
        if os.path.getsize(path + ".q") <= limit:
            break
    os.replace(path + ".q", path)


def main(names):
    os.makedirs(THUMB, exist_ok=True)
    for i, (name, fn) in enumerate(PICTURES):
        if names and name not in names:
            continue
        rng = random.Random(1000 + i)
        img = to_image(fn(rng))
        save_quantised(img, os.path.join(OUT, name + ".png"))
        thumb = img.resize((320, 190), Image.LANCZOS)
        save_quantised(thumb, os.path.join(THUMB, name + "_thumbnail.png"))
        print(name, os.path.getsize(os.path.join(OUT, name + ".png")))


if __name__ == "__main__":
    main(sys.argv[1:])
