"""Helpers for designing levels by hand: figure building, fairness checks, edge search and
solution order. figures.py uses them to write src/core/level_table.cpp."""

import math

CLEARANCE = 0.5  # a dot keeps this far from every edge it does not end
SPACING = 0.7  # two dots keep this far apart (touch targets)
X_RANGE = (-2.5, 2.5)
Y_RANGE = (-3.3, 2.8)


def r1(v):
    """Snaps to the 0.1 grid; -0.0 becomes 0."""
    v = round(v * 10) / 10
    return 0.0 if v == 0 else v


def polygon(n, r, rot=90.0, cx=0.0, cy=0.0, ry=None):
    ry = r if ry is None else ry
    return [
        (r1(cx + r * math.cos(math.radians(rot + 360.0 * k / n))),
         r1(cy + ry * math.sin(math.radians(rot + 360.0 * k / n))))
        for k in range(n)
    ]


class Fig:
    """A figure under construction: dots and undirected edges by index."""

    def __init__(self, name):
        self.name = name
        self.dots = []
        self.edges = []  # pairs (a, b), order irrelevant
        self.cand = []  # optional edges the search may add
        self.start = None

    def dot(self, x, y):
        self.dots.append((r1(x), r1(y)))
        return len(self.dots) - 1

    def add(self, pts):
        return [self.dot(x, y) for x, y in pts]

    def edge(self, a, b):
        self.edges.append((a, b))

    def path(self, ids):
        for a, b in zip(ids, ids[1:]):
            self.edge(a, b)

    def cycle(self, ids):
        self.path(list(ids) + [ids[0]])

    def option(self, a, b):
        self.cand.append((a, b))

    def options(self, pairs):
        for a, b in pairs:
            self.option(a, b)


def dist(p, q):
    return math.hypot(p[0] - q[0], p[1] - q[1])


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / ll))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def edge_clear(dots, e):
    a, b = e
    return all(seg_dist(p, dots[a], dots[b]) >= CLEARANCE - 1e-9
               for i, p in enumerate(dots) if i not in (a, b))


def problems(fig, edges=None):
    edges = fig.edges if edges is None else edges
    out = []
    d = fig.dots
    for i, (x, y) in enumerate(d):
        if not (X_RANGE[0] - 1e-9 <= x <= X_RANGE[1] + 1e-9 and
                Y_RANGE[0] - 1e-9 <= y <= Y_RANGE[1] + 1e-9):
            out.append(f"dot {i:02d} {d[i]} outside the board")
        for j in range(i):
            if dist(d[i], d[j]) < SPACING - 1e-9:
                out.append(f"dots {j:02d} and {i:02d} are {dist(d[i], d[j]):.2f} apart")
    seen = set()
    for a, b in edges:
        key = (min(a, b), max(a, b))
        if a == b or key in seen:
            out.append(f"edge {a:02d}{b:02d} repeated or a loop")
        seen.add(key)
        for i, p in enumerate(d):
            if i not in (a, b) and seg_dist(p, d[a], d[b]) < CLEARANCE - 1e-9:
                out.append(f"dot {i:02d} lies {seg_dist(p, d[a], d[b]):.2f} from edge {a:02d}{b:02d}")
    deg = degrees(len(d), edges)
    if any(v == 0 for v in deg):
        out.append("a dot without edges")
    if not connected(len(d), edges):
        out.append("not connected")
    odd = [i for i, v in enumerate(deg) if v % 2]
    if len(odd) not in (0, 2):
        out.append(f"{len(odd)} odd dots: {odd}")
    return out


def degrees(n, edges):
    deg = [0] * n
    for a, b in edges:
        deg[a] += 1
        deg[b] += 1
    return deg


def connected(n, edges):
    adj = {i: [] for i in range(n)}
    for a, b in edges:
        adj[a].append(b)
        adj[b].append(a)
    seen, stack = {0}, [0]
    while stack:
        for m in adj[stack.pop()]:
            if m not in seen:
                seen.add(m)
                stack.append(m)
    return len(seen) == n


def mirror_map(dots):
    """Index of each dot's mirror image across x = 0 (or y = 0 for figures lying on their
    side), or None."""
    where = {p: i for i, p in enumerate(dots)}
    across_x = [where.get((r1(-x), y)) for x, y in dots]
    across_y = [where.get((x, r1(-y))) for x, y in dots]
    count = lambda m: sum(v is not None for v in m)
    return across_x if count(across_x) >= count(across_y) else across_y


def search(fig, n_edges, closed=None, limit=400000):
    """Adds optional edges, whole mirror pairs first, until the figure has n_edges edges, is
    connected and has 0 or 2 odd dots (0 when closed is True, 2 when False)."""
    base = list(fig.edges)
    have = {frozenset(e) for e in base}
    cand = [e for e in fig.cand if frozenset(e) not in have and edge_clear(fig.dots, e)]
    mm = mirror_map(fig.dots)
    orbits, used = [], set()
    for a, b in cand:
        k = frozenset((a, b))
        if k in used:
            continue
        orb = [(a, b)]
        used.add(k)
        if mm[a] is not None and mm[b] is not None:
            m = frozenset((mm[a], mm[b]))
            if m not in used and m in {frozenset(c) for c in cand}:
                orb.append((mm[a], mm[b]))
                used.add(m)
        orbits.append(orb)
    need = n_edges - len(base)
    n = len(fig.dots)
    steps = [0]

    def ok(edges):
        deg = degrees(n, edges)
        if any(v == 0 for v in deg):
            return False
        odd = sum(v % 2 for v in deg)
        if closed is True and odd != 0:
            return False
        if closed is False and odd != 2:
            return False
        return odd in (0, 2) and connected(n, edges)

    def dfs(i, chosen, left):
        steps[0] += 1
        if steps[0] > limit:
            return None
        if left == 0:
            return chosen if ok(base + chosen) else None
        if i == len(groups):
            return None
        g = groups[i]
        if len(g) <= left:
            r = dfs(i + 1, chosen + g, left - len(g))
            if r is not None:
                return r
        return dfs(i + 1, chosen, left)

    for groups in (orbits, [[e] for o in orbits for e in o]):
        steps[0] = 0
        if need < 0:
            break
        r = dfs(0, [], need)
        if r is not None:
            fig.edges = base + r
            return True
    return False


def euler(n, edges, start=None):
    """Edge order of one stroke (Hierholzer), as (from, to) pairs."""
    deg = degrees(n, edges)
    odd = [i for i in range(n) if deg[i] % 2]
    if start is None or (odd and start not in odd):
        start = odd[0] if odd else 0
    adj = {i: [] for i in range(n)}
    for k, (a, b) in enumerate(edges):
        adj[a].append((b, k))
        adj[b].append((a, k))
    for i in adj:  # walk neighbours in a stable order
        adj[i].sort(reverse=True)
    usedk = [False] * len(edges)
    stack, trail = [(start, None)], []
    while stack:
        v, k = stack[-1]
        while adj[v] and usedk[adj[v][-1][1]]:
            adj[v].pop()
        if adj[v]:
            m, kk = adj[v].pop()
            usedk[kk] = True
            stack.append((m, kk))
        else:
            trail.append(stack.pop())
    trail.reverse()
    return [(trail[i][0], trail[i + 1][0]) for i in range(len(trail) - 1)]


def fmt_num(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def dots_text(dots):
    return ", ".join(f"({fmt_num(x)}, {fmt_num(y)})" for x, y in dots)
