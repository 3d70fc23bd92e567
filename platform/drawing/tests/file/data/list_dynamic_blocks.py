# ezdxf's view of a drawing's dynamic blocks: for each block record with an
# evaluation graph, "NAME GRAPH-TYPE" and the types of the graph's nodes
# (its 360 handles); for each block record tagged as a dynamic block's
# state, "NAME -> HANDLE".
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for record in doc.block_records:
    if record.has_extension_dict:
        xdict = record.get_extension_dict()
        graph = xdict.get("ACAD_ENHANCEDBLOCK")
        if graph is not None:
            nodes = [doc.entitydb[tag.value].dxftype()
                     for tag in graph.xtags.subclasses[1] if tag.code == 360]
            print(record.dxf.name, graph.dxftype(), " ".join(nodes))
    if record.has_xdata("AcDbBlockRepBTag"):
        handles = [value for code, value in record.get_xdata("AcDbBlockRepBTag") if code == 1005]
        print(record.dxf.name, "->", " ".join(doc.entitydb[h].dxf.name for h in handles))
