"""Layer states as another program keeps them in a drawing: "make PATH"
writes a drawing whose layer table holds two states in ACAD_LAYERSTATES,
one with a Chinese name; "list PATH" prints each state kept there (its
name and its tags) and the names of the other entries of the layer table's
extension dictionary. Exit status 1 when ezdxf cannot read the file."""
import sys

import ezdxf


def make(path):
    doc = ezdxf.new("R2010")
    doc.layers.add("Walls", color=1)
    doc.layers.add("Doors", color=3)
    extension = doc.layers.head.new_extension_dict()
    states = doc.objects.add_dictionary(owner=extension.dictionary.dxf.handle)
    extension.dictionary["ACAD_LAYERSTATES"] = states
    for name, walls_off in (("平面 状态", 1), ("Plan", 0)):
        state = doc.objects.add_xrecord(states.dxf.handle)
        state.reset([(91, 2047), (301, name), (290, 0), (302, "*"),
                     (8, "Walls"), (90, walls_off), (62, 1), (6, "Continuous"), (370, -3),
                     (8, "Doors"), (90, 0), (62, 3), (6, "Continuous"), (370, -3)])
        states[name] = state
    doc.saveas(path)


def list_states(path):
    doc = ezdxf.readfile(path)
    head = doc.layers.head
    if not head.has_extension_dict:
        return
    dictionary = head.get_extension_dict().dictionary
    for key in sorted(dictionary.keys()):
        if key != "ACAD_LAYERSTATES":
            print("ENTRY\t" + key)
    states = dictionary.get("ACAD_LAYERSTATES")
    if states is None:
        return
    for key, state in states.items():
        print("STATE\t" + key + "\t" + " ".join("%d=%s" % (tag.code, tag.value) for tag in state.tags))


if __name__ == "__main__":
    try:
        (make if sys.argv[1] == "make" else list_states)(sys.argv[2])
    except Exception as error:  # the test prints it
        print("ezdxf failed: %r" % (error,), file=sys.stderr)
        sys.exit(1)
