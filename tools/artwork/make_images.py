#!/usr/bin/python3
"""Draws the editor's artwork: the pedal background and the film strips of its controls.

Run with Debian's python3 (python3-pil, fonts-dejavu-core):
    /usr/bin/python3 tools/artwork/make_images.py [output folder, default editor/images]

Everything is drawn at SS times the final size and scaled down, which gives smooth edges.
The coordinates below are the editor's control bounds: the controls sit on the captions and
recesses painted here, so a moved control needs its place moved here too.
"""
import math
import os
import random
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
FONT_SERIF = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"

WIDTH, HEIGHT = 370, 476
KNOB_W, KNOB_H, KNOB_FRAMES = 43, 45, 65
KNOB_CX, KNOB_CY, KNOB_R = 21.5, 21.0, 13.5
KNOB_MIN_DEG = -135.0  # pointer angle at the minimum, clockwise from straight up
KNOB_SWEEP_DEG = 270.0

# Control bounds in the editor (x, y, w, h).
FOOTSWITCH = (66, 190, 241, 286)
STEREO = (60, 17, 31, 23)
QUALITY = (270, 17, 47, 23)
LED = (172, 77, 30, 26)
BAR = (120, 20, 136, 18)
KNOBS = {
    "level": (120, 62), "dist": (212, 62),
    "high": (95, 122), "low": (143, 122), "middle": (190, 122), "midfreq": (238, 122),
}
CAPTIONS = {"level": "LEVEL", "dist": "DIST", "high": "HIGH", "low": "LOW",
            "middle": "MIDDLE", "midfreq": "MID FREQ"}
SCALES = {"level": ("0", "10"), "dist": ("0", "10"), "high": ("-15", "+15"),
          "low": ("-15", "+15"), "middle": ("-15", "+15"), "midfreq": ("200", "5K")}

PAINT = (196, 78, 28)        # enamel of the enclosure
PAINT_DARK = (120, 40, 12)
PANEL = (22, 21, 20)         # black printed control field
PRINT_LIGHT = (236, 232, 220)
PRINT_DARK = (24, 20, 18)


def font(path, px):
    return ImageFont.truetype(path, int(round(px * SS)))


def s(v):
    return int(round(v * SS))


def box(x, y, w, h):
    return [s(x), s(y), s(x + w) - 1, s(y + h) - 1]


def canvas(w, h, fill=(0, 0, 0, 0)):
    return Image.new("RGBA", (w * SS, h * SS), fill)


def finish(img):
    w, h = img.size
    return img.resize((w // SS, h // SS), Image.LANCZOS)


def vertical_gradient(w, h, top, bottom):
    grad = Image.new("RGBA", (1, h))
    for y in range(h):
        t = y / max(1, h - 1)
        grad.putpixel((0, y), tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3)) + (255,))
    return grad.resize((w, h))


def radial_shade(w, h, cx, cy, r, inner, outer):
    """A disc lit from the upper left: inner colour at the highlight, outer at the rim."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    hx, hy = cx - 0.35 * r, cy - 0.45 * r
    for y in range(max(0, int(cy - r) - 1), min(h, int(cy + r) + 2)):
        for x in range(max(0, int(cx - r) - 1), min(w, int(cx + r) + 2)):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                t = min(1.0, math.hypot(x - hx, y - hy) / (1.6 * r))
                px[x, y] = tuple(int(inner[i] + (outer[i] - inner[i]) * t) for i in range(3)) + (255,)
    return img


def hammered(img, amount, seed):
    """Fine noise in the paint, so it reads as enamel on cast metal rather than flat colour."""
    rnd = random.Random(seed)
    noise = Image.new("L", (img.size[0] // 6 + 1, img.size[1] // 6 + 1))
    noise.putdata([128 + rnd.randint(-amount, amount) for _ in range(noise.size[0] * noise.size[1])])
    noise = noise.resize(img.size, Image.BICUBIC).filter(ImageFilter.GaussianBlur(3))
    grey = Image.merge("RGBA", (noise, noise, noise, Image.new("L", img.size, 255)))
    mixed = ImageChops.overlay(img, grey)
    mixed.putalpha(img.getchannel("A"))
    return mixed


def text_centred(draw, cx, cy, text, fnt, fill):
    draw.text((s(cx), s(cy)), text, font=fnt, fill=fill, anchor="mm")


def rounded(draw, b, r, **kw):
    draw.rounded_rectangle(b, radius=s(r), **kw)


def screw(img, cx, cy):
    d = ImageDraw.Draw(img)
    d.ellipse(box(cx - 5, cy - 5, 10, 10), fill=(40, 38, 36, 255))
    img.alpha_composite(radial_shade(img.size[0], img.size[1], s(cx), s(cy), s(4.2), (230, 230, 226), (110, 108, 104)))
    d.line([s(cx - 3), s(cy - 1.5), s(cx + 3), s(cy + 1.5)], fill=(50, 48, 46, 255), width=s(1.1))


# ----------------------------------------------------------------------------------------------
# Treadle: the hinged metal pedal over the footswitch, drawn released (background) or pressed.

TREADLE = (72, 196, 229, 274)  # x, y, w, h inside the editor


def draw_treadle(img, ox, oy, pressed):
    """Draws the treadle with its top-left corner at (ox, oy) of img, in editor pixels."""
    x, y, w, h = TREADLE
    x += ox - TREADLE[0]
    y += oy - TREADLE[1]
    d = ImageDraw.Draw(img)
    shade = 0.74 if pressed else 1.0
    top = tuple(int(c * shade) for c in (222, 98, 40))
    bottom = tuple(int(c * shade) for c in PAINT_DARK)

    # Plate: enamel over metal, with a bevel and a shadow where it meets the body.
    plate = Image.new("RGBA", img.size, (0, 0, 0, 0))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(x, y, w, h), radius=s(14), fill=255)
    grad = vertical_gradient(s(w), s(h), top, bottom)
    plate.paste(grad, (s(x), s(y)))
    plate.putalpha(mask)
    plate = hammered(plate, 18, 7)
    img.alpha_composite(plate)
    rounded(d, box(x, y, w, h), 14, outline=(70, 24, 8, 255), width=s(1.5))
    rounded(d, box(x + 2, y + 2, w - 4, h - 4), 12, outline=(255, 170, 120, 90 if not pressed else 50), width=s(1))

    # Name plate.
    rounded(d, box(x + 22, y + 18, w - 44, 62), 6, fill=PANEL + (255,))
    rounded(d, box(x + 24, y + 20, w - 48, 58), 5, outline=(180, 176, 168, 255), width=s(0.8))
    text_centred(d, x + w / 2, y + 42, "Reziz", font(FONT_SERIF, 26), PRINT_LIGHT + (255,))
    text_centred(d, x + w / 2, y + 66, "DISTORTION  VQ-2", font(FONT_BOLD, 9.5), (232, 120, 60, 255))

    # Rubber pad with ridges.
    px0, py0, pw, ph = x + 16, y + 98, w - 32, h - 112
    rounded(d, box(px0, py0, pw, ph), 8, fill=(26, 26, 27, 255))
    for i in range(12):
        ry = py0 + 10 + i * (ph - 20) / 11.5
        d.rounded_rectangle(box(px0 + 10, ry, pw - 20, 6), radius=s(3),
                            fill=(46, 46, 48, 255) if not pressed else (38, 38, 40, 255))
        d.line([s(px0 + 13), s(ry + 1), s(px0 + pw - 13), s(ry + 1)],
               fill=(84, 84, 88, 255) if not pressed else (64, 64, 66, 255), width=s(0.8))
    rounded(d, box(px0, py0, pw, ph), 8, outline=(8, 8, 8, 255), width=s(1.2))


def make_background():
    img = canvas(WIDTH, HEIGHT)
    img.alpha_composite(vertical_gradient(s(WIDTH), s(HEIGHT), (34, 34, 36), (14, 14, 15)))
    d = ImageDraw.Draw(img)

    # Enclosure: cast body in enamel, with a drop shadow on the backdrop.
    ex, ey, ew, eh = 40, 0, 290, 482
    shadow = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(shadow).rounded_rectangle(box(ex + 3, ey + 4, ew, eh), radius=s(20), fill=(0, 0, 0, 200))
    img.alpha_composite(shadow.filter(ImageFilter.GaussianBlur(s(5))))
    body = Image.new("RGBA", img.size, (0, 0, 0, 0))
    body.paste(vertical_gradient(s(ew), s(eh), (214, 92, 36), PAINT_DARK), (s(ex), s(ey)))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box(ex, ey, ew, eh), radius=s(20), fill=255)
    body.putalpha(mask)
    body = hammered(body, 22, 3)
    img.alpha_composite(body)
    d.rounded_rectangle(box(ex, ey, ew, eh), radius=s(20), outline=(60, 20, 6, 255), width=s(1.5))
    d.rounded_rectangle(box(ex + 2, ey + 2, ew - 4, eh - 4), radius=s(18), outline=(255, 176, 120, 110), width=s(1))

    # Black printed control field.
    fx, fy, fw, fh = 50, 2, 270, 183
    rounded(d, box(fx, fy, fw, fh), 10, fill=PANEL + (255,))
    rounded(d, box(fx + 2, fy + 2, fw - 4, fh - 4), 8, outline=(200, 196, 188, 255), width=s(0.8))

    cap = font(FONT_BOLD, 8.5)
    small = font(FONT_BOLD, 6.5)
    light = PRINT_LIGHT + (255,)

    # Top row: stereo toggle, input gain bar, quality toggle.
    sx, sy, sw, sh = STEREO
    text_centred(d, sx + sw / 2, sy - 6, "STEREO", cap, light)
    text_centred(d, sx + 5, sy + sh + 5, "M", small, light)
    text_centred(d, sx + sw - 5, sy + sh + 5, "S", small, light)
    qx, qy, qw, qh = QUALITY
    text_centred(d, qx + qw / 2, qy - 6, "QUALITY", cap, light)
    text_centred(d, qx + 8, qy + qh + 5, "X2", small, light)
    text_centred(d, qx + qw - 8, qy + qh + 5, "X4", small, light)
    bx, by, bw, bh = BAR
    text_centred(d, bx + bw / 2, by - 6.5, "INPUT GAIN", cap, light)
    rounded(d, box(bx - 1, by - 1, bw + 2, bh + 2), 3, fill=(120, 116, 110, 255))
    rounded(d, box(bx, by, bw, bh), 2, fill=(8, 8, 8, 255))
    d.line([s(bx + 1), s(by + 1), s(bx + bw - 2), s(by + 1)], fill=(0, 0, 0, 255), width=s(1.5))

    # Knobs: caption above, ticks and end-of-scale numbers around each one.
    for name, (kx, ky) in KNOBS.items():
        text_centred(d, kx + KNOB_W / 2, ky - 6.5, CAPTIONS[name], cap, light)
        cx, cy = kx + KNOB_CX, ky + KNOB_CY
        for i in range(11):
            a = math.radians(KNOB_MIN_DEG + KNOB_SWEEP_DEG * i / 10)
            r0, r1 = KNOB_R + 2.2, KNOB_R + (5.0 if i in (0, 5, 10) else 3.6)
            d.line([s(cx + r0 * math.sin(a)), s(cy - r0 * math.cos(a)),
                    s(cx + r1 * math.sin(a)), s(cy - r1 * math.cos(a))], fill=light, width=s(0.9))
        lo, hi = SCALES[name]
        text_centred(d, kx + 6.5, ky + 40.5, lo, small, light)
        text_centred(d, kx + KNOB_W - 6.5, ky + 40.5, hi, small, light)

    # The check LED sits in a chrome bezel painted on the panel; its caption is beside it.
    lx, ly, lw, lh = LED
    text_centred(d, lx + lw / 2, ly - 6.5, "CHECK", cap, light)

    # Between the knobs and the treadle: the jack labels of the body's sides.
    text_centred(d, 56, 196, "OUT", small, (40, 14, 4, 255))
    text_centred(d, 314, 196, "IN", small, (40, 14, 4, 255))

    # Hinge barrel the treadle swings on, then the treadle at rest.
    tx, ty, tw, th = TREADLE
    rounded(d, box(tx + 8, ty - 6, tw - 16, 9), 4, fill=(38, 36, 34, 255))
    draw_treadle(img, tx, ty, pressed=False)

    for cx, cy in ((58, 440), (312, 440)):
        screw(img, cx, cy)
    return finish(img)


# ----------------------------------------------------------------------------------------------
# Film strips.

def knob_frame(angle_deg, cap_colour, pointer_colour):
    img = canvas(KNOB_W, KNOB_H)
    d = ImageDraw.Draw(img)
    cx, cy, r = s(KNOB_CX), s(KNOB_CY), s(KNOB_R)
    # Shadow on the panel, then the knurled black skirt.
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(sh).ellipse([cx - r + s(1), cy - r + s(2), cx + r + s(1), cy + r + s(2)], fill=(0, 0, 0, 170))
    img.alpha_composite(sh.filter(ImageFilter.GaussianBlur(s(1.5))))
    img.alpha_composite(radial_shade(img.size[0], img.size[1], cx, cy, r, (88, 88, 90), (14, 14, 15)))
    a0 = math.radians(angle_deg)
    for i in range(40):  # knurls turn with the knob
        a = a0 + 2 * math.pi * i / 40
        d.line([cx + (r - s(2.2)) * math.sin(a), cy - (r - s(2.2)) * math.cos(a),
                cx + (r - s(0.3)) * math.sin(a), cy - (r - s(0.3)) * math.cos(a)],
               fill=(6, 6, 6, 255), width=s(0.6))
    # Cap.
    rc = r * 0.66
    d.ellipse([cx - rc - s(0.8), cy - rc - s(0.8), cx + rc + s(0.8), cy + rc + s(0.8)], fill=(10, 10, 10, 255))
    hi = tuple(min(255, int(c * 1.0 + 70)) for c in cap_colour)
    img.alpha_composite(radial_shade(img.size[0], img.size[1], cx, cy, rc, hi, cap_colour))
    # Pointer: a white line from the cap's centre out across the skirt.
    p0, p1 = r * 0.18, r - s(0.6)
    d.line([cx + p0 * math.sin(a0), cy - p0 * math.cos(a0), cx + p1 * math.sin(a0), cy - p1 * math.cos(a0)],
           fill=pointer_colour + (255,), width=s(2.2))
    e = s(1.1)
    ex, ey = cx + p1 * math.sin(a0), cy - p1 * math.cos(a0)
    d.ellipse([ex - e, ey - e, ex + e, ey + e], fill=pointer_colour + (255,))
    return finish(img)


def make_knob(cap_colour, pointer_colour=(248, 248, 244)):
    strip = Image.new("RGBA", (KNOB_W, KNOB_H * KNOB_FRAMES), (0, 0, 0, 0))
    for k in range(KNOB_FRAMES):
        angle = KNOB_MIN_DEG + KNOB_SWEEP_DEG * k / (KNOB_FRAMES - 1)
        strip.paste(knob_frame(angle, cap_colour, pointer_colour), (0, k * KNOB_H))
    return strip


def slide_switch(w, h, on):
    """A small slide switch: a dark slot with a chrome slider at the left (off) or right (on)."""
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    rounded(d, box(1, 3, w - 2, h - 6), 4, fill=(120, 118, 112, 255))
    rounded(d, box(2, 4, w - 4, h - 8), 3, fill=(6, 6, 6, 255))
    kw = (w - 6) * 0.5
    kx = 3 + (w - 6 - kw if on else 0)
    rounded(d, box(kx, 1, kw, h - 2), 3, fill=(30, 30, 30, 255))
    grad = vertical_gradient(s(kw - 1), s(h - 3), (236, 236, 232), (120, 120, 116))
    m = Image.new("L", grad.size, 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, grad.size[0] - 1, grad.size[1] - 1], radius=s(2.5), fill=255)
    img.paste(grad, (s(kx + 0.5), s(1.5)), m)
    for i in range(3):
        gx = kx + kw / 2 + (i - 1) * 3
        d.line([s(gx), s(5), s(gx), s(h - 5)], fill=(90, 90, 88, 255), width=s(0.8))
    return finish(img)


def make_two_frame(frame_fn, w, h):
    strip = Image.new("RGBA", (w, 2 * h), (0, 0, 0, 0))
    strip.paste(frame_fn(w, h, False), (0, 0))
    strip.paste(frame_fn(w, h, True), (0, h))
    return strip


def led_frame(w, h, lit):
    img = canvas(w, h)
    d = ImageDraw.Draw(img)
    cx, cy = s(w / 2), s(h / 2)
    if lit:  # glow on the panel around the lamp
        glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(glow).ellipse([cx - s(12), cy - s(11), cx + s(12), cy + s(11)], fill=(255, 40, 20, 150))
        img.alpha_composite(glow.filter(ImageFilter.GaussianBlur(s(2.5))))
    img.alpha_composite(radial_shade(img.size[0], img.size[1], cx, cy, s(8), (245, 245, 240), (96, 96, 92)))
    d.ellipse([cx - s(5.6), cy - s(5.6), cx + s(5.6), cy + s(5.6)], fill=(20, 8, 6, 255))
    inner, outer = ((255, 210, 190), (230, 20, 10)) if lit else ((150, 60, 52), (60, 8, 6))
    img.alpha_composite(radial_shade(img.size[0], img.size[1], cx, cy, s(5), inner, outer))
    d.ellipse([cx - s(3.2), cy - s(3.6), cx - s(1.0), cy - s(1.8)], fill=(255, 255, 255, 200 if lit else 110))
    return finish(img)


def make_footswitch():
    x, y, w, h = FOOTSWITCH
    strip = Image.new("RGBA", (w, 2 * h), (0, 0, 0, 0))  # frame 0 stays fully transparent
    pressed = canvas(w, h)
    tx, ty, tw, th = TREADLE
    ox, oy = tx - x, ty - y
    d = ImageDraw.Draw(pressed)
    # The treadle drops a few pixels: the hinge gap behind it shows dark.
    rounded(d, box(ox, oy, tw, 12), 6, fill=(12, 10, 9, 255))
    draw_treadle(pressed, ox, oy + 3, pressed=True)
    strip.paste(finish(pressed), (0, h))
    return strip


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "editor", "images")
    os.makedirs(out, exist_ok=True)
    images = {
        "bg_rur.png": make_background(),
        "knob_level.png": make_knob((160, 160, 158)),
        "knob_dist.png": make_knob((190, 60, 40)),
        "knob_high.png": make_knob((70, 70, 72)),
        "knob_low.png": make_knob((70, 70, 72)),
        "knob_middle.png": make_knob((70, 70, 72)),
        "knob_midfreq.png": make_knob((150, 110, 40)),
        "toggle_stereo.png": make_two_frame(slide_switch, 31, 23),
        "toggle_quality.png": make_two_frame(slide_switch, 47, 23),
        "sw_led.png": make_two_frame(led_frame, 30, 26),
        "sw_pedal_2.png": make_footswitch(),
    }
    for name, img in images.items():
        img.convert("RGBA").save(os.path.join(out, name), optimize=True)


if __name__ == "__main__":
    main()
