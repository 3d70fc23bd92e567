# Prints the header's current material ($CMATERIAL) and the name of the
# MATERIAL object of that handle.
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
handle = doc.header.get("$CMATERIAL", "-")
material = doc.entitydb.get(handle) if handle != "-" else None
name = material.dxf.name if material is not None and material.dxftype() == "MATERIAL" else "-"
print("CMATERIAL %s %s" % (handle, name))
