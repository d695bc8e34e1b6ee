#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_recording_file into fuzz/corpus/recording_file/.

Whole recordings (streamed revolutions plain and deflated, polled scans, IO records, a kind this
version skips) and damaged ones: cut inside a record, a wrong CRC, a deflate stream that does not
unpack, a revolution whose lengths disagree, times that go back. The layout is docs/recording.md.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "recording_file")


def header(link=1, model=0, version=1):
    h = b"FSREC\r\n\x1a" + struct.pack("<HHBBHQI", version, 32, link, model, 0, 1700000000000, 0)
    return h + struct.pack("<I", zlib.crc32(h))


def record(kind, time, payload, deflate=False, crc=None):
    enc = 0
    if deflate:
        payload = struct.pack("<I", len(payload)) + zlib.compress(payload, 1)
        enc = 1
    head = struct.pack("<BBHII", kind, enc, 0, time, len(payload))
    c = zlib.crc32(head + payload) if crc is None else crc
    return head + struct.pack("<I", c) + payload


def zigzag(values):
    out, prev = [], 0
    for v in values:
        d = (v - prev) & 0xFFFF
        d = d - 0x10000 if d >= 0x8000 else d
        out.append(((d << 1) ^ (d >> 15)) & 0xFFFF)
        prev = v
    return out


def planes(codes):
    return bytes(c & 0xFF for c in codes) + bytes(c >> 8 for c in codes)


def revolution(segments):
    b = struct.pack("<H", len(segments))
    codes = []
    for a, e, d, i in segments:
        b += struct.pack("<HHH", a, e, len(d))
        codes += zigzag(d)
    for a, e, d, i in segments:
        codes += zigzag(i)
    return b + planes(codes)


def polled(values):
    return struct.pack("<H", len(values)) + planes(zigzag(values))


def main():
    os.makedirs(OUT, exist_ok=True)
    six = [(45 + 45 * k, 90 + 45 * k, [3000 + i for i in range(45)], [500] * 45) for k in range(6)]
    tiny = revolution([(45, 315, [1000, 1002], [5, 3])])
    files = {
        "tiny": header() + record(1, 33, tiny) + record(4, 64, bytes([5, 2])),
        "six_packets_deflated": header() + record(1, 0, revolution(six), True) + record(1, 33, revolution(six), True),
        "polled": header(0) + record(3, 0, polled(list(range(540))), True) + record(2, 50, polled([4000] * 540), True)
        + record(4, 60, bytes([0xFF, 7])),
        "unknown_kind": header() + record(9, 0, b"later") + record(1, 1, tiny),
        "cut_in_record": (header() + record(1, 33, revolution(six), True))[:-7],
        "wrong_crc": header() + record(1, 33, tiny, crc=1234),
        "bad_deflate": header() + record(1, 0, struct.pack("<I", 64) + b"not zlib at all"[:12]),
        "lengths_disagree": header() + record(1, 0, tiny[:-2]),
        "back_in_time": header() + record(1, 50, tiny) + record(1, 10, tiny),
        "wraps_360": header() + record(1, 0, revolution([(300, 15, [100] * 10, [1] * 10), (15, 315, [7] * 5, [0] * 5)])),
        "newer_version": header(version=2) + record(1, 0, tiny),
        "kind_zero": header() + record(0, 0, b"") + record(1, 1, tiny),
        "version_bit_flipped": header()[:9] + b"\x10" + header()[10:] + record(1, 0, tiny),
        "longest_span": header() + record(1, 0, tiny) + record(1, 0xFFFFFFFF, tiny),
    }
    # A deflated record whose declared plain length is far beyond what it unpacks to.
    liar = struct.pack("<I", 4000000) + zlib.compress(tiny, 1)
    head = struct.pack("<BBHII", 1, 1, 0, 0, len(liar))
    files["deflate_length_lies"] = header() + head + struct.pack("<I", zlib.crc32(head + liar)) + liar
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
