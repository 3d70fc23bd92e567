# Writes a drawing whose circle carries a hyperlink under "PE_URL" while the
# drawing's application table lacks that name, as some programs save it.
import sys

import ezdxf

doc = ezdxf.new("R2010")
circle = doc.modelspace().add_circle((0, 0), 5)
circle.set_xdata(
    "PE_URL",
    [(1000, "http://www.example.com/plan.html"), (1002, "{"), (1000, "The plan"), (1000, ""), (1071, 1), (1002, "}")],
)
if "PE_URL" in doc.appids:
    doc.appids.remove("PE_URL")
doc.saveas(sys.argv[1])
