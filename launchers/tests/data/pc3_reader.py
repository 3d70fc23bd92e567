# Reads a plotter configuration (PC3) file on its own and prints its fields
# in file order, one "name=value" line each (the DEVMODE block in hex), or
# "unreadable" when the file is no configuration.
import struct
import sys

INT_FIELDS = ["rasterandrenderdpi", "oledpi", "globaldpi", "gditextout", "ttftextfill", "overwrite", "paper_size",
              "paper_length", "paper_width", "quality", "scale", "defaultsource", "color", "yresolution",
              "logpixels", "ttoption", "dithertype", "mediatype", "specversion", "driverversion",
              "paper_orientation"]


class Reader:
    def __init__(self, data):
        self.data = data
        self.at = 0

    def take(self, count):
        if self.at + count > len(self.data):
            raise ValueError("the file ends early")
        chunk = self.data[self.at:self.at + count]
        self.at += count
        return chunk

    def unpack(self, form):
        return struct.unpack("<" + form, self.take(struct.calcsize("<" + form)))[0]

    def length(self):
        count = self.unpack("B")
        if count < 0xFF:
            return count, False
        count = self.unpack("H")
        if count == 0xFFFE:
            count, _ = self.length()
            return count, True
        if count == 0xFFFF:
            count = self.unpack("I")
        return count, False

    def string(self):
        count, wide = self.length()
        if wide:
            return self.take(2 * count).decode("utf-16-le")
        return self.take(count).decode("latin-1")


def read_pc3(path):
    with open(path, "rb") as handle:
        reader = Reader(handle.read())
    fields = []
    version = reader.string()
    if version not in ("PC3Version 1.0", "PC3Version 1.1"):
        return None
    fields.append(("version", version))
    size = reader.unpack("I")
    fields.append(("devmode", reader.take(size).hex()))
    for name in ["description", "driverstring", "driverdata", "stylefile", "pmpfile"]:
        fields.append((name, reader.string()))
    for name in INT_FIELDS:
        fields.append((name, reader.unpack("i")))
    fields.append(("plot_name", reader.string()))
    fields.append(("port", reader.string()))
    for name in ["printorder", "defaultWidth", "colormode"]:
        fields.append((name, reader.unpack("i")))
    fields.append(("server_name", reader.string()))
    fields.append(("port_rate", reader.unpack("I")))
    fields.append(("port_protocol", reader.string()))
    fields.append(("port_flowcontrol", reader.string()))
    fields.append(("port_inputtime", reader.unpack("I")))
    fields.append(("port_outputtime", reader.unpack("I")))
    fields.append(("printer_type", reader.unpack("i")))
    fields.append(("driverinner", reader.string()))
    fields.append(("extension", reader.string()))
    if version == "PC3Version 1.1":
        fields.append(("print2file", reader.unpack("B")))
    if reader.at != len(reader.data):
        raise ValueError("bytes after the last field")
    return fields


try:
    fields = read_pc3(sys.argv[1])
except (OSError, ValueError, struct.error, UnicodeDecodeError):
    fields = None
if fields is None:
    print("unreadable")
else:
    for name, value in fields:
        print(f"{name}={value!s}".replace("\r", "\\r").replace("\n", "\\n"))
