#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Tarvola developers
# SPDX-License-Identifier: MIT
"""Writes the 32 card faces and the back as SVG files of 100 x 150 units.

Everything is drawn with paths (no text, no fonts), and only with what Qt's SVG
renderer understands: paths, basic shapes, groups, transforms, <use> and gradients.
Qt 6.4 has no clipPath, so every part is drawn so that it stays inside its frame.

Usage: cards.py [OUTPUT_DIR]   (default: assets/cards next to this script's repo)
"""

import math
import os
import sys

W, H = 100, 150
RED = "#D01010"
BLACK = "#111111"
GOLD = "#E3AE2B"
GOLD_DARK = "#8A6410"
BLUE = "#2A4D9C"
SKIN = "#F6D5B1"
SKIN_LINE = "#8C5A33"

SUITS = ("spades", "clubs", "diamonds", "hearts")
RANKS = ("7", "8", "9", "10", "J", "Q", "K", "A")

# Suit pips, drawn in a box from -50 to 50 on both axes and scaled where they are used.
PIPS = {
    "hearts": "M0,42C-9,29-48,8-48,-17C-48,-35-35,-44-23,-44C-12,-44-4,-37 0,-27"
              "C4,-37 12,-44 23,-44C35,-44 48,-35 48,-17C48,8 9,29 0,42Z",
    "diamonds": "M0,-49C9,-30 21,-14 37,0C21,14 9,30 0,49C-9,30-21,14-37,0"
                "C-21,-14-9,-30 0,-49Z",
    "spades": "M0,-47C-9,-33-46,-14-46,10C-46,27-33,35-21,35C-13,35-6,31-3,25"
              "C-4,35-9,42-17,47H17C9,42 4,35 3,25C6,31 13,35 21,35C33,35 46,27 46,10"
              "C46,-14 9,-33 0,-47Z",
    "clubs": "M0,-47C-12,-47-21,-38-21,-26C-21,-19-18,-14-14,-10C-17,-12-21,-13-25,-13"
             "C-37,-13-46,-4-46,9C-46,21-37,30-25,30C-15,30-8,25-4,18C-5,30-10,40-18,47"
             "H18C10,40 5,30 4,18C8,25 15,30 25,30C37,30 46,21 46,9C46,-4 37,-13 25,-13"
             "C21,-13 17,-12 14,-10C18,-14 21,-19 21,-26C21,-38 12,-47 0,-47Z",
}

# Rank glyphs as stroke centre lines in a box 14 units tall; (advance width, path).
GLYPHS = {
    "7": (9.0, "M0,0.4H9C6.6,4 4.6,8.6 3.9,14"),
    "8": (9.0, "M4.5,0A3.7,3.5 0 1 0 4.5,7A3.7,3.5 0 1 0 4.5,0Z"
               "M4.5,7A4.5,3.5 0 1 0 4.5,14A4.5,3.5 0 1 0 4.5,7Z"),
    "9": (9.0, "M4.5,0A4.5,4.6 0 1 0 4.5,9.2A4.5,4.6 0 1 0 4.5,0Z"
               "M9,4.6C9,10.6 6.9,14 3.9,14C2.2,14 1,13.3 0.4,12"),
    "10": (12.0, "M0.3,2.5L3,0.2V14M8.6,0A3.3,7 0 1 0 8.6,14A3.3,7 0 1 0 8.6,0Z"),
    "J": (9.4, "M4.9,6.8H0.7V0.2H4.8C7.2,0.2 8.4,1.6 8.4,3.5C8.4,5.4 7.2,6.8 4.8,6.8"
               "H5.2C8,6.8 9.4,8.3 9.4,10.4C9.4,12.5 8,14 5.2,14H0.7V6.8"),
    "Q": (10.4, "M0,16V13.8H10.4V16M1.3,13.8C2.7,10.2 3.1,5.2 3.1,0.4H8.6V13.8"),
    "K": (9.4, "M0.7,0.2V14M9,0.4L1.6,7.5M3.9,5.4L9.4,14"),
    "A": (10.0, "M0,0.4H10M5,0.4V14"),
}

# Pip centres of the number cards; pips below the middle are turned upside down.
COL_L, COL_M, COL_R = 29, 50, 71
ROW4 = (33, 61, 89, 117)
ROW3 = (33, 75, 117)
LAYOUTS = {
    "7": [(c, r) for c in (COL_L, COL_R) for r in ROW3] + [(COL_M, 54)],
    "8": [(c, r) for c in (COL_L, COL_R) for r in ROW3] + [(COL_M, 54), (COL_M, 96)],
    "9": [(c, r) for c in (COL_L, COL_R) for r in ROW4] + [(COL_M, 75)],
    "10": [(c, r) for c in (COL_L, COL_R) for r in ROW4] + [(COL_M, 47), (COL_M, 103)],
}


def fmt(v):
    """Short number text: at most two decimals, no trailing zeros."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def suit_colour(suit):
    return RED if suit in ("diamonds", "hearts") else BLACK


def header(extra_defs=""):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"'
            ' version="1.2" baseProfile="tiny" width="100" height="150" viewBox="0 0 100 150">\n'
            + ("<defs>\n" + extra_defs + "</defs>\n" if extra_defs else ""))


def card_base():
    return ('<rect x="0.5" y="0.5" width="99" height="149" rx="7" ry="7" fill="#FFFFFF"'
            ' stroke="#9A9A9A" stroke-width="0.8"/>\n')


def use(ref, x, y, scale=1.0, rotate=0):
    t = "translate(%s,%s)" % (fmt(x), fmt(y))
    if rotate:
        t += " rotate(%d)" % rotate
    if scale != 1.0:
        t += " scale(%s)" % fmt(scale)
    return '<use xlink:href="#%s" transform="%s"/>\n' % (ref, t)


def index_group(rank, suit):
    """Corner index: the rank glyph above a small pip, for the top left corner."""
    colour = suit_colour(suit)
    width, path = GLYPHS[rank]
    cx, top, k = 9.5, 6.0, 1.15
    g = '<g id="idx">\n'
    g += ('<path transform="translate(%s,%s) scale(%s)" d="%s" fill="none" stroke="%s"'
          ' stroke-width="2.1" stroke-linecap="round" stroke-linejoin="round"/>\n'
          % (fmt(cx - width * k / 2), fmt(top), fmt(k), path, colour))
    g += use("pip", cx, 31, 0.11)
    g += "</g>\n"
    return g


def pip_def(suit, fill=None):
    return '<path id="pip" d="%s" fill="%s"/>\n' % (PIPS[suit], fill or suit_colour(suit))


def corners():
    return '<use xlink:href="#idx"/>\n<use xlink:href="#idx" transform="rotate(180 50 75)"/>\n'


def number_card(rank, suit):
    defs = pip_def(suit) + index_group(rank, suit)
    body = card_base() + corners()
    for x, y in LAYOUTS[rank]:
        body += use("pip", x, y, 0.2, 180 if y > 75 else 0)
    return header(defs) + body + "</svg>\n"


def ace_card(suit):
    colour = suit_colour(suit)
    light, dark = ("#F04A3A", "#A60A0A") if colour == RED else ("#4A4A52", "#050505")
    defs = pip_def(suit) + index_group("A", suit)
    defs += ('<linearGradient id="shade" x1="0" y1="0" x2="0.35" y2="1">'
             '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
             '</linearGradient>\n' % (light, dark))
    body = card_base() + corners()
    # A thin medallion behind the big pip: two rings and four small gold lozenges.
    body += ('<circle cx="50" cy="75" r="34" fill="none" stroke="%s" stroke-opacity="0.35"'
             ' stroke-width="0.7"/>\n' % colour)
    body += ('<circle cx="50" cy="75" r="31.5" fill="none" stroke="%s" stroke-width="0.9"/>\n'
             % GOLD)
    for ang in range(0, 360, 90):
        a = math.radians(ang)
        x, y = 50 + 34 * math.cos(a), 75 + 34 * math.sin(a)
        body += ('<path d="M%s,%sl2.2,2.2-2.2,2.2-2.2-2.2Z" fill="%s" stroke="%s"'
                 ' stroke-width="0.4"/>\n' % (fmt(x), fmt(y - 2.2), GOLD, GOLD_DARK))
    for ang in range(45, 360, 90):
        a = math.radians(ang)
        body += ('<circle cx="%s" cy="%s" r="1" fill="%s"/>\n'
                 % (fmt(50 + 34 * math.cos(a)), fmt(75 + 34 * math.sin(a)), colour))
    body += ('<path d="%s" transform="translate(50,75) scale(0.46)" fill="url(#shade)"/>\n'
             % PIPS[suit])
    return header(defs) + body + "</svg>\n"


def court_palette(suit):
    """Robe colour, panel colour, and the colour of details, by suit colour."""
    if suit_colour(suit) == RED:
        return {"robe": "#C41E1E", "panel": BLUE, "line": "#5A0C0C"}
    return {"robe": "#23262C", "panel": BLUE, "line": "#000000"}


def court_half(rank, suit):
    """The upper half of the court picture, drawn above the line y = 75."""
    p = court_palette(suit)
    robe, panel, line = p["robe"], p["panel"], p["line"]
    s = []
    a = s.append
    sw = 'stroke="%s" stroke-width="0.6" stroke-linejoin="round"' % line

    # Robe over the shoulders, a centre panel and gold trim.
    a('<path d="M24,75V67C24,59.5 32,54.8 40,53.8H60C68,54.8 76,59.5 76,67V75Z" fill="%s" %s/>'
      % (robe, sw))
    a('<path d="M43.5,53.5H56.5L59,75H41Z" fill="%s" %s/>' % (panel, sw))
    a('<path d="M41,75L43.5,53.5M59,75L56.5,53.5" stroke="%s" stroke-width="1.6" fill="none"/>'
      % GOLD)
    a('<path d="M25.5,66C26.5,60.5 32,56.5 39,55.4" stroke="%s" stroke-width="1.6" fill="none"/>'
      % GOLD)
    a('<path d="M74.5,66C73.5,60.5 68,56.5 61,55.4" stroke="%s" stroke-width="1.6" fill="none"/>'
      % GOLD)
    for y in (59, 64, 69, 74):
        a('<circle cx="50" cy="%d" r="1.1" fill="%s"/>' % (y, GOLD))
    # Sleeve pattern: small lozenges in gold.
    # Sleeve pattern, one per rank: lozenges (king), rings (queen), stripes (jack).
    for x, y in ((31, 64), (35, 70), (29, 71.5), (69, 64), (65, 70), (71, 71.5)):
        if rank == "K":
            a('<path d="M%s,%sl1.6,1.6-1.6,1.6-1.6-1.6Z" fill="%s"/>' % (fmt(x), fmt(y - 1.6), GOLD))
        elif rank == "Q":
            a('<circle cx="%s" cy="%s" r="1.3" fill="none" stroke="%s" stroke-width="0.7"/>'
              % (fmt(x), fmt(y), GOLD))
        else:
            a('<path d="M%s,%sl3,-3" stroke="%s" stroke-width="1" stroke-linecap="round"/>'
              % (fmt(x - 1.5), fmt(y + 1.5), GOLD))
    # Item held on the right: sceptre (king), flower (queen), halberd (jack).
    if rank == "K":
        a('<path d="M68,74V31" stroke="%s" stroke-width="2.2" fill="none"/>' % GOLD_DARK)
        a('<path d="M68,74V31" stroke="%s" stroke-width="1.2" fill="none"/>' % GOLD)
        a('<circle cx="68" cy="28" r="3.2" fill="%s" %s/>' % (GOLD, sw))
        a('<path d="M68,21.5V25M66.3,23.2H69.7" stroke="%s" stroke-width="1" fill="none"/>'
          % GOLD_DARK)
    elif rank == "Q":
        a('<path d="M67,74C66,60 70,46 68,36" stroke="#2E7D32" stroke-width="1.2" fill="none"/>')
        a('<path d="M67.6,52C71,49 74,50 75,52C72,54 70,54 67.6,52Z" fill="#43A047"/>')
        for ang in range(0, 360, 72):
            r = math.radians(ang - 90)
            a('<circle cx="%s" cy="%s" r="2.4" fill="%s" %s/>'
              % (fmt(68 + 2.8 * math.cos(r)), fmt(33 + 2.8 * math.sin(r)), "#C41E1E", sw))
        a('<circle cx="68" cy="33" r="1.6" fill="%s"/>' % GOLD)
    else:
        a('<path d="M69,74V24" stroke="#6D4C2F" stroke-width="1.4" fill="none"/>')
        a('<path d="M69,22L71,27H67Z" fill="#B0BEC5" %s/>' % sw)
        a('<path d="M69,27.5C74,27 76,31 75.5,35C73,33 71,33 69,33.5Z" fill="#CFD8DC" %s/>' % sw)
        a('<path d="M69,28.5C65,29 64,31.5 64.5,33.5C66,32.5 67.5,32.5 69,32.5Z"'
          ' fill="#CFD8DC" %s/>' % sw)

    # Hand on the item.
    hand_x = 68 if rank != "J" else 69
    a('<ellipse cx="%d" cy="60" rx="2.6" ry="2.2" fill="%s" %s/>' % (hand_x, SKIN, sw))

    # Hair behind the head for the queen.
    if rank == "Q":
        a('<path d="M40.5,45C39,37 42,30.5 50,30.5C58,30.5 61,37 59.5,45C60.5,50 62,53 63,55'
          'H37C38,53 39.5,50 40.5,45Z" fill="#B5651D" %s/>' % sw)
    # Neck, collar, head.
    a('<rect x="46.5" y="48" width="7" height="6" fill="%s"/>' % SKIN)
    if rank == "Q":
        a('<path d="M38,54C42,51 58,51 62,54C58,58 42,58 38,54Z" fill="#FFFFFF" %s/>' % sw)
        a('<path d="M43,55.2C46,57.4 54,57.4 57,55.2" stroke="%s" stroke-width="1.2"'
          ' fill="none"/>' % GOLD)
        a('<circle cx="50" cy="57.4" r="1.3" fill="%s" %s/>' % (RED, sw))
    else:
        a('<ellipse cx="50" cy="54" rx="12" ry="3.3" fill="%s" %s/>' % (GOLD, sw))
        a('<path d="M40,54H60" stroke="%s" stroke-width="0.5" stroke-dasharray="1.2,1"/>'
          % GOLD_DARK)
    a('<ellipse cx="50" cy="41.5" rx="7.6" ry="9.2" fill="%s" stroke="%s"'
      ' stroke-width="0.6"/>' % (SKIN, SKIN_LINE))
    # Face: brows, eyes, nose, mouth.
    a('<path d="M45.2,38.3C46.2,37.5 47.6,37.5 48.4,38.2M51.6,38.2C52.4,37.5 53.8,37.5 54.8,38.3"'
      ' stroke="%s" stroke-width="0.6" fill="none" stroke-linecap="round"/>' % SKIN_LINE)
    a('<circle cx="46.9" cy="40.3" r="0.85" fill="#1B1B1B"/>')
    a('<circle cx="53.1" cy="40.3" r="0.85" fill="#1B1B1B"/>')
    a('<path d="M50,40.8C49.4,42.6 49.2,43.6 50.4,43.9" stroke="%s" stroke-width="0.5"'
      ' fill="none" stroke-linecap="round"/>' % SKIN_LINE)
    if rank == "K":
        # Beard and moustache.
        a('<path d="M42.6,43C42.8,50.5 46.5,53.8 50,54.2C53.5,53.8 57.2,50.5 57.4,43'
          'C55.5,46.5 53,46.8 50,46.6C47,46.8 44.5,46.5 42.6,43Z" fill="#ECEFF1"'
          ' stroke="#78909C" stroke-width="0.5"/>')
        a('<path d="M46.4,46.2C48,45 49.3,45.2 50,45.8C50.7,45.2 52,45 53.6,46.2"'
          ' stroke="#78909C" stroke-width="0.9" fill="none" stroke-linecap="round"/>')
    else:
        a('<path d="M47.6,46.3C48.8,47.4 51.2,47.4 52.4,46.3" stroke="%s" stroke-width="0.8"'
          ' fill="none" stroke-linecap="round"/>' % ("#C62828" if rank == "Q" else SKIN_LINE))
    # Headwear.
    if rank == "K":
        a('<path d="M41.5,34V24.5L45,28.5L47.6,22.5L50,27.5L52.4,22.5L55,28.5L58.5,24.5V34Z"'
          ' fill="%s" stroke="%s" stroke-width="0.6" stroke-linejoin="round"/>'
          % (GOLD, GOLD_DARK))
        a('<rect x="41.5" y="31" width="17" height="3" fill="%s" stroke="%s"'
          ' stroke-width="0.5"/>' % (GOLD, GOLD_DARK))
        a('<circle cx="50" cy="32.5" r="1.1" fill="%s"/>' % RED)
        a('<circle cx="45.2" cy="32.5" r="0.8" fill="%s"/>' % BLUE)
        a('<circle cx="54.8" cy="32.5" r="0.8" fill="%s"/>' % BLUE)
        for x in (41.5, 47.6, 52.4, 58.5):
            y = 24.5 if x in (41.5, 58.5) else 22.5
            a('<circle cx="%s" cy="%s" r="0.9" fill="%s" stroke="%s" stroke-width="0.4"/>'
              % (fmt(x), fmt(y), GOLD, GOLD_DARK))
    elif rank == "Q":
        a('<path d="M43,34.2C43.5,31 45,29.5 46,28.5L47.8,31L50,26.5L52.2,31L54,28.5'
          'C55,29.5 56.5,31 57,34.2C54,33 46,33 43,34.2Z" fill="%s" stroke="%s"'
          ' stroke-width="0.5" stroke-linejoin="round"/>' % (GOLD, GOLD_DARK))
        a('<circle cx="50" cy="31.6" r="1" fill="%s"/>' % BLUE)
        a('<path d="M42.6,36C44,33.5 47,33.2 50,33.4C53,33.2 56,33.5 57.4,36"'
          ' stroke="#B5651D" stroke-width="1.6" fill="none" stroke-linecap="round"/>')
    else:
        # Hair at the sides and a beret with a feather.
        a('<path d="M42.6,39C42,44 43,46 43.8,47.5M57.4,39C58,44 57,46 56.2,47.5"'
          ' stroke="#6D4C2F" stroke-width="1.8" fill="none" stroke-linecap="round"/>')
        a('<path d="M40.5,35.2C40.5,29 46,26.5 51,26.5C57,26.5 61,29.5 60.5,34.6'
          'C54,32.6 46,32.8 40.5,35.2Z" fill="%s" stroke="%s" stroke-width="0.6"/>'
          % (panel, line))
        a('<path d="M41,34.6C47,32.7 54,32.5 60.2,34.2" stroke="%s" stroke-width="1.2"'
          ' fill="none"/>' % GOLD)
        a('<path d="M56.5,30C58.8,25 61.8,22.2 65,21.4C63.6,24.8 61,28.5 57.8,31Z"'
          ' fill="%s" stroke="%s" stroke-width="0.5"/>' % (robe if robe != "#23262C" else "#C41E1E",
                                                            line))
        a('<path d="M57.2,30.6C59.8,26.5 62,24 64.4,22" stroke="%s" stroke-width="0.4"'
          ' fill="none"/>' % GOLD)
    return "\n".join(s) + "\n"


def court_card(rank, suit):
    colour = suit_colour(suit)
    defs = pip_def(suit) + index_group(rank, suit)
    defs += '<g id="half" transform="translate(50,75) scale(1.1) translate(-50,-75)">\n' + court_half(rank, suit) + "</g>\n"
    body = card_base() + corners()
    # Frame: a light field with a suit-coloured outline and a gold inner line.
    body += ('<rect x="18" y="13" width="64" height="124" rx="2" fill="#FFF9EC" stroke="%s"'
             ' stroke-width="1"/>\n' % colour)
    body += '<use xlink:href="#half"/>\n'
    body += '<use xlink:href="#half" transform="rotate(180 50 75)"/>\n'
    body += ('<path d="M18.5,75H81.5" stroke="%s" stroke-width="0.8"/>\n' % GOLD_DARK)
    body += ('<rect x="20" y="15" width="60" height="120" rx="1.2" fill="none" stroke="%s"'
             ' stroke-width="0.7"/>\n' % GOLD)
    # The big suit pip in the free upper left of each half.
    body += use("pip", 30, 26, 0.14)
    body += use("pip", 70, 124, 0.14, 180)
    return header(defs) + body + "</svg>\n"


def clip_line(px, py, dx, dy, x0, y0, x1, y1):
    """Segment of the line through (px, py) with direction (dx, dy) inside the box."""
    t0, t1 = -1e9, 1e9
    for p, d, lo, hi in ((px, dx, x0, x1), (py, dy, y0, y1)):
        if abs(d) < 1e-12:
            if p < lo or p > hi:
                return None
            continue
        a, b = (lo - p) / d, (hi - p) / d
        t0, t1 = max(t0, min(a, b)), min(t1, max(a, b))
    if t1 - t0 < 1e-6:
        return None
    return (px + t0 * dx, py + t0 * dy, px + t1 * dx, py + t1 * dy)


def back_card():
    field = "#1C2C66"
    lattice = "#3E5BAE"
    x0, y0, x1, y1 = 8, 8, 92, 142
    cx, cy = 50, 75
    cw, chh = 10.5, 14.0
    lines = []
    for sign in (1, -1):
        for k in range(-20, 21):
            seg = clip_line(cx + k * cw, cy, cw / 2, sign * chh / 2, x0, y0, x1, y1)
            if seg:
                lines.append("M%s,%sL%s,%s" % tuple(fmt(v) for v in seg))
    dots = []
    for i in range(-10, 11):
        for j in range(-12, 13):
            if (i + j) % 2:
                continue
            x, y = cx + i * cw / 2, cy + j * chh / 2
            if x0 + 2 < x < x1 - 2 and y0 + 2 < y < y1 - 2:
                dots.append("M%s,%sl1.3,1.3-1.3,1.3-1.3-1.3z" % (fmt(x), fmt(y - 1.3)))
    body = card_base()
    body += ('<rect x="5" y="5" width="90" height="140" rx="4.5" fill="%s"/>\n' % field)
    body += ('<path d="%s" stroke="%s" stroke-width="0.7" fill="none"/>\n'
             % ("".join(lines), lattice))
    body += '<path d="%s" fill="#7F97D6"/>\n' % "".join(dots)
    body += ('<rect x="7.5" y="7.5" width="85" height="135" rx="3" fill="none" stroke="#C9D3F0"'
             ' stroke-width="0.8"/>\n')
    body += ('<rect x="9.5" y="9.5" width="81" height="131" rx="2" fill="none" stroke="%s"'
             ' stroke-width="0.5"/>\n' % GOLD)
    # Centre medallion with the four suits.
    body += ('<ellipse cx="50" cy="75" rx="23" ry="31" fill="%s" stroke="%s"'
             ' stroke-width="1.4"/>\n' % (field, GOLD))
    body += ('<ellipse cx="50" cy="75" rx="19.5" ry="27.5" fill="none" stroke="#C9D3F0"'
             ' stroke-width="0.5"/>\n')
    for suit, (x, y) in zip(("spades", "hearts", "clubs", "diamonds"),
                            ((50, 59), (62, 75), (50, 91), (38, 75))):
        body += ('<path d="%s" transform="translate(%d,%d) scale(0.15)" fill="%s"/>\n'
                 % (PIPS[suit], x, y, "#E8ECF8" if suit in ("spades", "clubs") else GOLD))
    body += ('<path d="M50,70.5l4.5,4.5-4.5,4.5-4.5-4.5z" fill="none" stroke="%s"'
             ' stroke-width="0.8"/>\n' % GOLD)
    return header() + body + "</svg>\n"


def face(suit, rank):
    if rank in LAYOUTS:
        return number_card(rank, suit)
    if rank == "A":
        return ace_card(suit)
    return court_card(rank, suit)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "cards")
    os.makedirs(out, exist_ok=True)
    for suit in SUITS:
        for rank in RANKS:
            with open(os.path.join(out, "%s_%s.svg" % (suit, rank)), "w", encoding="utf-8") as f:
                f.write(face(suit, rank))
    with open(os.path.join(out, "unknown.svg"), "w", encoding="utf-8") as f:
        f.write(back_card())


if __name__ == "__main__":
    main()
