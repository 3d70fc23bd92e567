"""Lists what ezdxf reads of a drawing's materials and of the entities'
materials, one a line: "MATERIAL name tag=... diffuse=method,value" and
"ENTITY type material=name"."""
import sys

import ezdxf


def main(path):
    try:
        doc = ezdxf.readfile(path)
    except Exception as error:
        print(f"cannot read {path}: {error}", file=sys.stderr)
        return 1
    names = {}
    for material in doc.objects.query("MATERIAL"):
        names[material.dxf.handle] = material.dxf.name
        # The "ACAD" group without its 1001 item.
        tag = material.get_xdata("ACAD") if material.has_xdata("ACAD") else []
        values = ",".join(str(value) for _, value in tag)
        print(f"MATERIAL {material.dxf.name} tag={values} "
              f"diffuse={material.dxf.get('diffuse_color_method')},{material.dxf.get('diffuse_color_value')}")
    for entity in doc.modelspace():
        handle = entity.dxf.get("material_handle")
        print(f"ENTITY {entity.dxftype()} material={names.get(handle, handle)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
