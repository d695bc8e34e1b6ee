#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_receive_pass into fuzz/corpus/.

Each input is one byte that chooses the link (byte % 3: serial, Ethernet, no device) and the piece
size the rest arrives in (1 + 8 * (byte // 3)), then the bytes the sensor might send: every reply kind, replies split and run together, bad check sums, garbage,
and "Cloud" packets whose points fall inside, across and outside the cloud arrays.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def crc(data):
    c = 0xFFFF
    for b in data:
        c ^= b
        for _ in range(8):
            c = (c >> 1) ^ 0xA001 if c & 1 else c >> 1
    return c


def sealed(body):
    c = crc(body)
    return body + bytes([c & 0xFF, c >> 8])


def status(tag, s):
    return sealed(tag + bytes([s]))


def area(group, shapes, counts):
    f = bytearray(b"RArea" + bytes([group]) + struct.pack(">4H", 1, 2, 3, 4))
    for s, n in zip(shapes, counts):
        f += struct.pack(">HHhhHHHH", s, n, -30, 120, 1000, 300, 400, 500)
    for k in range(3):
        table = b"".join(struct.pack(">hh", 100 * i - 5000, 20 * i) for i in range(100))
        f += table
    return sealed(bytes(f))


def cloud(a, b, n, value=1500):
    return b"Cloud" + b"\0" + struct.pack(">HHH", a, b, n) + struct.pack("<HH", value, value // 2) * n


def scan(tag, first):
    return tag + struct.pack(">540H", *([first] + [i * 100 for i in range(1, 540)]))


para = sealed(b"RPara" + struct.pack(">17H", *range(17)) + bytes([2, 25]) + struct.pack(">5H", 1, 1, 3, 0xC0A8, 0x0007) + bytes(14))
case = sealed(b"RCase" + b"".join(struct.pack(">5h", -90, 90, -300, 300, g % 5) for g in range(64)))
prda = sealed(b"RPrda" + struct.pack(">6H", 10, 105, 40000, 2021, 6, 5))
simu = sealed(b"WSimu" + bytes([0x85, 0, 0xFF, 0, 0, 0]))

inputs = {
    "all_replies_whole": bytes([255]) + status(b"RBoot", 0) + prda + scan(b"RScan", 7000) + scan(b"RStre", 65535)
    + area(3, [0, 1, 4], [3, 2, 1]) + status(b"WArea", 0) + para + status(b"WPara", 1) + case
    + status(b"WCase", 2) + simu,
    "all_replies_bytewise": bytes([0]) + status(b"RBoot", 0) + prda + area(70, [9, 2, 5], [101, 0, 1]) + para + simu,
    "two_simu_and_garbage": bytes([3]) + b"xxWSi" + simu + simu + b"WSimu\x01",
    "bad_crc": bytes([255]) + para[:-2] + para[-1:] + para[-2:-1] + status(b"WPara", 0)[:-1] + b"\0",
    "cloud_revolution": bytes([40]) + cloud(45, 90, 450) + cloud(90, 135, 450) + cloud(270, 315, 450),
    "cloud_edges": bytes([255]) + cloud(300, 15, 75) + cloud(44, 46, 20) + cloud(300, 315, 3000)
    + cloud(675, 315, 4) + cloud(100, 120, 0) + cloud(65535, 65535, 1),
    "cloud_truncated": bytes([1]) + cloud(45, 315, 40)[:-3],
    "cloud_huge_count": bytes([255]) + b"Cloud\0" + struct.pack(">HHH", 45, 315, 65535) + bytes(3000),
    "polygon_full_table": bytes([255]) + area(0, [0, 2, 0], [100, 100, 100]) + status(b"WArea", 7),
    "scan_short": bytes([5]) + scan(b"RScan", 1)[:-1],
    "overflow": bytes([255]) + b"RArea" + bytes(50010),
}

# Every input on every link; the first byte above gives the piece size (1 + 8 * byte, at most 84).
os.makedirs(os.path.join(HERE, "corpus"), exist_ok=True)
for name, data in inputs.items():
    pieces = min(data[0], 84)
    for link, suffix in enumerate(("serial", "ethernet", "none")):
        with open(os.path.join(HERE, "corpus", name + "_" + suffix), "wb") as f:
            f.write(bytes([3 * pieces + link]) + data[1:])
