#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
"""Writes every picture of the client except the cards: default avatars, coins, icons,
flags and the splash pictures, as SVG in the subset that Qt's renderer supports.

Letters are drawn as stroked paths, never as text, so nothing depends on fonts.
Qt 6.4 has no clipPath; shapes that must stay inside a rounded outline are clipped
here, in Python, against a polygon.

Usage: pictures.py [ASSETS_DIR]   (default: the repo's assets folder)
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cards import PIPS, GLYPHS as CARD_GLYPHS, fmt  # noqa: E402

INK = "#455A64"
RED = "#D01010"
NAVY = "#1C2C66"
BLUE = "#2A4D9C"
GOLD = "#E3AE2B"
GOLD_DARK = "#8A6410"

# Upper-case letters as stroke centre lines, 20 units tall: (advance width, path).
CAPS = {
    "D": (14.0, "M0,0V20H4.5C11,20 14,16 14,10C14,4 11,0 4.5,0Z"),
    "E": (11.0, "M11,0H0V20H11M0,10H9"),
    "V": (14.0, "M0,0L7,20L14,0"),
    "K": (12.5, "M0,0V20M12,0L1.5,10.5M4.8,7.4L12.5,20"),
    "F": (11.0, "M11,0H0V20M0,10H9"),
    "B": (12.0, "M0,10V0H5.8C9,0 10.6,2 10.6,5C10.6,8 9,10 5.8,10H0H6.6"
                "C10.2,10 12,12.2 12,15C12,17.8 10.2,20 6.6,20H0V10"),
    "M": (16.0, "M0,20V0L8,13.5L16,0V20"),
    "R": (12.0, "M0,20V0H6.2C9.8,0 11.6,2.2 11.6,5.5C11.6,8.8 9.8,11 6.2,11H0M6,11L12,20"),
    "O": (17.0, "M8.5,0A8.5,10 0 1 0 8.5,20A8.5,10 0 1 0 8.5,0Z"),
}

# Lower-case letters of the word mark: baseline at 30, x-height from 10 to 30.
WORD = {
    "T": (22.0, "M0,0.5H22M11,0.5V30"),
    "a": (20.0, "M20,20A10,10 0 1 0 0,20A10,10 0 1 0 20,20ZM20,10V30"),
    "r": (12.0, "M0,10V30M0,21C0,14 4.5,10 12,10"),
    "v": (18.0, "M0,10L9,30L18,10"),
    "o": (20.0, "M20,20A10,10 0 1 0 0,20A10,10 0 1 0 20,20Z"),
    "l": (0.0, "M0,0V30"),
}


def exact(v):
    """A size as it was given (the avatars' sizes have three decimals)."""
    return ("%.3f" % v).rstrip("0").rstrip(".")


def svg(w, h, body, defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            ' version="1.2" baseProfile="tiny" width="%s" height="%s" viewBox="0 0 %s %s">\n'
            % ((exact(w), exact(h)) * 2)
            + ("<defs>\n" + defs + "</defs>\n" if defs else "") + body + "</svg>\n")


def lettering(glyphs, text, x, y, scale, colour, width, gap):
    """Stroked glyphs, starting at (x, y) (top left), one path per glyph."""
    out = []
    for ch in text:
        adv, d = glyphs[ch]
        out.append('<path transform="translate(%s,%s) scale(%s)" d="%s" fill="none" stroke="%s"'
                   ' stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>'
                   % (fmt(x), fmt(y), fmt(scale), d, colour, fmt(width)))
        x += (adv + gap) * scale
    return "\n".join(out) + "\n"


def text_width(glyphs, text, gap):
    return sum(glyphs[c][0] for c in text) + gap * (len(text) - 1)


def pip(suit, x, y, scale, fill, rotate=0):
    t = "translate(%s,%s)" % (fmt(x), fmt(y))
    if rotate:
        t += " rotate(%s)" % fmt(rotate)
    return '<path d="%s" transform="%s scale(%s)" fill="%s"/>\n' % (PIPS[suit], t, fmt(scale), fill)


def lin_grad(gid, c1, c2, x2="0", y2="1"):
    return ('<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s"><stop offset="0"'
            ' stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>\n'
            % (gid, x2, y2, c1, c2))


def rad_grad(gid, c1, c2, cx="0.35", cy="0.3", r="0.8"):
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>\n' % (gid, cx, cy, r, c1, c2))


# ---------------------------------------------------------------- polygon clipping

def rounded_rect_polygon(x, y, w, h, r, steps=8):
    pts = []
    for cx, cy, a0 in ((x + w - r, y + r, -90), (x + w - r, y + h - r, 0),
                       (x + r, y + h - r, 90), (x + r, y + r, 180)):
        for i in range(steps + 1):
            a = math.radians(a0 + 90 * i / steps)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def clip_polygon(subject, clip):
    """Sutherland-Hodgman: the part of subject inside the convex, clockwise clip polygon."""
    def inside(p, a, b):
        return (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0

    def cross(p, q, a, b):
        x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
        x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
        den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
        t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
        return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))

    out = subject
    for i in range(len(clip)):
        a, b = clip[i], clip[(i + 1) % len(clip)]
        inp, out = out, []
        for j in range(len(inp)):
            p, q = inp[j], inp[(j + 1) % len(inp)]
            if inside(q, a, b):
                if not inside(p, a, b):
                    out.append(cross(p, q, a, b))
                out.append(q)
            elif inside(p, a, b):
                out.append(cross(p, q, a, b))
        if not out:
            break
    return out


def poly_path(pts):
    return "M" + "L".join("%s,%s" % (fmt(x), fmt(y)) for x, y in pts) + "Z"


# ---------------------------------------------------------------- avatars

def grey(colour, lighten=0.25):
    """The colour as a light grey of the same brightness, for the off-line pictures."""
    r, g, b = (int(colour[i:i + 2], 16) for i in (1, 3, 5))
    v = 0.3 * r + 0.59 * g + 0.11 * b
    v = v + (255 - v) * lighten
    return "#%02X%02X%02X" % ((int(v),) * 3)


def avatar(female, mood):
    """Head and shoulders, smiling (happy), frowning (sad) or greyed out (offline)."""
    if female:
        w, h = 107.051, 141.064
        c = {"skin": "#F7D2B4", "skin_line": "#C98E6B", "hair": "#A0522D", "hair_dark": "#7A3B1C",
             "shirt": "#E0457B", "shirt_dark": "#B8325F", "eye": "#3E2723", "mouth": "#C62828",
             "cheek": "#F4A3A3"}
    else:
        w, h = 105.676, 139.402
        c = {"skin": "#F5CFAE", "skin_line": "#C48A64", "hair": "#5D4037", "hair_dark": "#3E2A23",
             "shirt": "#3F7FD0", "shirt_dark": "#2C5FA6", "eye": "#3E2723", "mouth": "#8D3B2B",
             "cheek": "#F2AFA0"}
    if mood == "offline":
        c = {k: grey(v) for k, v in c.items()}
    cx = w / 2
    top = h - 139.4  # the female drawing is a little taller: keep her feet on the bottom edge
    s = []
    a = s.append
    hy = 52 + top  # head centre
    if female:
        # Long hair behind head and shoulders.
        a('<path d="M%s,%sC%s,%s %s,%s %s,%sC%s,%s %s,%s %s,%sZ" fill="%s"/>'
          % (fmt(cx - 33), fmt(hy + 48),
             fmt(cx - 40), fmt(hy + 10), fmt(cx - 34), fmt(hy - 36), fmt(cx), fmt(hy - 37),
             fmt(cx + 34), fmt(hy - 36), fmt(cx + 40), fmt(hy + 10), fmt(cx + 33), fmt(hy + 48),
             c["hair_dark"]))
    # Shoulders and shirt.
    a('<path d="M%s,%sC%s,%s %s,%s %s,%sH%sC%s,%s %s,%s %s,%sZ" fill="%s"/>'
      % (fmt(4), fmt(h), fmt(4), fmt(h - 30), fmt(18), fmt(h - 42), fmt(cx - 14), fmt(h - 45),
         fmt(cx + 14), fmt(w - 18), fmt(h - 42), fmt(w - 4), fmt(h - 30), fmt(w - 4), fmt(h),
         c["shirt"]))
    # Neck with a shadow under the chin.
    a('<path d="M%s,%sV%sC%s,%s %s,%s %s,%sV%sZ" fill="%s"/>'
      % (fmt(cx - 10), fmt(hy + 24), fmt(h - 44), fmt(cx - 6), fmt(h - 36), fmt(cx + 6),
         fmt(h - 36), fmt(cx + 10), fmt(h - 44), fmt(hy + 24), c["skin"]))
    a('<path d="M%s,%sC%s,%s %s,%s %s,%sV%sC%s,%s %s,%s %s,%sZ" fill="%s" fill-opacity="0.35"/>'
      % (fmt(cx - 10), fmt(hy + 25), fmt(cx - 5), fmt(hy + 30), fmt(cx + 5), fmt(hy + 30),
         fmt(cx + 10), fmt(hy + 25), fmt(hy + 22), fmt(cx + 5), fmt(hy + 25), fmt(cx - 5),
         fmt(hy + 25), fmt(cx - 10), fmt(hy + 22), c["skin_line"]))
    # Collar or neckline.
    if female:
        a('<path d="M%s,%sC%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="3"'
          ' stroke-linecap="round"/>' % (fmt(cx - 15), fmt(h - 44), fmt(cx - 8), fmt(h - 30),
                                         fmt(cx + 8), fmt(h - 30), fmt(cx + 15), fmt(h - 44),
                                         c["shirt_dark"]))
        a('<circle cx="%s" cy="%s" r="2.6" fill="#FFFFFF" fill-opacity="0.9"/>'
          % (fmt(cx), fmt(h - 33)))
    else:
        a('<path d="M%s,%sL%s,%sL%s,%sZM%s,%sL%s,%sL%s,%sZ" fill="#FFFFFF"/>'
          % (fmt(cx - 14), fmt(h - 46), fmt(cx), fmt(h - 34), fmt(cx - 9), fmt(h - 28),
             fmt(cx + 14), fmt(h - 46), fmt(cx), fmt(h - 34), fmt(cx + 9), fmt(h - 28)))
        a('<path d="M%s,%sV%s" stroke="%s" stroke-width="1.6" stroke-dasharray="0.1,7"'
          ' stroke-linecap="round"/>' % (fmt(cx), fmt(h - 27), fmt(h - 2), c["shirt_dark"]))
    # Ears.
    for sx in (-1, 1):
        a('<ellipse cx="%s" cy="%s" rx="5" ry="7" fill="%s"/>'
          % (fmt(cx + sx * 27), fmt(hy + 3), c["skin"]))
        a('<ellipse cx="%s" cy="%s" rx="2" ry="3.4" fill="%s" fill-opacity="0.5"/>'
          % (fmt(cx + sx * 27.5), fmt(hy + 3), c["skin_line"]))
    # Face.
    a('<ellipse cx="%s" cy="%s" rx="27" ry="31" fill="%s"/>' % (fmt(cx), fmt(hy), c["skin"]))
    # Hair on top.
    if female:
        a('<path d="M%s,%sC%s,%s %s,%s %s,%sC%s,%s %s,%s %s,%sC%s,%s %s,%s %s,%s'
          'C%s,%s %s,%s %s,%sZ" fill="%s"/>'
          % (fmt(cx - 28), fmt(hy + 2),
             fmt(cx - 32), fmt(hy - 26), fmt(cx - 14), fmt(hy - 36), fmt(cx + 2), fmt(hy - 34),
             fmt(cx + 20), fmt(hy - 33), fmt(cx + 32), fmt(hy - 22), fmt(cx + 28), fmt(hy + 4),
             fmt(cx + 22), fmt(hy - 12), fmt(cx + 8), fmt(hy - 17), fmt(cx - 4), fmt(hy - 20),
             fmt(cx - 10), fmt(hy - 10), fmt(cx - 20), fmt(hy - 6), fmt(cx - 28), fmt(hy + 2),
             c["hair"]))
    else:
        a('<path d="M%s,%sC%s,%s %s,%s %s,%sC%s,%s %s,%s %s,%sC%s,%s %s,%s %s,%s'
          'C%s,%s %s,%s %s,%sZ" fill="%s"/>'
          % (fmt(cx - 27.5), fmt(hy - 2),
             fmt(cx - 31), fmt(hy - 28), fmt(cx - 14), fmt(hy - 38), fmt(cx + 2), fmt(hy - 36),
             fmt(cx + 20), fmt(hy - 36), fmt(cx + 31), fmt(hy - 26), fmt(cx + 27.5), fmt(hy - 2),
             fmt(cx + 24), fmt(hy - 14), fmt(cx + 14), fmt(hy - 18), fmt(cx + 4), fmt(hy - 17),
             fmt(cx - 6), fmt(hy - 22), fmt(cx - 20), fmt(hy - 16), fmt(cx - 27.5), fmt(hy - 2),
             c["hair"]))
    # Eyes and brows.
    sad = mood == "sad"
    for sx in (-1, 1):
        ex = cx + sx * 10
        a('<ellipse cx="%s" cy="%s" rx="3" ry="3.6" fill="%s"/>' % (fmt(ex), fmt(hy + 2), c["eye"]))
        a('<circle cx="%s" cy="%s" r="1" fill="#FFFFFF"/>' % (fmt(ex + 1), fmt(hy + 0.8)))
        if sad:
            brow = "M%s,%sL%s,%s" % (fmt(ex + sx * 5), fmt(hy - 5), fmt(ex - sx * 4), fmt(hy - 8.5))
        else:
            brow = "M%s,%sC%s,%s %s,%s %s,%s" % (fmt(ex - 5), fmt(hy - 6), fmt(ex - 2), fmt(hy - 9),
                                                 fmt(ex + 2), fmt(hy - 9), fmt(ex + 5), fmt(hy - 6))
        a('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>'
          % (brow, c["hair_dark"]))
        if female:
            a('<path d="M%s,%sl%s,-2.4" stroke="%s" stroke-width="1.3" stroke-linecap="round"/>'
              % (fmt(ex + sx * 2.8), fmt(hy - 0.6), fmt(sx * 2.2), c["eye"]))
        if not sad:
            a('<ellipse cx="%s" cy="%s" rx="4.2" ry="2.6" fill="%s" fill-opacity="0.6"/>'
              % (fmt(cx + sx * 16), fmt(hy + 11), c["cheek"]))
    # Nose.
    a('<path d="M%s,%sC%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="1.6"'
      ' stroke-linecap="round"/>' % (fmt(cx), fmt(hy + 5), fmt(cx - 3), fmt(hy + 10),
                                     fmt(cx - 2), fmt(hy + 12), fmt(cx + 1.5), fmt(hy + 12),
                                     c["skin_line"]))
    # Mouth.
    if sad:
        a('<path d="M%s,%sC%s,%s %s,%s %s,%s" fill="none" stroke="%s" stroke-width="2.4"'
          ' stroke-linecap="round"/>' % (fmt(cx - 8), fmt(hy + 21), fmt(cx - 4), fmt(hy + 16.5),
                                         fmt(cx + 4), fmt(hy + 16.5), fmt(cx + 8), fmt(hy + 21),
                                         c["mouth"]))
    else:
        a('<path d="M%s,%sC%s,%s %s,%s %s,%sZ" fill="%s"/>'
          % (fmt(cx - 10), fmt(hy + 15), fmt(cx - 6), fmt(hy + 25), fmt(cx + 6), fmt(hy + 25),
             fmt(cx + 10), fmt(hy + 15), c["mouth"]))
        a('<path d="M%s,%sC%s,%s %s,%s %s,%sZ" fill="#FFFFFF"/>'
          % (fmt(cx - 8), fmt(hy + 15.8), fmt(cx - 4), fmt(hy + 18.5), fmt(cx + 4),
             fmt(hy + 18.5), fmt(cx + 8), fmt(hy + 15.8)))
    return svg(w, h, "\n".join(s) + "\n")


# ---------------------------------------------------------------- coins

COINS = {
    # name: (size, label, rim light, rim dark, face light, face dark, ink)
    "dollar1": (26, "1", "#E7A47A", "#8E4A24", "#D98C5F", "#A85A30", "#6E3114"),
    "dollar10": (28, "10", "#F1F3F5", "#8D96A0", "#DDE1E6", "#A6AEB7", "#4F5963"),
    "dollar100": (30, "100", "#FFE38A", "#B07E12", "#F5C84C", "#C99319", "#7A5508"),
    "dollar1000": (32, "1K", "#F1F3F5", "#8D96A0", "#F5C84C", "#C99319", "#7A5508"),
    "dollar10000": (34, "10K", "#FFE38A", "#B07E12", "#3F63B8", "#1C2C66", "#FFE38A"),
}


def coin(name):
    size, label, rl, rd, fl, fd, ink = COINS[name]
    r = size / 2
    defs = rad_grad("rim", rl, rd, "0.35", "0.3", "0.85") + rad_grad("face", fl, fd, "0.4", "0.35", "0.8")
    b = []
    b.append('<circle cx="%s" cy="%s" r="%s" fill="url(#rim)" stroke="%s" stroke-width="0.6"/>'
             % (fmt(r), fmt(r), fmt(r - 0.4), rd))
    b.append('<circle cx="%s" cy="%s" r="%s" fill="url(#face)" stroke="%s" stroke-width="0.5"/>'
             % (fmt(r), fmt(r), fmt(r * 0.78), rd))
    # A ring of small beads just inside the rim.
    beads = []
    for i in range(24):
        ang = 2 * math.pi * i / 24
        x, y = r + r * 0.89 * math.cos(ang), r + r * 0.89 * math.sin(ang)
        beads.append("M%s,%sa0.45,0.45 0 1 0 0.9,0a0.45,0.45 0 1 0-0.9,0Z" % (fmt(x - 0.45), fmt(y)))
    b.append('<path d="%s" fill="%s" fill-opacity="0.55"/>' % ("".join(beads), rd))
    # The value, embossed: a light copy under the ink.
    glyphs = dict(CARD_GLYPHS)
    glyphs["1"] = (3.0, "M0.3,2.5L3,0.2V14")
    glyphs["0"] = (6.6, "M3.3,0A3.3,7 0 1 0 3.3,14A3.3,7 0 1 0 3.3,0Z")
    text = label.replace("K", "k")
    glyphs["k"] = (8.0, "M0.6,0.2V14M7.6,0.4L1.4,7.5M3.4,5.4L8,14")
    gap = 2.2
    tw = text_width(glyphs, text, gap)
    k = min(r * 0.8 / 14.0, r * 1.1 / tw)
    x0 = r - tw * k / 2
    y0 = r - 7 * k
    b.append(lettering(glyphs, text, x0 + 0.3, y0 + 0.4, k, "#FFFFFF", 2.1, gap).replace(
        'stroke="#FFFFFF"', 'stroke="#FFFFFF" stroke-opacity="0.45"'))
    b.append(lettering(glyphs, text, x0, y0, k, ink, 2.1, gap))
    # Gloss.
    b.append('<path d="M%s,%sA%s,%s 0 0 1 %s,%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.5"'
             ' stroke-width="0.9" stroke-linecap="round"/>'
             % (fmt(r - r * 0.62), fmt(r - r * 0.3), fmt(r * 0.68), fmt(r * 0.68),
                fmt(r - r * 0.2), fmt(r - r * 0.64)))
    return svg(size, size, "\n".join(b) + "\n", defs)


# ---------------------------------------------------------------- icons

def stroke(d, colour=INK, width=4, extra=""):
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"'
            ' stroke-linejoin="round"%s/>\n' % (d, colour, fmt(width), extra))


def provider_mark(letters, colour):
    body = '<rect x="2" y="2" width="44" height="44" rx="10" ry="10" fill="%s"/>\n' % colour
    body += ('<rect x="2" y="2" width="44" height="22" rx="10" ry="10" fill="#FFFFFF"'
             ' fill-opacity="0.08"/>\n')
    gap = 3.0
    tw = text_width(CAPS, letters, gap)
    k = min(0.95, 28.0 / tw)
    body += lettering(CAPS, letters, 24 - tw * k / 2, 24 - 10 * k, k, "#FFFFFF", 3.6, gap)
    return svg(48, 48, body)


def gear():
    teeth, ro, ri = 8, 21, 16
    pts = []
    for i in range(teeth):
        base = 2 * math.pi * i / teeth
        for da, rr in ((-0.19, ri), (-0.12, ro), (0.12, ro), (0.19, ri)):
            pts.append((24 + rr * math.cos(base + da), 24 + rr * math.sin(base + da)))
    # The hole in the middle.
    d = poly_path(pts)
    d += "M24,17A7,7 0 1 0 24,31A7,7 0 1 0 24,17Z"
    body = '<path d="%s" fill="%s" fill-rule="evenodd"/>\n' % (d, INK)
    return svg(48, 48, body)


def medal_shape(metal, ribbon1, ribbon2, long_ribbon):
    light, mid, dark = metal
    defs = rad_grad("metal", light, mid, "0.35", "0.3", "0.8")
    body = ""
    top, cy, r = (2, 30, 13) if long_ribbon else (6, 28, 14)
    body += ('<path d="M13,%sH22L28,%sH19Z" fill="%s"/>\n' % (top, cy - 8, ribbon1))
    body += ('<path d="M35,%sH26L20,%sH29Z" fill="%s"/>\n' % (top, cy - 8, ribbon2))
    body += ('<circle cx="24" cy="%s" r="%s" fill="url(#metal)" stroke="%s" stroke-width="1.4"/>\n'
             % (cy, r, dark))
    body += ('<circle cx="24" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="0.8"'
             ' stroke-opacity="0.7"/>\n' % (cy, fmt(r - 3), dark))
    star = []
    for i in range(10):
        ang = -math.pi / 2 + math.pi * i / 5
        rr = 6.5 if i % 2 == 0 else 2.7
        star.append((24 + rr * math.cos(ang), cy + 0.5 + rr * math.sin(ang)))
    body += '<path d="%s" fill="%s"/>\n' % (poly_path(star), dark)
    return svg(48, 48, body, defs)


METALS = {
    "gold": ("#FFE8A3", "#E6B43A", "#9A6E0E"),
    "silver": ("#FFFFFF", "#BCC3CB", "#6B747E"),
    "bronze": ("#F3C29B", "#C77E45", "#7A4520"),
}


def mini_card(x, y, angle, suit, w=16, h=24, pivot=None, rank=None):
    """A small playing card with one pip; with a rank it also gets its corner index."""
    px, py = pivot if pivot else (x + w / 2, y + h)
    colour = RED if suit in ("hearts", "diamonds") else "#111111"
    g = '<g transform="rotate(%s %s %s)">\n' % (fmt(angle), fmt(px), fmt(py))
    g += ('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" stroke="%s"'
          ' stroke-width="%s"/>\n' % (fmt(x), fmt(y), fmt(w), fmt(h), fmt(w * 0.1), "#8A9499",
                                      fmt(max(0.6, w * 0.025))))
    if rank:
        k = h * 0.12 / 14
        adv, d = CARD_GLYPHS[rank]
        ix = x + w * 0.14
        g += ('<path transform="translate(%s,%s) scale(%s)" d="%s" fill="none" stroke="%s"'
              ' stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>\n'
              % (fmt(ix - adv * k / 2), fmt(y + h * 0.05), fmt(k), d, colour))
        g += pip(suit, ix, y + h * 0.235, w * 0.0011, colour)
        g += pip(suit, x + w / 2, y + h / 2, w * 0.0058, colour)
    else:
        g += pip(suit, x + w / 2, y + h / 2, w * 0.0055, colour)
    g += "</g>\n"
    return g


def icons():
    out = {}
    out["back"] = svg(48, 48, stroke("M38,24H11M21,13L10,24L21,35"))
    arc_end = (24 + 14 * math.cos(math.radians(-60)), 24 + 14 * math.sin(math.radians(-60)))
    out["reload"] = svg(48, 48, stroke("M38,24A14,14 0 1 1 %s,%s" % (fmt(arc_end[0] - 0.01), fmt(arc_end[1])))
                        + '<path d="M39,5L39.5,17.5L27.5,14Z" fill="%s" stroke="%s" stroke-width="1.5"'
                          ' stroke-linejoin="round"/>\n' % (INK, INK))
    out["chat"] = svg(48, 48,
                      '<path d="M10,8H38C41.3,8 44,10.7 44,14V30C44,33.3 41.3,36 38,36H22L12,44V36H10'
                      'C6.7,36 4,33.3 4,30V14C4,10.7 6.7,8 10,8Z" fill="%s"/>\n' % INK
                      + "".join('<circle cx="%d" cy="22" r="2.8" fill="#FFFFFF"/>\n' % x
                                for x in (14, 24, 34)))
    # Score sheet: the divided sheet of the game, in outline.
    out["score"] = svg(48, 48,
                       '<rect x="5" y="7" width="38" height="34" rx="3" fill="#FFFFFF" stroke="%s"'
                       ' stroke-width="3.2"/>\n' % INK
                       + stroke("M5,41L24,27L43,41M24,27V7M5,24H11M37,24H43", INK, 2.6)
                       + '<circle cx="24" cy="27" r="4" fill="#FFFFFF" stroke="%s" stroke-width="2.4"/>\n' % INK)
    out["bids"] = svg(48, 48,
                      '<rect x="4" y="6" width="40" height="10" rx="3" fill="%s"/>\n' % INK
                      + '<path d="M10,11h14" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>\n'
                      + pip("hearts", 36, 11, 0.09, "#FFFFFF")
                      + '<rect x="5.5" y="20.5" width="37" height="9" rx="2.5" fill="none" stroke="%s"'
                        ' stroke-width="2.6"/>\n' % INK
                      + stroke("M11,25h14", INK, 3) + pip("spades", 36, 25, 0.085, INK)
                      + '<rect x="5.5" y="34" width="37" height="9" rx="2.5" fill="none" stroke="%s"'
                        ' stroke-width="2.6"/>\n' % INK
                      + stroke("M11,38.5h14", INK, 3) + pip("diamonds", 36, 38.5, 0.085, INK))
    out["leave"] = svg(48, 48,
                       stroke("M27,10V7C27,5.3 25.7,4 24,4H9C7.3,4 6,5.3 6,7V41C6,42.7 7.3,44 9,44H24"
                              "C25.7,44 27,42.7 27,41V38", INK, 3.6)
                       + stroke("M17,24H42M34,16L42,24L34,32", INK, 4))
    out["settings"] = gear()
    out["help"] = svg(48, 48,
                      '<circle cx="24" cy="24" r="20" fill="none" stroke="%s" stroke-width="3.6"/>\n' % INK
                      + stroke("M17.5,18.5C17.5,14.5 20.5,12 24.2,12C28,12 30.8,14.5 30.8,18"
                               "C30.8,23 24.5,23.2 24.5,28.5", INK, 4)
                      + '<circle cx="24.5" cy="35.2" r="2.7" fill="%s"/>\n' % INK)
    out["search"] = svg(48, 48,
                        '<circle cx="20" cy="20" r="13" fill="none" stroke="%s" stroke-width="4"/>\n' % INK
                        + stroke("M30,30L42,42", INK, 5.5))
    # Medals: the menu's leaderboard mark and the three row decorations.
    out["medal"] = medal_shape(METALS["gold"], "#2F6FD0", "#D03030", True)
    out["gold"] = medal_shape(METALS["gold"], "#D03030", "#A82323", False)
    out["silver"] = medal_shape(METALS["silver"], "#2F6FD0", "#22539F", False)
    out["bronze"] = medal_shape(METALS["bronze"], "#2E9A4E", "#1F7339", False)
    # Misère: a fanned hand and the empty trick count it aims for.
    body = mini_card(9, 8, -18, "spades", 17, 25, (24, 40))
    body += mini_card(15.5, 6, 0, "hearts", 17, 25, (24, 40))
    body += mini_card(22, 8, 18, "clubs", 17, 25, (24, 40))
    body += ('<circle cx="35" cy="35" r="9.5" fill="#FFFFFF" stroke="%s" stroke-width="2.4"/>\n' % RED)
    body += ('<ellipse cx="35" cy="35" rx="3.4" ry="5" fill="none" stroke="%s" stroke-width="2.4"/>\n'
             % RED)
    out["misere"] = svg(48, 48, body)
    # Statistics: a pie chart.
    pie = '<circle cx="22" cy="26" r="18" fill="#90A4AE"/>\n'
    pie += '<path d="M22,26V8A18,18 0 0 1 39.1,31.6Z" fill="#3F7FD0"/>\n'
    pie += '<path d="M22,26L39.1,31.6A18,18 0 0 1 16.4,43.1Z" fill="#E0A526"/>\n'
    pie += '<path d="M26,22V4A18,18 0 0 1 43.7,18.9Z" fill="#D84343" stroke="#FFFFFF" stroke-width="1.2"/>\n'
    out["pie"] = svg(48, 48, pie)
    # Card history: two cards.
    out["cards"] = svg(48, 48, mini_card(7, 9, -12, "spades", 22, 32, (18, 41))
                       + mini_card(19, 7, 10, "hearts", 22, 32, (30, 39)))
    # Reputation: a halo over small wings.
    angel = ('<ellipse cx="24" cy="9" rx="10" ry="3.6" fill="none" stroke="%s" stroke-width="2.6"/>\n'
             % GOLD)
    angel += ('<path d="M22,24C16,16 8,15 3,17C5,22 7,30 14,34C17,36 20,35 22,32Z" fill="#CFE3F5"'
              ' stroke="#7BA7CF" stroke-width="1.4" stroke-linejoin="round"/>\n')
    angel += ('<path d="M26,24C32,16 40,15 45,17C43,22 41,30 34,34C31,36 28,35 26,32Z" fill="#CFE3F5"'
              ' stroke="#7BA7CF" stroke-width="1.4" stroke-linejoin="round"/>\n')
    angel += ('<circle cx="24" cy="21" r="5.5" fill="#F5CFAE"/>\n'
              '<path d="M17,44C17,34 19.5,28 24,28C28.5,28 31,34 31,44Z" fill="#FFFFFF" stroke="#7BA7CF"'
              ' stroke-width="1.4" stroke-linejoin="round"/>\n')
    out["angel"] = svg(48, 48, angel)
    # Cards left: the four suits.
    left = (pip("spades", 14, 14, 0.17, "#111111") + pip("diamonds", 34, 14, 0.17, RED)
            + pip("clubs", 14, 34, 0.17, "#111111") + pip("hearts", 34, 34, 0.17, RED))
    out["left"] = svg(48, 48, left)
    # Comment kinds: happy, sad and neutral faces.
    for name, fill, mouth in (("good", "#43A047", "M15,28C18,34 30,34 33,28"),
                              ("bad", "#E53935", "M15,34C18,28 30,28 33,34"),
                              ("neutral", "#9E9E9E", "M16,31H32")):
        face = '<circle cx="24" cy="24" r="21" fill="%s"/>\n' % fill
        face += '<circle cx="17" cy="19" r="3" fill="#FFFFFF"/><circle cx="31" cy="19" r="3" fill="#FFFFFF"/>\n'
        face += stroke(mouth, "#FFFFFF", 3.4)
        out[name] = svg(48, 48, face)
    # Cuckoo: a small bird for the call button.
    bird = ('<path d="M9,27C9,18 16,12 25,12C31,12 35,15 37,19L45,20L38,24C38,33 31,39 22,39'
            'L15,45L16,37C11,35 9,31 9,27Z" fill="%s"/>\n' % "#8D6E63")
    bird += '<path d="M14,30C20,27 27,27 33,30C28,35 19,35 14,30Z" fill="#D7CCC8"/>\n'
    bird += '<circle cx="30" cy="19" r="2.4" fill="#FFFFFF"/><circle cx="30.5" cy="19" r="1.2" fill="#212121"/>\n'
    bird += '<path d="M37,19L45,20L38,24Z" fill="%s"/>\n' % GOLD
    out["kuku"] = svg(48, 48, bird)
    for code, colour in (("de", "#333333"), ("vk", "#336699"), ("fb", "#000099"),
                         ("mr", "#006600"), ("ok", "#BB6600")):
        out[code] = provider_mark(code.upper(), colour)
    out["app"] = app_icon()
    return out


def card_fan(cx, base_y, w, h, cards, spread):
    """Cards (suit, rank) fanned about a point low under their middle, as held in a hand."""
    body = ""
    n = len(cards)
    for i, (suit, rank) in enumerate(cards):
        ang = spread * (i - (n - 1) / 2)
        body += mini_card(cx - w / 2, base_y - h, ang, suit, w, h, (cx, base_y + h * 0.8), rank)
    return body


def app_icon():
    defs = lin_grad("bg", "#35589F", "#16234F")
    body = '<rect x="0" y="0" width="96" height="96" rx="20" ry="20" fill="url(#bg)"/>\n'
    body += '<ellipse cx="48" cy="78" rx="30" ry="5" fill="#000000" fill-opacity="0.25"/>\n'
    body += card_fan(48, 76, 34, 50, (("spades", "A"), ("hearts", "A"), ("clubs", "A")), 16)
    return svg(96, 96, body, defs)


# ---------------------------------------------------------------- flags

def flag(stripes=None, union=False):
    w, h, r = 60, 40, 3
    outline = rounded_rect_polygon(0, 0, w, h, r)
    body = ""

    def poly(pts, colour):
        clipped = clip_polygon(pts, outline)
        return '<path d="%s" fill="%s"/>\n' % (poly_path(clipped), colour) if clipped else ""

    if stripes:
        n = len(stripes)
        for i, colour in enumerate(stripes):
            y0, y1 = h * i / n, h * (i + 1) / n
            body += poly([(0, y0), (w, y0), (w, y1), (0, y1)], colour)
    if union:
        body += poly([(0, 0), (w, 0), (w, h), (0, h)], "#012169")
        cx, cy = w / 2, h / 2
        for ex, ey in ((0, 0), (w, 0), (w, h), (0, h)):
            dx, dy = ex - cx, ey - cy
            ln = math.hypot(dx, dy)
            ux, uy = dx / ln, dy / ln
            nx, ny = -uy, ux  # the side the red stripe takes, the same turn for each arm
            far = (cx + ux * ln * 1.3, cy + uy * ln * 1.3)

            def band(o0, o1):
                return [(cx + nx * o0, cy + ny * o0), (far[0] + nx * o0, far[1] + ny * o0),
                        (far[0] + nx * o1, far[1] + ny * o1), (cx + nx * o1, cy + ny * o1)]
            body += poly(band(-4, 4), "#FFFFFF")
            body += poly(band(0, 2.6), "#C8102E")
        body += poly([(cx - 6.5, 0), (cx + 6.5, 0), (cx + 6.5, h), (cx - 6.5, h)], "#FFFFFF")
        body += poly([(0, cy - 6.5), (w, cy - 6.5), (w, cy + 6.5), (0, cy + 6.5)], "#FFFFFF")
        body += poly([(cx - 4, 0), (cx + 4, 0), (cx + 4, h), (cx - 4, h)], "#C8102E")
        body += poly([(0, cy - 4), (w, cy - 4), (w, cy + 4), (0, cy + 4)], "#C8102E")
    body += ('<rect x="0.25" y="0.25" width="59.5" height="39.5" rx="%s" fill="none" stroke="#000000"'
             ' stroke-opacity="0.18" stroke-width="0.5"/>\n' % fmt(r - 0.25))
    return svg(w, h, body)


# ---------------------------------------------------------------- splash pictures

def splash():
    w, h = 320, 240
    body = '<ellipse cx="160" cy="133" rx="66" ry="6" fill="#000000" fill-opacity="0.10"/>\n'
    body += card_fan(160, 126, 64, 96, (("spades", "A"), ("hearts", "K"), ("diamonds", "A")), 15)
    gap = 7.0
    tw = text_width(WORD, "Tarvola", gap)
    k = 200.0 / tw
    body += lettering(WORD, "Tarvola", 160 - tw * k / 2, 160, k, NAVY, 4.2, gap)
    body += ('<path d="M96,%sH224" stroke="%s" stroke-width="1.2" stroke-linecap="round"/>\n'
             % (fmt(160 + 30 * k + 14), GOLD))
    body += pip("diamonds", 160, 160 + 30 * k + 14, 0.07, RED)
    return svg(w, h, body)


def logo():
    """The compact mark shown while the game screen connects: the fan alone."""
    body = '<ellipse cx="80" cy="118" rx="52" ry="6" fill="#000000" fill-opacity="0.10"/>\n'
    body += card_fan(80, 114, 50, 75, (("spades", "A"), ("hearts", "K"), ("diamonds", "A")), 15)
    return svg(160, 130, body)


def load_top():
    """Loading picture of the leaderboard: a cup with a star over three steps."""
    defs = lin_grad("cup", "#FFE8A3", "#C9931B", "1", "0")
    body = ""
    for x, y, hh, colour, n in ((40, 120, 40, "#BCC3CB", "2"), (80, 100, 60, "#E6B43A", "1"),
                                (120, 130, 30, "#C77E45", "3")):
        body += '<rect x="%d" y="%d" width="40" height="%d" fill="%s"/>\n' % (x, y, hh, colour)
    body += ('<path d="M76,30H124V42C124,60 112,72 100,72C88,72 76,60 76,42Z" fill="url(#cup)"'
             ' stroke="%s" stroke-width="2"/>\n' % GOLD_DARK)
    body += stroke("M76,38C64,38 64,56 80,58M124,38C136,38 136,56 120,58", GOLD_DARK, 3)
    body += '<rect x="95" y="72" width="10" height="14" fill="%s"/>\n' % GOLD
    body += ('<rect x="86" y="86" width="28" height="8" rx="2" fill="%s" stroke="%s"'
             ' stroke-width="1.5"/>\n' % (GOLD, GOLD_DARK))
    star = []
    for i in range(10):
        ang = -math.pi / 2 + math.pi * i / 5
        rr = 10 if i % 2 == 0 else 4.2
        star.append((100 + rr * math.cos(ang), 49 + rr * math.sin(ang)))
    body += '<path d="%s" fill="#FFFFFF" fill-opacity="0.9"/>\n' % poly_path(star)
    body += '<path d="M30,160H170" stroke="%s" stroke-width="2" stroke-linecap="round"/>\n' % INK
    return svg(200, 170, body, defs)


def load_daily():
    """Loading picture of the daily games: a misère hand and its empty trick count."""
    body = '<ellipse cx="90" cy="146" rx="56" ry="6" fill="#000000" fill-opacity="0.10"/>\n'
    body += card_fan(86, 142, 48, 72, (("clubs", "7"), ("hearts", "8"), ("spades", "9"),
                                         ("diamonds", "10")), 12)
    body += '<circle cx="148" cy="122" r="24" fill="#FFFFFF" stroke="%s" stroke-width="5"/>\n' % RED
    body += '<ellipse cx="148" cy="122" rx="8.5" ry="12.5" fill="none" stroke="%s" stroke-width="5"/>\n' % RED
    return svg(190, 160, body)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets")
    files = {}
    for female in (False, True):
        for mood in ("happy", "sad", "offline"):
            files["avatars/%s_%s.svg" % ("female" if female else "male", mood)] = avatar(female, mood)
    for name in COINS:
        files["coins/%s.svg" % name] = coin(name)
    for name, text in icons().items():
        files["icons/%s.svg" % name] = text
    files["flags/ru.svg"] = flag(["#FFFFFF", "#0039A6", "#D52B1E"])
    files["flags/de.svg"] = flag(["#000000", "#DD0000", "#FFCE00"])
    files["flags/en.svg"] = flag(union=True)
    files["splash/splash.svg"] = splash()
    files["splash/logo.svg"] = logo()
    files["splash/load_top.svg"] = load_top()
    files["splash/load_daily.svg"] = load_daily()
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


if __name__ == "__main__":
    main()
