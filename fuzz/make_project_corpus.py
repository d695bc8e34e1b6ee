#!/usr/bin/env python3
"""Writes the seed corpus of fuzz_project_file into fuzz/corpus/project_file/.

Whole files of each model (an empty design, a small one with every shape, LF and CR LF), and the
damaged files the reader must forgive: only the tag, a coordinate section alone, groups out of
order or repeated, group numbers out of range, bad shape codes, odd vertex lines, missing end
markers and files cut short.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "corpus", "project_file")
TAGS = ["KVT_LASER_05", "KVT_LASER_10", "KVT_LASER_20", "KVT_LASER_30", "KVT_LASER_50"]
SENSOR = [0, 0, 0, 0, 127, 0, 0, 0, 127, 0, 0, 1200, 0, 0, 0, 1780, 0, 0, 0, 0, 192, 168, 1, 88]


def block(g, values, lists=((), (), ())):
    lines = [str(g)] + [str(v) for v in values]
    for k, points in enumerate(lists, start=1):
        lines.append("Out%dCoordStr" % k)
        lines += ["%d,%d" % p if isinstance(p, tuple) else p for p in points]
        lines.append("Out%dCoordEnd" % k)
    return lines


def design(groups):
    lines = ["CoordTableData"]
    for g in range(64):
        lines += groups.get(g, block(g, [0] * 12))
    return lines + ["CoordTableDataEnd"]


def whole(tag, groups, sensor=SENSOR):
    return [tag, "SensorSetting"] + [str(v) for v in sensor] + design(groups)


def write(name, lines, end="\r\n", final=True):
    text = end.join(lines) + (end if final else "")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(text.encode("ascii"))


def main():
    os.makedirs(OUT, exist_ok=True)
    small = {
        0: block(0, [3, 0, 0, 1, -45, 45, 0, 100, 2, 1, 3, 0], [[(120, -350), (-7, 0)], [(0, 20)], []]),
        5: block(5, [1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 4, 5], [[(1, 1), (500, 0), (0, -500)], [(0, 30)], [(0, 40)]]),
        63: block(63, [0] * 9 + [2, 2, 0], [[(10, 10), (20, 10), (20, 20), (10, 20)], [(1, 1)] * 4, []]),
    }
    for t, tag in enumerate(TAGS):
        write("empty_%d" % t, whole(tag, {}))
    write("small_crlf", whole(TAGS[2], small))
    write("small_lf", whole(TAGS[2], small), end="\n")
    write("tag_only", [TAGS[0]])
    write("unknown_tag", ["KVT_LASER_99"] + whole(TAGS[0], small)[1:])
    write("section_only_group5", ["CoordTableData"] + small[5] + ["CoordTableDataEnd"], end="\n")
    write("order_and_repeat",
          ["CoordTableData"] + small[5] + small[0] + block(5, [9] * 12) + ["CoordTableDataEnd"])
    write("group_64", ["CoordTableData"] + small[0] + block(64, [1] * 12) + small[5], end="\n")
    write("group_minus_1", ["CoordTableData"] + block(-1, [1] * 12) + small[5], end="\n")
    write("bad_shapes", ["CoordTableData"] + block(2, [1] * 9 + [3, 7, -1], [[(1, 1)], [(2, 2)], []]), end="\n")
    write("odd_vertices",
          ["CoordTableData"] + block(1, [0] * 12, [["15", "1,2,3", "-4,", ",", "x,y", " 7 , 8 "], [], []]), end="\n")
    write("no_list_end", ["CoordTableData"] + block(3, [0] * 12, [[], [], [(7, 7)]])[:-1] + ["8,8"], end="\n",
          final=False)
    write("no_section_end", whole(TAGS[1], small)[:-1])
    write("cut_in_sensor", whole(TAGS[3], {})[:10])
    write("cut_in_group", whole(TAGS[4], small)[:40])
    write("noise_before_markers",
          [TAGS[0], "noise", "SensorSetting"] + [str(v) for v in SENSOR] + ["junk", "CoordTableData"] + small[0]
          + ["CoordTableDataEnd"], end="\n")
    write("non_numeric", [TAGS[2], "SensorSetting"] + ["x", "+2", " 3 ", "99999999999", "-0", ""] + ["1"] * 18
          + ["CoordTableData", "abc"] + ["1.5"] * 12 + ["Out1CoordStr", "a,b", "Out1CoordEnd"], end="\n")


if __name__ == "__main__":
    main()
