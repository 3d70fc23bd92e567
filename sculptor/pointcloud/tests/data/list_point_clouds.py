"""Prints what a saved drawing holds of point clouds, as ezdxf reads it: a
line per ACDBPOINTCLOUDEX entity (its handle and the handle of its
definition, group 340) and per ACDBPOINTCLOUDDEFEX object (its handle and
its source file, group 1), sorted."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
lines = []
for entity in doc.modelspace():
    if entity.dxftype() == 'ACDBPOINTCLOUDEX':
        tags = entity.xtags.get_subclass('AcDbPointCloudEx')
        lines.append('entity %s' % tags.get_first_value(340))
for entity in doc.objects:
    if entity.dxftype() == 'ACDBPOINTCLOUDDEFEX':
        tags = entity.xtags.get_subclass('AcDbPointCloudDefEx')
        lines.append('definition %s %s' % (entity.dxf.handle, tags.get_first_value(1)))
print('\n'.join(sorted(lines)))
