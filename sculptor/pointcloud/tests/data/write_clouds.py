"""Writes the point cloud fixtures into the folder given: scans as PCD 0.7
files (".rcs" and ".pcd" names) and a project naming two of them and one
that is missing.

  site.rcs   1000 points over 0..10, 0..20, 0..5 with rgb and intensity (ASCII)
  bare.rcs   50 points over 0..4, 0..4, 0..2, no colour (ASCII)
  scan.pcd   8 points at the corners of 0..2, 0..3, 0..1 with normals and labels (binary),
             seen from 1,2,3
  site.rcp   site.rcs, bare.rcs and missing.rcs
"""
import os
import random
import struct
import sys


def header(fields, sizes, types, count, data, viewpoint='0 0 0 1 0 0 0'):
    return ('# .PCD v0.7 - Point Cloud Data file format\nVERSION 0.7\nFIELDS %s\nSIZE %s\nTYPE %s\nCOUNT %s\n'
            'WIDTH %d\nHEIGHT 1\nVIEWPOINT %s\nPOINTS %d\nDATA %s\n'
            % (' '.join(fields), ' '.join(sizes), ' '.join(types), ' '.join('1' for _ in fields), count,
               viewpoint, count, data))


def ascii_scan(path, count, box, colour, rng):
    fields = ['x', 'y', 'z'] + (['rgb', 'intensity'] if colour else [])
    text = header(fields, ['4'] * len(fields), ['U' if f == 'rgb' else 'F' for f in fields], count, 'ascii')
    for i in range(count):
        # The first two points are the box's corners, so the extents are exact.
        point = [0.0] * 3 if i == 0 else list(box) if i == 1 else [rng.uniform(0, b) for b in box]
        row = ['%.6f' % v for v in point]
        if colour:
            row += [str(rng.randrange(1 << 24)), '%.4f' % rng.random()]
        text += ' '.join(row) + '\n'
    with open(path, 'w') as out:
        out.write(text)


def binary_scan(path):
    fields = ['x', 'y', 'z', 'normal_x', 'normal_y', 'normal_z', 'label']
    corners = [(x, y, z) for x in (0, 2) for y in (0, 3) for z in (0, 1)]
    with open(path, 'wb') as out:
        out.write(header(fields, ['4'] * 7, ['F'] * 6 + ['U'], len(corners), 'binary', '1 2 3 1 0 0 0').encode())
        for corner in corners:
            out.write(struct.pack('<ffffffI', *corner, 0.0, 0.0, 1.0, 7))


def main(folder):
    rng = random.Random(42)
    ascii_scan(os.path.join(folder, 'site.rcs'), 1000, (10, 20, 5), True, rng)
    ascii_scan(os.path.join(folder, 'bare.rcs'), 50, (4, 4, 2), False, rng)
    binary_scan(os.path.join(folder, 'scan.pcd'))
    with open(os.path.join(folder, 'site.rcp'), 'w', encoding='utf-8') as out:
        out.write('RCP 1\nsite.rcs\nbare.rcs\nmissing.rcs\n')


if __name__ == '__main__':
    main(sys.argv[1])
