#!/usr/bin/env python3
"""The level figures, drawn by hand on the 0.1 grid. Run to check them, find the one-stroke order
of each and print the rows of src/core/level_table.cpp:

    python3 tools/levels/figures.py > /tmp/rows.txt

A figure lists its dots, the edges it must have and optional edges; the search adds optional
edges (mirror pairs together) until the level has its edge count and a one-stroke solution."""

import math
import sys

from levelkit import Fig, polygon, search, problems, euler, dots_text, dist, edge_clear

# The first levels, level 40, 45, 47 and 92 are the game's classic rows, kept exactly.
GIVEN = {
    1: ("(0, 2), (-2, -2), (2, -2)", "0001 0102 0200"),
    2: ("(2, 2), (-2, 2), (0, -2)", "0001 0102 0200"),
    3: ("(2, 2), (-2, 2), (-2, -2), (2, -2)", "0001 0102 0203 0300"),
    4: ("(2, 2), (-2, 2), (-2, -2), (2, -2)", "0001 0102 0200 0003 0302"),
    5: ("(2, 2), (-2, 2), (-2, -2), (2, -2)", "0102 0203 0301 0100 0003"),
    6: ("(2, 2), (0, 2), (-2, 2), (-2, -2), (2, -2)", "0301 0104 0403 0302 0201 0100 0004"),
    7: ("(2, 2), (-2, 2), (-2, -2), (0, -2), (2, -2)", "0003 0301 0100 0004 0403 0302 0201"),
    8: ("(0, 2), (0, 0), (-2, -2), (2, -2)", "0201 0103 0302 0200 0003"),
    9: ("(1.5, 2), (-1.5, 2), (-2.5, 0.8), (2.5, 0.8), (0, -2.5)", "0300 0001 0102 0204 0403 0302"),
    10: ("(2, 2), (-2, 2), (0, 0), (-2, -2), (2, -2)", "0200 0004 0403 0301 0102 0204"),
    11: ("(2, 2), (-2, 2), (0, 0), (-2, -2), (2, -2)", "0403 0301 0102 0204 0400 0002 0203"),
    12: ("(2, 2), (-2, 2), (-2.5, -1), (2.5, -1), (0, -3)", "0001 0104 0403 0302 0204 0400"),
    40: ("(2.5, 2.5), (0, 2.5), (-2.5, 2.5), (-2.5, 0), (-2.5, -2.5), (0, -2.5), (2.5, -2.5), "
         "(2.5, 0), (1.5, 1), (1.5, -1), (0.5, 0), (-1.5, 1), (-1.5, -1), (-0.5, 0), (1, 1.5), "
         "(-1, 1.5), (0, 0.5), (1, -1.5), (-1, -1.5), (0, -0.5)",
         "0001 0102 0203 0304 0405 0506 0607 0709 0910 1019 1917 1705 0518 1819 1913 1312 "
         "1203 0311 1113 1316 1615 1501 0114 1416 1610 1008 0807 0700"),
    45: ("(1.8, 2.5), (1, 1.9), (1.4, 1.1), (2.2, 1.1), (2.5, 1.9), (-1.7, 1.9), (-2.5, 1.3), "
         "(-2.1, 0.5), (-1.3, 0.5), (-1, 1.3), (-1.7, -1.9), (-2.5, -2.5), (-2.1, -3.3), "
         "(-1.3, -3.3), (-1, -2.5), (1.7, -0.9), (0.9, -1.5), (1.3, -2.3), (2.1, -2.3), "
         "(2.5, -1.5), (0.2, 0.6), (-0.6, -0.3), (-0.2, -1.3), (0.7, -0.3)",
         "0203 0304 0400 0001 0102 0220 2008 0809 0905 0506 0607 0708 0821 2110 1011 1112 "
         "1213 1314 1410 1022 2216 1617 1718 1819 1915 1516 1623 2320 2021 2122 2223 2302"),
    47: ("(0, 2.3), (-1.8, 1.8), (-2.3, 0.5), (-1.7, -1.2), (0, -2.5), (1.5, -1.6), (2.3, 0), "
         "(2.3, 1.4), (1.4, 2.2), (-1.4, 0.75), (-1.3, -0.3), (-0.4, 0), (-0.5, 1.1), "
         "(0.5, 1.1), (1.6, 0.7), (1.3, -0.3), (0.4, 0)",
         "0001 0102 0203 0304 0405 0506 0607 0708 0800 0012 1209 0910 1011 1104 0416 1615 "
         "1514 1413 1316 1612 1211 1113 1300"),
    92: ("(0, 2), (1, 2), (-1, 2), (-2, 0), (-1, -1), (0, 0), (1, -1), (2, 0), (-2, -2), "
         "(-1, -2.5), (0, -2), (1, -2.5), (2, -2), (0, -3)",
         "1011 1113 1309 0910 1005 0500 0001 0106 0607 0712 1211 1106 0605 0504 0409 0908 "
         "0803 0304 0402 0200"),
}

# Dots and edges of every level, by level number.
COUNTS = [(3, 3), (3, 3), (4, 4), (4, 5), (4, 5), (5, 7), (5, 7), (4, 5), (5, 6), (5, 6),
          (5, 7), (5, 6), (7, 11), (6, 10), (6, 9), (6, 9), (7, 12), (7, 10), (7, 10), (7, 10),
          (10, 13), (8, 13), (9, 15), (5, 10), (11, 14), (7, 14), (8, 11), (10, 16), (7, 15),
          (7, 9), (10, 18), (10, 15), (9, 16), (10, 13), (11, 13), (12, 14), (8, 16), (7, 12),
          (8, 13), (20, 28), (12, 19), (12, 21), (16, 29), (13, 21), (24, 32), (18, 17),
          (17, 23), (12, 19), (8, 19), (13, 19), (10, 12), (10, 13), (9, 14), (13, 22), (7, 10),
          (7, 10), (7, 11), (9, 12), (11, 13), (6, 10), (9, 16), (8, 12), (15, 20), (12, 16),
          (12, 15), (6, 9), (9, 16), (12, 17), (9, 13), (10, 19), (8, 12), (16, 27), (7, 10),
          (8, 13), (8, 13), (7, 11), (8, 14), (8, 12), (6, 8), (10, 17), (7, 12), (10, 15),
          (11, 20), (8, 14), (12, 21), (11, 20), (8, 15), (9, 15), (8, 11), (11, 16), (20, 28),
          (14, 20)]

FIGS = {}
CLOSED = {}  # level -> True (all even) or False (open) where the design wants one


def level(n, closed=None):
    def wrap(fn):
        FIGS[n] = fn
        if closed is not None:
            CLOSED[n] = closed
        return fn
    return wrap


def near(f, maxlen, minlen=0.0):
    """Offers every clear pair of dots up to maxlen apart, shortest first."""
    pairs = []
    for i in range(len(f.dots)):
        for j in range(i + 1, len(f.dots)):
            d = dist(f.dots[i], f.dots[j])
            if minlen <= d <= maxlen + 1e-9 and edge_clear(f.dots, (i, j)):
                pairs.append((round(d, 3), i, j))
    for _, i, j in sorted(pairs):
        f.option(i, j)


def ring(n, r, rot=90.0, cx=0.0, cy=0.0, ry=None):
    return polygon(n, r, rot, cx, cy, ry)


def chords(f, ids, k):
    n = len(ids)
    for i in range(n):
        f.option(ids[i], ids[(i + k) % n])


def must_chords(f, ids, k):
    n = len(ids)
    done = set()
    for i in range(n):
        e = frozenset((ids[i], ids[(i + k) % n]))
        if e not in done:
            done.add(e)
            f.edge(ids[i], ids[(i + k) % n])


# ---- levels 13 to 39 -------------------------------------------------------------------------

@level(13)
def _():
    f = Fig("hexagon with a triangle and a heart")
    h = f.add(ring(6, 2.4))
    c = f.dot(0, 0)
    f.cycle(h)
    f.path([h[0], h[2], h[4], h[0]])
    f.edge(c, h[1])
    f.edge(c, h[5])
    return f


@level(14)
def _():
    f = Fig("house with a crossed front")
    bl, br, tr, tl = f.add([(-1.8, -2.3), (1.8, -2.3), (1.8, 0.5), (-1.8, 0.5)])
    c = f.dot(0, -0.9)
    a = f.dot(0, 2.6)
    f.cycle([bl, br, tr, tl])
    for k in (bl, br, tr, tl):
        f.edge(c, k)
    f.path([tl, a, tr])
    return f


@level(15, closed=True)
def _():
    f = Fig("hexagon around a falling triangle")
    h = f.add(ring(6, 2.4, rot=90))
    f.cycle(h)
    f.cycle([h[1], h[3], h[5]])
    return f


@level(16, closed=True)
def _():
    f = Fig("triangle of triangles")
    a, bl, br = f.add([(0, 2.6), (-2.5, -1.8), (2.5, -1.8)])
    ml, mr, mb = f.add([(-1.3, 0.4), (1.3, 0.4), (0, -1.8)])
    f.cycle([a, ml, bl, mb, br, mr])
    f.cycle([ml, mb, mr])
    return f


@level(17, closed=True)
def _():
    f = Fig("hexagon with a spoked heart")
    h = f.add(ring(6, 2.4, rot=0))
    c = f.dot(0, 0)
    f.cycle(h)
    # Two bow ties through the heart: closed, yet a stroke through it can strand a side.
    for k in (1, 2, 4, 5):
        f.edge(c, h[k])
    f.edge(h[2], h[4])
    f.edge(h[5], h[1])
    return f


@level(18, closed=True)
def _():
    f = Fig("arrow up")
    tip, lb, sl, bl, br, sr, rb = f.add([(0, 2.6), (-2.2, 0.4), (-0.7, 0.4), (-0.7, -2.6),
                                        (0.7, -2.6), (0.7, 0.4), (2.2, 0.4)])
    f.cycle([tip, lb, sl, bl, br, sr, rb])
    f.edge(sl, sr)
    f.path([sl, tip, sr])
    return f


@level(19)
def _():
    f = Fig("shield")
    tl, tm, tr, lr, b, ll, c = f.add([(-2.2, 2.4), (0, 1.8), (2.2, 2.4), (2.0, -0.6), (0, -2.8),
                                     (-2.0, -0.6), (0, 0)])
    f.cycle([tl, tm, tr, lr, b, ll])
    f.options([(c, tm), (c, b), (c, ll), (c, lr), (ll, lr), (c, tl), (c, tr), (tl, lr),
               (tr, ll)])
    return f


@level(20)
def _():
    f = Fig("hourglass in a frame")
    tl, tr, c, bl, br, l, r = f.add([(-2, 2.2), (2, 2.2), (0, 0), (-2, -2.2), (2, -2.2),
                                    (-2, 0), (2, 0)])
    f.path([tl, tr, c, tl])
    f.path([bl, br, c, bl])
    f.options([(l, c), (c, r), (tl, l), (l, bl), (tr, r), (r, br)])
    return f


@level(21)
def _():
    f = Fig("sailboat")
    h1, h2, h3, h4 = f.add([(-2.4, -1.2), (2.4, -1.2), (1.5, -2.4), (-1.5, -2.4)])
    m0, m1, m2 = f.add([(0, 2.7), (0, 0.6), (0, -1.2)])
    s1, s2, fl = f.add([(-1.9, -0.6), (1.6, -0.6), (0.9, 2.2)])
    f.cycle([h1, m2, h2, h3, h4])
    f.path([m0, m1, m2])
    f.path([m0, s1, m2])
    f.path([m1, s2, m2])
    f.path([m0, fl, m1])
    f.options([(s1, h1), (s2, h2)])
    return f


@level(22, closed=True)
def _():
    f = Fig("octagon with a crossing band")
    o = f.add(ring(8, 2.4, rot=22.5))
    f.cycle(o)
    f.path([o[3], o[6], o[4], o[7], o[1], o[3]])
    return f


@level(23)
def _():
    f = Fig("window of nine")
    g = [[f.dot(-2 + 2 * i, 2 - 2 * j) for i in range(3)] for j in range(3)]
    for j in range(3):
        f.path(g[j])
    for i in range(3):
        f.path([g[0][i], g[1][i], g[2][i]])
    for j in range(2):
        for i in range(2):
            f.option(g[j][i], g[j + 1][i + 1])
            f.option(g[j][i + 1], g[j + 1][i])
    return f


@level(24, closed=True)
def _():
    f = Fig("pentagon and pentagram")
    p = f.add(ring(5, 2.5, cy=-0.2))
    f.cycle(p)
    f.cycle([p[0], p[2], p[4], p[1], p[3]])
    return f


@level(25)
def _():
    f = Fig("fir tree")
    top = f.dot(0, 2.7)
    a1, a2 = f.add([(-1.2, 1.2), (1.2, 1.2)])
    b1, b2 = f.add([(-0.5, 1.2), (0.5, 1.2)])
    c1, c2 = f.add([(-2.2, -0.8), (2.2, -0.8)])
    d1, d2 = f.add([(-0.5, -0.8), (0.5, -0.8)])
    e1, e2 = f.add([(-0.5, -2.5), (0.5, -2.5)])
    f.path([b1, a1, top, a2, b2])
    f.path([b1, c1, d1, e1, e2, d2, c2, b2])
    f.options([(b1, b2), (d1, d2), (top, b1), (top, b2)])
    return f


@level(26)
def _():
    f = Fig("wheel with two bars")
    h = f.add(ring(6, 2.6, rot=90))
    c = f.dot(0, 0)
    f.cycle(h)
    for k in h:
        f.edge(c, k)
    chords(f, h, 2)
    return f


@level(27)
def _():
    f = Fig("house with a door")
    bl, br, tr, tl, a = f.add([(-2, -2.4), (2, -2.4), (2, 0.4), (-2, 0.4), (0, 2.6)])
    dl, dr, dt = f.add([(-0.7, -2.4), (0.7, -2.4), (0, -0.9)])
    f.path([bl, dl, dr, br, tr, a, tl, bl])
    f.path([dl, dt, dr])
    f.options([(tl, tr), (dt, tl), (dt, tr), (dt, a), (tl, dl), (tr, dr)])
    return f


@level(28)
def _():
    f = Fig("pentagon in a pentagon")
    o = f.add(ring(5, 2.5, cy=-0.2))
    i = f.add(ring(5, 1.2, rot=270, cy=-0.2))
    f.cycle(o)
    f.cycle(i)
    for k in range(5):
        f.option(o[k], i[(k + 2) % 5])
        f.option(o[k], i[(k + 3) % 5])
    return f


@level(29)
def _():
    f = Fig("snowflake hexagon")
    h = f.add(ring(6, 2.5, rot=0))
    c = f.dot(0, 0)
    f.cycle(h)
    for k in h:
        f.edge(c, k)
    chords(f, h, 2)
    return f


@level(30, closed=True)
def _():
    f = Fig("bow with its knot")
    tl, bl, kl, kr, k, tr, br = f.add([(-2.4, 1.6), (-2.4, -1.6), (-0.7, 0), (0.7, 0),
                                       (0, -1.0), (2.4, 1.6), (2.4, -1.6)])
    # Three loops meeting at two dots: each must be finished before the stroke leaves it.
    f.cycle([tl, bl, kl])
    f.cycle([kl, kr, k])
    f.cycle([kr, tr, br])
    return f


@level(31)
def _():
    f = Fig("star with its heart")
    o = f.add(ring(5, 2.6, cy=-0.2))
    i = f.add(ring(5, 1.1, rot=270, cy=-0.2))
    for k in range(5):
        f.edge(o[k], i[(k + 2) % 5])
        f.edge(o[k], i[(k + 3) % 5])
    f.cycle(i)
    f.options([(o[k], o[(k + 1) % 5]) for k in range(5)])
    for k in range(5):
        f.option(i[k], i[(k + 2) % 5])
    return f


@level(32)
def _():
    f = Fig("double diamond")
    top, l, r, b = f.add([(0, 2.7), (-2.4, 0), (2.4, 0), (0, -2.7)])
    it, il, ir, ib = f.add([(0, 1.3), (-1.1, 0), (1.1, 0), (0, -1.3)])
    ul, ur = f.add([(-1.2, 2.2), (1.2, -2.2)])
    f.cycle([top, l, b, r])
    f.cycle([it, il, ib, ir])
    f.options([(top, it), (l, il), (r, ir), (b, ib), (il, ir), (it, ib)])
    f.options([(ul, top), (ul, l), (ur, b), (ur, r), (ul, it), (ur, ib), (ul, il), (ur, ir)])
    return f


@level(33)
def _():
    f = Fig("crossed window")
    g = [[f.dot(-2.2 + 2.2 * i, 2.2 - 2.2 * j) for i in range(3)] for j in range(3)]
    for j in range(3):
        f.path(g[j])
    for i in range(3):
        f.path([g[0][i], g[1][i], g[2][i]])
    f.options([(g[0][1], g[1][0]), (g[0][1], g[1][2]), (g[2][1], g[1][0]), (g[2][1], g[1][2])])
    f.options([(g[1][1], g[0][0]), (g[1][1], g[0][2]), (g[1][1], g[2][0]), (g[1][1], g[2][2])])
    return f


@level(34)
def _():
    f = Fig("little robot")
    h = f.add([(-1, 2.6), (1, 2.6), (1, 1.3), (-1, 1.3)])
    b = f.add([(-1.6, 0.7), (1.6, 0.7), (1.6, -1.5), (-1.6, -1.5)])
    lf, rf = f.add([(-1, -3), (1, -3)])
    f.cycle(h)
    f.cycle(b)
    f.options([(h[3], b[0]), (h[2], b[1]), (b[3], lf), (b[2], rf), (lf, rf), (h[0], h[2]),
               (h[1], h[3]), (b[0], b[2]), (b[1], b[3]), (lf, b[2]), (rf, b[3]), (h[3], b[1]),
               (h[2], b[0])])
    return f


@level(35)
def _():
    f = Fig("key")
    ring_ids = f.add(ring(6, 1.0, rot=0, cx=-1.4, cy=1.4))
    s1, s2, s3 = f.add([(0.4, 0.4), (1.2, -0.6), (2.0, -1.6)])
    t1, t2 = f.add([(0.4, -1.4), (1.2, -2.4)])
    f.cycle(ring_ids)
    f.path([ring_ids[5], s1, s2, s3])
    f.path([s2, t1])
    f.path([s3, t2])
    f.options([(t1, t2), (ring_ids[0], ring_ids[3]), (ring_ids[1], ring_ids[4]),
               (ring_ids[2], ring_ids[5])])
    return f


@level(36)
def _():
    f = Fig("train engine")
    cab = f.add([(-2.4, 1.6), (-0.6, 1.6), (-0.6, -1.0), (-2.4, -1.0)])
    boil = f.add([(0.6, 0.4), (2.4, 0.4), (2.4, -1.0), (0.6, -1.0)])
    ch = f.add([(1.0, 1.6), (1.9, 1.6)])
    w = f.add([(-1.5, -2.4), (1.5, -2.4)])
    f.cycle(cab)
    f.path([cab[2], boil[3], boil[2], boil[1], boil[0]])
    f.path([boil[0], ch[0], ch[1], boil[1]])
    f.options([(cab[3], w[0]), (w[0], cab[2]), (boil[3], w[1]), (w[1], boil[2]), (boil[0], cab[1]),
               (cab[0], cab[2]), (cab[1], cab[3]), (boil[0], boil[2]), (boil[1], boil[3])])
    return f


@level(37, closed=True)
def _():
    f = Fig("octagram in an octagon")
    o = f.add(ring(8, 2.5, rot=22.5))
    f.cycle(o)
    must_chords(f, o, 3)
    return f


@level(38)
def _():
    f = Fig("crown")
    base = f.add([(-2.2, -2), (2.2, -2)])
    pk = f.add([(-2.4, 1.6), (0, 2.4), (2.4, 1.6)])
    vl, vr = f.add([(-1.1, 0.1), (1.1, 0.1)])
    f.path([base[1], base[0], pk[0], vl, pk[1], vr, pk[2], base[1]])
    f.edge(vl, vr)
    f.path([vl, base[1], vr, base[0]])
    f.edge(pk[0], vr)
    return f


@level(39)
def _():
    f = Fig("envelope with its letter")
    tl, tr, br, bl = f.add([(-2.4, 1.4), (2.4, 1.4), (2.4, -1.6), (-2.4, -1.6)])
    v, w = f.add([(0, -0.3), (0, 2.7)])
    ml, mr = f.add([(-1.2, -0.9), (1.2, -0.9)])
    f.cycle([tl, tr, br, bl])
    f.path([tl, v, tr])
    f.options([(tl, w), (w, tr), (bl, ml), (ml, v), (v, mr), (mr, br), (ml, mr), (ml, br),
               (mr, bl), (ml, tl), (mr, tr)])
    return f


# ---- levels 41 to 91 -------------------------------------------------------------------------

@level(41)
def _():
    f = Fig("star of David")
    pts = f.add(ring(6, 2.6, rot=90))
    inner = f.add(ring(6, 1.5, rot=0))
    for k in range(6):
        f.edge(pts[k], inner[(k + 1) % 6])
        f.edge(pts[k], inner[(k + 2) % 6])
    f.cycle(inner)
    f.option(inner[0], inner[3])
    return f


@level(42)
def _():
    f = Fig("hexagon flower")
    o = f.add(ring(6, 2.6, rot=90))
    i = f.add(ring(6, 1.3, rot=120))
    f.cycle(o)
    for k in range(6):
        f.option(o[k], i[k])
        f.option(o[k], i[(k - 1) % 6])
    f.options([(i[k], i[(k + 1) % 6]) for k in range(6)])
    return f


@level(43)
def _():
    f = Fig("four by four")
    s = 5.0 / 3
    g = [[f.dot(-2.5 + s * i, 2.5 - s * j) for i in range(4)] for j in range(4)]
    for j in range(4):
        f.path(g[j])
    for i in range(4):
        f.path([g[j][i] for j in range(4)])
    for j in range(3):
        for i in range(3):
            f.option(g[j][i], g[j + 1][i + 1])
            f.option(g[j][i + 1], g[j + 1][i])
    return f


@level(44, closed=True)
def _():
    f = Fig("spoked flower")
    c = f.dot(0, 0)
    i = f.add(ring(6, 1.2, rot=90))
    o = f.add(ring(6, 2.5, rot=120))
    f.cycle(i)
    for k in range(6):
        f.edge(c, i[k])
    # Three petals, each a loop that a stroke must close before it returns to the heart.
    for k in (0, 2, 4):
        f.path([i[k], o[k], o[k + 1], i[k + 1]])
    return f


@level(46, closed=False)
def _():
    f = Fig("zigzag snake")
    ids = []
    for row, y in enumerate((2.0, -0.4, -2.8)):
        xs = [-2.5, -1.5, -0.5, 0.5, 1.5, 2.5]
        if row % 2:
            xs.reverse()
        for k, x in enumerate(xs):
            ids.append(f.dot(x, y + (0.4 if k % 2 == 0 else -0.4)))
    f.path(ids)
    return f


@level(48)
def _():
    f = Fig("fish")
    body = f.add([(-2.4, 0), (-1.3, 1.3), (0.2, 1.5), (1.3, 0.8), (1.7, 0), (1.3, -0.8),
                  (0.2, -1.5), (-1.3, -1.3)])
    t1, t2 = f.add([(2.5, 1.3), (2.5, -1.3)])
    eye, gill = f.add([(-1.4, 0.3), (-0.4, 0)])
    f.cycle(body)
    f.path([body[4], t1, t2, body[4]])
    f.options([(gill, body[1]), (gill, body[7]), (gill, body[0]), (eye, body[1]), (eye, body[0]),
               (gill, body[4]), (body[2], body[6]), (gill, body[2]), (gill, body[6]), (eye, gill),
               (body[3], body[5])])
    return f


@level(49)
def _():
    f = Fig("octagon woven thrice")
    o = f.add(ring(8, 2.4, rot=0))
    f.cycle(o)
    must_chords(f, o, 3)
    chords(f, o, 2)
    return f


@level(50)
def _():
    f = Fig("butterfly")
    bt, bm, bb = f.add([(0, 1.4), (0, 0), (0, -1.6)])
    uw = f.add([(-2.4, 2.4), (-2.4, 0.2), (2.4, 2.4), (2.4, 0.2)])
    lw = f.add([(-2.0, -1.0), (-1.3, -2.6), (2.0, -1.0), (1.3, -2.6)])
    an = f.add([(-0.9, 2.7), (0.9, 2.7)])
    f.path([bt, bm, bb])
    f.path([bt, uw[0], uw[1], bm])
    f.path([bt, uw[2], uw[3], bm])
    f.path([bm, lw[0], lw[1], bb])
    f.path([bm, lw[2], lw[3], bb])
    f.path([an[0], bt, an[1]])
    f.options([(an[0], an[1]), (uw[1], lw[0]), (uw[3], lw[2]), (lw[1], lw[3]), (uw[0], an[0]),
               (uw[2], an[1]), (uw[1], bb), (uw[3], bb), (uw[0], bm), (uw[2], bm)])
    return f


def star_outline():
    f = Fig("five-point star")
    o = ring(5, 2.6, cy=-0.2)
    i = ring(5, 1.05, rot=126, cy=-0.2)
    ids = []
    for k in range(5):
        ids.append(f.dot(*o[k]))
        ids.append(f.dot(*i[k]))
    f.cycle(ids)
    return f, ids


@level(51, closed=False)
def _():
    f, ids = star_outline()
    inner = ids[1::2]
    f.options([(inner[k], inner[(k + 1) % 5]) for k in range(5)])
    return f


@level(52, closed=True)
def _():
    f = FIGS[51]()
    search(f, 12, False)
    f.name = "five-point star with a bar"
    inner = [1, 3, 5, 7, 9]
    f.cand = [(inner[k], inner[(k + 2) % 5]) for k in range(5)]
    return f


@level(53)
def _():
    f = Fig("square around a diamond")
    c = [f.dot(x, y) for x, y in [(-2.3, 2.3), (2.3, 2.3), (2.3, -2.3), (-2.3, -2.3)]]
    m = [f.dot(x, y) for x, y in [(0, 2.3), (2.3, 0), (0, -2.3), (-2.3, 0)]]
    ctr = f.dot(0, 0)
    f.cycle([c[0], m[0], c[1], m[1], c[2], m[2], c[3], m[3]])
    f.cycle(m)
    f.options([(ctr, m[k]) for k in range(4)])
    return f


@level(54)
def _():
    f = Fig("window with four hearts")
    g = [[f.dot(-2.4 + 2.4 * i, 2.4 - 2.4 * j) for i in range(3)] for j in range(3)]
    cs = [[f.dot(-1.2 + 2.4 * i, 1.2 - 2.4 * j) for i in range(2)] for j in range(2)]
    for j in range(3):
        f.path(g[j])
    for i in range(3):
        f.path([g[0][i], g[1][i], g[2][i]])
    for j in range(2):
        for i in range(2):
            for dj, di in ((0, 0), (0, 1), (1, 0), (1, 1)):
                f.option(cs[j][i], g[j + dj][i + di])
    return f


@level(55)
def _():
    f = Fig("little fish")
    n, t, b, j = f.add([(-2.4, 0), (-0.4, 1.5), (-0.4, -1.5), (1.2, 0)])
    t1, t2 = f.add([(2.4, 1.2), (2.4, -1.2)])
    e = f.dot(-0.9, 0)
    f.cycle([n, t, j, b])
    f.path([j, t1, t2, j])
    f.options([(e, t), (e, b), (e, n), (e, j), (t, b)])
    return f


def tent():
    f = Fig("tent")
    a, l, r, bl, br, dl, dr = f.add([(0, 2.6), (-1.4, 0.4), (1.4, 0.4), (-2.4, -2.2),
                                    (2.4, -2.2), (-0.7, -2.2), (0.7, -2.2)])
    f.path([bl, l, a, r, br, dr, dl, bl])
    return f, (a, l, r, bl, br, dl, dr)


@level(56)
def _():
    f, (a, l, r, bl, br, dl, dr) = tent()
    f.options([(a, dl), (a, dr), (l, r), (l, dl), (r, dr)])
    return f


@level(57)
def _():
    f = FIGS[56]()
    search(f, 10)
    f.name = "tent with a door"
    f.cand = [(1, 2), (0, 5), (0, 6), (1, 5), (2, 6)]
    return f


@level(58)
def _():
    f = Fig("goblet")
    tl, tr, bl, br, st, sb, fl, fr, c = f.add([(-2.1, 2.5), (2.1, 2.5), (-1.0, 0.3), (1.0, 0.3),
                                              (0, -0.2), (0, -1.9), (-1.5, -2.7), (1.5, -2.7),
                                              (0, 1.5)])
    f.path([tl, tr, br, st, bl, tl])
    f.path([sb, fl, fr, sb])
    f.options([(st, sb), (c, tl), (c, tr), (c, bl), (c, br), (c, st), (bl, sb), (br, sb),
               (bl, br)])
    return f


@level(59)
def _():
    f = Fig("spectacles")
    le = f.add(ring(5, 1.1, rot=90, cx=-1.4, cy=0.6))
    re = f.add(ring(5, 1.1, rot=90, cx=1.4, cy=0.6))
    br = f.dot(0, 1.9)
    f.cycle(le)
    f.cycle(re)
    f.path([le[4], br, re[1]])
    f.options([(le[0], br), (re[0], br), (le[1], le[3]), (re[1], re[3])])
    return f


@level(60)
def _():
    f = Fig("hexagon with a bow")
    h = f.add(ring(6, 2.5, rot=0))
    f.cycle(h)
    chords(f, h, 2)
    return f


@level(61)
def _():
    f = Fig("octagon wheel")
    o = f.add(ring(8, 2.5, rot=0))
    c = f.dot(0, 0)
    f.cycle(o)
    for k in (1, 2, 6, 7):
        f.edge(c, o[k])
    # Chords that make the spokes' dots odd, so the start hides among them.
    for a, b in ((0, 2), (3, 5), (6, 0), (7, 1)):
        f.edge(o[a], o[b])
    return f


@level(62, closed=True)
def _():
    f = Fig("cube")
    fr = f.add([(-2.2, -2.3), (1.1, -2.3), (1.1, 1.0), (-2.2, 1.0)])
    bk = f.add([(-1.1, -1.1), (2.2, -1.1), (2.2, 2.2), (-1.1, 2.2)])
    f.cycle(fr)
    f.cycle(bk)
    f.path([fr[3], bk[3], bk[1], fr[1], fr[3]])
    return f


@level(63)
def _():
    f = Fig("rocket")
    nose = f.dot(0, 2.7)
    sh = f.add([(-1.1, 1.5), (1.1, 1.5)])
    bd = f.add([(-1.1, -1.6), (1.1, -1.6)])
    fin = f.add([(-2.2, -2.6), (2.2, -2.6)])
    fin_top = f.add([(-1.1, -0.4), (1.1, -0.4)])
    w = f.add([(0, 1.2), (-0.5, 0.6), (0.5, 0.6), (0, 0)])
    fl = f.add([(-0.6, -2.8), (0.6, -2.8)])
    f.path([nose, sh[0], fin_top[0], bd[0], bd[1], fin_top[1], sh[1], nose])
    f.path([fin_top[0], fin[0], bd[0]])
    f.path([fin_top[1], fin[1], bd[1]])
    f.cycle([w[0], w[1], w[3], w[2]])
    f.options([(bd[0], fl[0]), (fl[0], fl[1]), (fl[1], bd[1]), (sh[0], sh[1]), (w[0], sh[0]),
               (w[0], sh[1]), (w[1], fin_top[0]), (w[2], fin_top[1]), (w[3], bd[0]),
               (w[3], bd[1]), (w[0], nose)])
    return f


def clock_dots():
    f = Fig("clock face")
    o = f.add(ring(6, 2.6, rot=90))
    i = f.add(ring(6, 1.4, rot=120))
    return f, o, i


@level(64, closed=True)
def _():
    f, o, i = clock_dots()
    f.cycle(o)
    f.options([(o[k], i[k]) for k in range(6)])
    f.options([(o[k], i[(k - 1) % 6]) for k in range(6)])
    f.options([(i[k], i[(k + 1) % 6]) for k in range(6)])
    chords(f, i, 2)
    return f


@level(68, closed=False)
def _():
    f = FIGS[64]()
    search(f, 16, True)
    f.name = "clock face, tied"
    f.cand = list(FIGS[64]().cand)
    return f


@level(65)
def _():
    f = Fig("truss bridge")
    bot = [f.dot(-2.5 + k, -1.0) for k in range(6)]
    top = [f.dot(-2.0 + k, 0.6) for k in range(5)]
    peak = f.dot(0, 2.2)
    f.path(bot)
    f.options([(top[k], top[k + 1]) for k in range(4)])
    for k in range(5):
        f.option(top[k], bot[k])
        f.option(top[k], bot[k + 1])
    f.options([(peak, top[1]), (peak, top[2]), (peak, top[3]), (peak, top[0]), (peak, top[4])])
    return f


@level(66)
def _():
    f = Fig("open envelope")
    tl, tr, br, bl = f.add([(-2.4, 0.6), (2.4, 0.6), (2.4, -2.4), (-2.4, -2.4)])
    ap, v = f.add([(0, 2.6), (0, -1.0)])
    f.cycle([tl, tr, br, bl])
    f.path([tl, ap, tr])
    f.options([(tl, v), (v, tr), (bl, v), (v, br), (ap, v)])
    return f


@level(67)
def _():
    f = Fig("diamond lattice")
    g = [[f.dot(1.2 * (i - j), 2.4 - 1.2 * (i + j)) for i in range(3)] for j in range(3)]
    for j in range(3):
        f.path(g[j])
    for i in range(3):
        f.path([g[0][i], g[1][i], g[2][i]])
    f.options([(g[0][0], g[1][1]), (g[1][1], g[2][2]), (g[0][1], g[1][0]), (g[1][2], g[2][1]),
               (g[0][1], g[1][2]), (g[1][0], g[2][1]), (g[0][2], g[1][1]), (g[1][1], g[2][0])])
    return f


@level(69)
def _():
    f = Fig("tulip")
    p1, p2, p3 = f.add([(-1.6, 2.6), (0, 1.9), (1.6, 2.6)])
    cup, sl, sr = f.add([(0, 0.6), (-1.6, 1.2), (1.6, 1.2)])
    stem, ll, lr = f.add([(0, -2.7), (-1.8, -0.9), (1.8, -0.9)])
    f.path([p1, p2, p3, sr, cup, sl, p1])
    f.path([stem, ll, cup])
    f.path([stem, lr, cup])
    f.options([(cup, stem), (p2, cup), (sl, sr), (ll, lr), (p1, cup), (p3, cup), (ll, sl),
               (lr, sr)])
    return f


@level(70)
def _():
    f = Fig("pentagon of pentagons")
    p = ring(5, 2.6, cy=-0.1)
    ids = []
    for k in range(5):
        ids.append(f.dot(*p[k]))
        q = p[(k + 1) % 5]
        ids.append(f.dot((p[k][0] + q[0]) / 2, (p[k][1] + q[1]) / 2))
    f.cycle(ids)
    mids = ids[1::2]
    f.cycle(mids)
    corners = ids[0::2]
    for k in range(5):
        f.option(corners[k], mids[(k + 2) % 5])
    for k in range(5):
        f.option(mids[k], mids[(k + 2) % 5])
    return f


@level(71)
def _():
    f = Fig("lantern")
    top, bot = f.add([(0, 2.7), (0, -2.7)])
    s = f.add([(-1.6, 1.3), (1.6, 1.3), (1.6, -1.3), (-1.6, -1.3)])
    ml, mr = f.add([(-2.3, 0), (2.3, 0)])
    f.path([top, s[0], ml, s[3], bot, s[2], mr, s[1], top])
    f.options([(s[0], s[1]), (s[3], s[2]), (ml, mr), (s[0], s[2]), (s[1], s[3]), (top, bot)])
    return f


@level(72)
def _():
    f = Fig("honeycomb lattice")
    rows = []
    for j in range(4):
        off = 0.65 if j % 2 else 0.0
        rows.append([f.dot(-2.25 + off + 1.3 * i, 2.3 - 1.5 * j) for i in range(4)])
    for j in range(4):
        f.path(rows[j])
    for j in range(3):
        for i in range(4):
            f.option(rows[j][i], rows[j + 1][i])
            if j % 2 == 0 and i > 0:
                f.option(rows[j][i], rows[j + 1][i - 1])
            if j % 2 == 1 and i < 3:
                f.option(rows[j][i], rows[j + 1][i + 1])
    return f


@level(73)
def _():
    f = Fig("flag on a hill")
    top, mid, bot, fly = f.add([(0, 2.6), (0, 0.8), (0, -1.0), (2.2, 1.7)])
    hl, ground, hr = f.add([(-2.4, -2.6), (0, -2.6), (2.4, -2.6)])
    f.path([top, mid, bot, ground])
    f.path([top, fly, mid])
    f.path([hl, bot, hr, ground, hl])
    f.edge(mid, hr)  # the guy rope
    return f


@level(74)
def _():
    f = Fig("square in a square")
    o = f.add([(-2.4, 2.4), (2.4, 2.4), (2.4, -2.4), (-2.4, -2.4)])
    i = f.add([(0, 1.4), (1.4, 0), (0, -1.4), (-1.4, 0)])
    f.cycle(o)
    f.cycle(i)
    for k in range(4):
        f.option(o[k], i[k])
        f.option(o[k], i[(k + 3) % 4])
    return f


@level(75)
def _():
    f = Fig("octagon with a band")
    o = f.add(ring(8, 2.5, rot=0))
    f.cycle(o)
    chords(f, o, 2)
    return f


@level(76)
def _():
    f = Fig("pentagon house with a window")
    p = f.add([(0, 2.6), (-2.3, 0.6), (-2.3, -2.5), (2.3, -2.5), (2.3, 0.6)])
    w = f.add([(-0.7, -0.2), (0.7, -0.2)])
    f.cycle(p)
    f.options([(p[1], p[4]), (w[0], w[1]), (w[0], p[1]), (w[1], p[4]), (w[0], p[2]),
               (w[1], p[3]), (w[0], p[0]), (w[1], p[0])])
    return f


@level(77)
def _():
    f = Fig("sealed envelope")
    tl, tr, br, bl = f.add([(-2.4, 1.6), (2.4, 1.6), (2.4, -1.6), (-2.4, -1.6)])
    v1, v2 = f.add([(0, 0.1), (0, -0.9)])
    sl, sr = f.add([(-2.4, 0), (2.4, 0)])
    f.path([tl, tr, sr, br, bl, sl, tl])
    f.path([tl, v1, tr])
    f.options([(bl, v2), (v2, br), (sl, v1), (v1, sr), (sl, v2), (v2, sr), (v1, v2), (bl, v1),
               (br, v1), (tl, sr), (tr, sl)])
    return f


@level(78)
def _():
    f = Fig("steamboat")
    h = f.add([(-2.5, -0.6), (2.5, -0.6), (1.6, -2.0), (-1.6, -2.0)])
    cab = f.add([(-1.2, 0.9), (1.2, 0.9)])
    st = f.add([(-0.2, 2.5), (0.6, 2.5)])
    f.cycle(h)
    f.path([h[0], cab[0], cab[1], h[1]])
    f.options([(cab[0], st[0]), (st[0], st[1]), (st[1], cab[1]), (cab[0], h[3]), (cab[1], h[2]),
               (cab[0], h[2]), (cab[1], h[3]), (st[0], cab[1]), (st[1], cab[0])])
    return f


@level(79, closed=False)
def _():
    f = Fig("kite with a bow on its tail")
    top, l, r, low = f.add([(0, 2.6), (-1.8, 0.8), (1.8, 0.8), (0, -1.0)])
    b1, b2 = f.add([(-1.1, -2.5), (1.1, -2.5)])
    f.cycle([top, l, low, r])
    f.edge(l, r)  # the spar: its ends are the starts
    f.cycle([low, b1, b2])
    return f


@level(80)
def _():
    f = Fig("pentagon crown")
    o = f.add(ring(5, 2.6, cy=-0.2))
    i = f.add(ring(5, 1.4, cy=-0.2))
    f.cycle(o)
    f.cycle(i)
    must_chords(f, i, 2)
    # The star hangs from the crown's top by two edges only: leave it half drawn and it is lost.
    f.path([o[4], i[0], o[0]])
    return f


@level(81, closed=False)
def _():
    f = Fig("heptagon")
    h = f.add(ring(7, 2.5, cy=-0.2))
    f.cycle(h)
    f.path([h[4], h[2], h[6], h[1], h[5], h[3]])
    return f


@level(82)
def _():
    f = Fig("twin pentagons")
    a = f.add(ring(5, 1.3, rot=90, cy=1.4))
    b = f.add(ring(5, 1.3, rot=270, cy=-1.6))
    f.cycle(a)
    f.cycle(b)
    f.options([(a[2], b[3]), (a[3], b[2]), (a[0], a[2]), (a[0], a[3]), (b[0], b[2]), (b[0], b[3]),
               (a[1], b[4]), (a[4], b[1])])
    return f


@level(83)
def _():
    f = Fig("ten-spoke wheel")
    o = f.add(ring(10, 2.6, rot=90))
    c = f.dot(0, 0)
    f.cycle(o)
    for k in o:
        f.option(c, k)
    chords(f, o, 2)
    return f


@level(84)
def _():
    f = Fig("heptagon star")
    h = f.add(ring(7, 2.6, cy=-0.1))
    c = f.dot(0, -0.1)
    f.cycle(h)
    chords(f, h, 3)
    for k in h:
        f.option(c, k)
    return f


@level(85)
def _():
    f = Fig("three by four")
    g = [[f.dot(-2.2 + 2.2 * i, 2.6 - 1.7 * j) for i in range(3)] for j in range(4)]
    for j in range(4):
        f.path(g[j])
    for i in range(3):
        f.path([g[j][i] for j in range(4)])
    for j in range(3):
        for i in range(2):
            f.option(g[j][i], g[j + 1][i + 1])
            f.option(g[j][i + 1], g[j + 1][i])
    return f


@level(86)
def _():
    f = Fig("star in a pentagon, with a heart")
    o = f.add(ring(5, 2.6, cy=-0.2))
    i = f.add(ring(5, 1.2, rot=270, cy=-0.2))
    c = f.dot(0, -0.2)
    f.cycle(o)
    for k in range(5):
        f.option(o[k], i[(k + 2) % 5])
        f.option(o[k], i[(k + 3) % 5])
        f.option(c, i[k])
    f.options([(i[k], i[(k + 1) % 5]) for k in range(5)])
    return f


@level(87)
def _():
    f = Fig("octagon knot")
    o = f.add(ring(8, 2.3, rot=0))
    f.cycle(o)
    f.edge(o[2], o[5])
    for a, b in ((1, 3), (2, 4), (3, 5), (4, 6), (6, 0), (7, 1)):
        f.edge(o[a], o[b])
    return f


@level(88)
def _():
    f = Fig("octagon with a heart")
    o = f.add(ring(8, 2.5, rot=22.5))
    c = f.dot(0, 0)
    f.cycle(o)
    for k in o:
        f.option(c, k)
    chords(f, o, 3)
    return f


@level(89, closed=False)
def _():
    f = Fig("house with two windows")
    bl, br, tr, tl, a = f.add([(-2.2, -2.5), (2.2, -2.5), (2.2, 0.3), (-2.2, 0.3), (0, 2.6)])
    w1, w2, w3 = f.add([(-1.0, -1.0), (1.0, -1.0), (0, 0.3)])
    f.path([bl, br, tr, w3, tl, bl])
    f.path([tl, a, tr])
    f.path([bl, w1, tl])
    f.path([br, w2, tr])
    return f


@level(90)
def _():
    f = Fig("cat")
    face = f.add([(0, -2.6), (-2.0, -1.4), (-2.2, 0.8), (-1.0, 1.4), (1.0, 1.4), (2.2, 0.8),
                  (2.0, -1.4)])
    ears = f.add([(-2.1, 2.7), (2.1, 2.7)])
    eyes = f.add([(-0.8, 0), (0.8, 0)])
    f.cycle(face)
    f.path([face[2], ears[0], face[3]])
    f.path([face[5], ears[1], face[4]])
    f.options([(eyes[0], face[0]), (eyes[1], face[0]), (eyes[0], eyes[1]), (eyes[0], face[3]),
               (eyes[1], face[4]), (eyes[0], face[1]), (eyes[1], face[6]), (eyes[0], face[2]),
               (eyes[1], face[5])])
    return f


@level(91, closed=False)
def _():
    f = Fig("tower of windows")
    g = [[f.dot(-2.1 + 1.4 * i, 2.6 - 1.4 * j) for i in range(4)] for j in range(5)]
    f.path(g[0])
    f.path(g[4])
    f.path([g[j][0] for j in range(5)])
    f.path([g[j][3] for j in range(5)])
    # Panes and struts that leave two odd corners deep inside the tower.
    for (j, i), (k, m) in [((2, 0), (2, 1)), ((2, 2), (2, 3)), ((3, 2), (3, 3)), ((0, 1), (1, 1)),
                           ((0, 2), (1, 2)), ((1, 2), (2, 2)), ((2, 1), (3, 1)), ((3, 2), (4, 2)),
                           ((0, 0), (1, 1)), ((0, 1), (1, 2)), ((0, 2), (1, 3)), ((1, 2), (2, 3)),
                           ((2, 0), (3, 1)), ((3, 3), (4, 2))]:
        f.edge(g[j][i], g[k][m])
    return f


def build(n):
    """The figure of level n with its edges complete."""
    f = FIGS[n]()
    want = COUNTS[n - 1][1]
    if len(f.edges) != want and not search(f, want, CLOSED.get(n)):
        print(f"level {n}: no edge set of {want} found", file=sys.stderr)
    return f


def rows():
    out = {}
    for n in range(1, 93):
        if n in GIVEN:
            out[n] = GIVEN[n]
            continue
        f = build(n)
        v, e = COUNTS[n - 1]
        bad = problems(f)
        if len(f.dots) != v or len(f.edges) != e:
            bad.append(f"has {len(f.dots)}/{len(f.edges)}, wants {v}/{e}")
        if bad:
            print(f"level {n} ({f.name}): " + "; ".join(bad), file=sys.stderr)
        order = euler(len(f.dots), f.edges, f.start)
        out[n] = (dots_text(f.dots), " ".join(f"{a:02d}{b:02d}" for a, b in order), f.name)
    return out


def table():
    """The whole of src/core/level_table.cpp."""
    out = [HEADER]
    for n, row in rows().items():
        out.append(f"    // {n}" + (f": {row[2]}" if len(row) > 2 else ""))
        out.append(f'    {{"{row[0]}",\n     "{row[1]}"}},')
    out.append(FOOTER)
    return "\n".join(out)


HEADER = """// The built-in levels, one row per level from level 1: the dot positions in dot order (the
// first is dot 00), then the edge codes in the order of one solution. Figures beyond the classic
// rows were drawn with tools/levels/figures.py; edit a row here and run `unbroken levels check`.

#include "core/level_parse.h"

namespace core {

namespace {

// clang-format off
constexpr LevelText kLevels[] = {"""

FOOTER = """};
// clang-format on

}  // namespace

std::span<const LevelText> BuiltInLevelTexts() { return kLevels; }

}  // namespace core"""


if __name__ == "__main__":
    print(table())
