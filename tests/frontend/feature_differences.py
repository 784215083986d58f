#!/usr/bin/env python3
"""The largest differences between two sets of HTK feature files of the tool.

    feature_differences.py BEFORE_DIR AFTER_DIR

Both folders hold plp-features outputs (FILE.htk, 42 values a frame) of the
same inputs. For each group of values it prints the largest absolute
difference and the largest difference relative to the value's largest
magnitude in that file, over all frames of all files, and how many values
differ at all. The pitch values must not differ.
"""
import os
import struct
import sys

GROUPS = [
    ("log energy", [0]), ("cepstra C1-C12", range(1, 13)), ("pitch", [13]),
    ("d energy", [14]), ("d cepstra", range(15, 27)), ("d pitch", [27]),
    ("dd energy", [28]), ("dd cepstra", range(29, 41)), ("dd pitch", [41]),
]
DIM = 42


def frames(path):
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack(">I", data[:4])[0]
    values = struct.unpack(">%df" % (count * DIM), data[12:12 + 4 * count * DIM])
    return [values[t * DIM:(t + 1) * DIM] for t in range(count)]


def main(before_dir, after_dir):
    names = sorted(n for n in os.listdir(before_dir) if n.endswith(".htk"))
    worst = {name: [0.0, 0.0, 0, 0] for name, _ in GROUPS}  # abs, relative, differing, total
    for name in names:
        old = frames(os.path.join(before_dir, name))
        new = frames(os.path.join(after_dir, name))
        if len(old) != len(new):
            sys.exit("%s: %d frames before, %d after" % (name, len(old), len(new)))
        for group, indices in GROUPS:
            w = worst[group]
            for v in indices:
                scale = max(abs(f[v]) for f in old) or 1.0
                for a, b in zip(old, new):
                    d = abs(a[v] - b[v])
                    w[0] = max(w[0], d)
                    w[1] = max(w[1], d / scale)
                    w[2] += a[v] != b[v]
                    w[3] += 1
    print("%d files, %d frames" % (len(names), worst["pitch"][3]))
    print("%-16s %12s %12s %18s" % ("values", "largest abs", "relative", "differing"))
    for group, _ in GROUPS:
        a, r, n, total = worst[group]
        print("%-16s %12.3g %12.3g %10d of %d" % (group, a, r, n, total))


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
