#!/usr/bin/env python3
"""Seeds of deep nesting and many items for the second campaign of the fuzz
targets (large inputs, -max_len of a megabyte): the inputs that once hung or
crashed a reader, at the size they were met. Written into the seed folders
that make-corpora.sh makes:  write-large-seeds.py <seeds folder>"""
import os
import sys

import ezdxf

seeds = sys.argv[1]


def write(target, name, data):
    with open(os.path.join(seeds, target, 'large-' + name), 'wb') as out:
        out.write(data.encode('utf-8') if isinstance(data, str) else data)


# Blocks B0..B9, each a line and 8 references to the next, one reference to
# B0 in model space: 8^9 paths to the last block.
doc = ezdxf.new('R2000')
for level in range(10):
    block = doc.blocks.new(name='B%d' % level)
    block.add_line((0, 0), (1, 0))
    if level < 9:
        for k in range(8):
            block.add_blockref('B%d' % (level + 1), (0.1 * k, 1))
doc.modelspace().add_blockref('B0', (0, 0))
doc.saveas(os.path.join(seeds, 'dxf_reader', 'large-nested-blocks.dxf'))

# Registry files: a key 10,000 levels deep, one just past the limit of 512,
# and one key of 15,000 values and 15,000 sub keys (under a megabyte).
head = '; Zarn registry\n\n'
for levels in (513, 10000):
    write('registry_text', 'deep-%d.reg' % levels,
          head + '[HKEY_CURRENT_USER' + '\\k' * levels + ']\n"v"="deep"\n')
many = [head, '[HKEY_CURRENT_USER\\Many]\n']
many += ['"Value%d"="%d"\n' % (i, i) for i in range(15000)]
many += ['\n[HKEY_CURRENT_USER\\Many\\Key%d]\n' % i for i in range(15000)]
write('registry_text', 'many.reg', ''.join(many))

# Expressions: the byte that picks decimal units and degrees, then brackets
# nested 100,000 deep.
write('calculator', 'nested-brackets', '3' + '(' * 100000 + '1' + ')' * 100000)
