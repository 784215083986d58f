#!/usr/bin/env python3
"""Writes the mixture weights of a PocketSphinx model's "sendump" as a SphinxTrain
"mixture_weights" file, which bw needs and Debian's en-us model lacks.

sendump: a header of length-prefixed strings ending in a zero length, padding to 4 bytes,
then (unless the header gave them) int32 codewords and int32 senones, then for each
feature stream and codeword one byte per senone: -log base 1.0001 of the weight, shifted
right by 10 bits.
mixture_weights: "s3" text header, byte-order mark 0x11223344, int32 senones, streams,
codewords and their product, then float32 weights senone by senone.

Usage: sendump_to_mixw.py SENDUMP MIXTURE_WEIGHTS
"""

import math
import struct
import sys
from array import array

LOG_BASE = 1.0001
SHIFT = 10


def read_sendump(path):
    """(senones, streams, codewords, weights[stream][codeword] as bytes of one per senone)."""
    with open(path, "rb") as f:
        data = f.read()
    offset = 0
    header = {}
    while True:
        (length,) = struct.unpack_from("<i", data, offset)
        offset += 4
        if length == 0:
            break
        text = data[offset:offset + length].rstrip(b"\0").decode("ascii")
        offset += length
        key, _, value = text.partition(" ")
        if value.strip().isdigit():
            header[key] = int(value)
    offset += -offset % 4
    streams = header.get("feature_count", 1)
    codewords = header.get("mixture_count", 0)
    senones = header.get("model_count", 0)
    if not codewords or not senones:
        codewords, senones = struct.unpack_from("<ii", data, offset)
        offset += 8
    if offset + streams * codewords * senones != len(data):
        raise ValueError(f"{path}: {len(data) - offset} bytes of weights, expected "
                         f"{streams} x {codewords} x {senones}")
    rows = [[data[offset + (s * codewords + c) * senones:offset + (s * codewords + c + 1) * senones]
             for c in range(codewords)] for s in range(streams)]
    return senones, streams, codewords, rows


def write_mixture_weights(path, senones, streams, codewords, rows):
    weight_of = [math.pow(LOG_BASE, -(b << SHIFT)) for b in range(256)]
    values = array("f", bytes(4 * senones * streams * codewords))
    i = 0
    for sen in range(senones):
        for s in range(streams):
            for c in range(codewords):
                values[i] = weight_of[rows[s][c][sen]]
                i += 1
    if sys.byteorder != "little":
        values.byteswap()
    with open(path, "wb") as f:
        # The header is padded so the data starts on a 4-byte boundary.
        header = b"s3\nversion 1.0\n"
        f.write(header + b" " * (-(len(header) + 7) % 4) + b"endhdr\n")
        f.write(struct.pack("<iiiii", 0x11223344, senones, streams, codewords, len(values)))
        f.write(values.tobytes())


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    write_mixture_weights(argv[2], *read_sendump(argv[1]))


if __name__ == "__main__":
    main(sys.argv)
