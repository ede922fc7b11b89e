#!/usr/bin/python3
"""Start pictures: the application's logo on a calm blue backdrop, landscape 1600 x 950 and
portrait 950 x 1600. The upper part stays quiet: the sign-in buttons sit there."""
import os

from logos import torvane_mark, veloran_mark
from svglib import ASSETS, FONT_BOLD, render, squeeze, svg, text_path


def splash(w, h):
    portrait = h > w
    s = min(w, h)
    logo_y = h * (0.6 if not portrait else 0.56)
    k = 0.7 if portrait else 1.0
    mark = s * 0.2 * k
    size = s * 0.15 * k
    d, adv = text_path("Veloran", 0, 0, size, FONT_BOLD, spacing=0.02)
    gap = s * 0.05 * k
    total = mark + gap + adv
    x0 = (w - total) / 2
    d, _ = text_path("Veloran", x0 + mark + gap, logo_y + size * 0.36, size, FONT_BOLD, spacing=0.02)
    foot_d, foot_adv = text_path("TORVANE", 0, 0, s * 0.03, FONT_BOLD, spacing=0.12)
    fx = (w - (s * 0.05 + s * 0.02 + foot_adv)) / 2
    foot_y = h - s * 0.07
    foot_d, _ = text_path("TORVANE", fx + s * 0.07, foot_y + s * 0.011, s * 0.03, FONT_BOLD, spacing=0.12)
    return svg(w, h, f"""<defs>
<linearGradient id="bg" x1="0" y1="0" x2="{0.6 if not portrait else 0.3}" y2="1">
<stop offset="0" stop-color="#081733"/><stop offset="0.55" stop-color="#0F3466"/><stop offset="1" stop-color="#13606F"/>
</linearGradient>
<radialGradient id="glowA" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#2B7BD6" stop-opacity="0.45"/>
<stop offset="1" stop-color="#2B7BD6" stop-opacity="0"/></radialGradient>
<radialGradient id="glowB" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#21B3A6" stop-opacity="0.35"/>
<stop offset="1" stop-color="#21B3A6" stop-opacity="0"/></radialGradient>
<radialGradient id="glowC" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#7FD1A8" stop-opacity="0.18"/>
<stop offset="1" stop-color="#7FD1A8" stop-opacity="0"/></radialGradient>
</defs>
<rect width="{w}" height="{h}" fill="url(#bg)"/>
<circle cx="{w * 0.82}" cy="{h * 0.18}" r="{s * 0.7}" fill="url(#glowA)"/>
<circle cx="{w * 0.12}" cy="{h * 0.86}" r="{s * 0.65}" fill="url(#glowB)"/>
<circle cx="{w * 0.5}" cy="{logo_y}" r="{s * 0.55}" fill="url(#glowC)"/>
<g fill="none" stroke="#FFFFFF" stroke-opacity="0.07" stroke-width="{s * 0.004}">
<circle cx="{w * 0.5}" cy="{logo_y}" r="{s * 0.36}"/><circle cx="{w * 0.5}" cy="{logo_y}" r="{s * 0.5}"/>
<circle cx="{w * 0.5}" cy="{logo_y}" r="{s * 0.66}"/>
</g>
{veloran_mark(x0, logo_y - mark / 2, mark)}
<path fill="#FFFFFF" d="{d}"/>
<g opacity="0.6">{torvane_mark(fx + s * 0.025, foot_y, s * 0.022)}<path fill="#FFFFFF" d="{foot_d}"/></g>""")


def main():
    for name, w, h in (("splash_screen", 1600, 950), ("portrait_splash_screen", 950, 1600)):
        out = render(splash(w, h), os.path.join(ASSETS, name + ".png"))
        squeeze(out)


if __name__ == "__main__":
    main()
