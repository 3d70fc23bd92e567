#!/usr/bin/env python3
"""Plot files for the plotprobe script test, made as another program would
write them, and the checks of what zarn wrote back.

    plot_files.py make FOLDER APPDATA   writes the fixtures
    plot_files.py check FOLDER APPDATA  checks zarn's files; exit 1 with the reasons
"""
import configparser
import os
import struct
import sys
import zlib

HEX = "0123456789ABCDEF"


def archive_string(text):
    """A string in the archive's Unicode form: 0xFF, 0xFFFE, the length, UTF-16LE."""
    units = text.encode("utf-16-le")
    count = len(units) // 2
    if count < 0xFF:
        length = bytes([count])
    elif count < 0xFFFE:
        length = b"\xff" + struct.pack("<H", count)
    else:
        length = b"\xff" + struct.pack("<HI", 0xFFFF, count)
    return b"\xff" + struct.pack("<H", 0xFFFE) + length + units


def string_length_only(count):
    return b"\xff" + struct.pack("<HHI", 0xFFFE, 0xFFFF, count)


def i32(*values):
    return struct.pack("<%di" % len(values), *values)


def u32(*values):
    return struct.pack("<%dI" % len(values), *values)


def name_field(text):
    units = text.encode("utf-16-le")
    return units + b"\0" * (128 - len(units))


def devmode(length, driver_extra=None):
    block = bytearray((i * 7 + 3) & 0xFF for i in range(length))
    block[0:14] = "Plotter".encode("utf-16-le")
    struct.pack_into("<HH", block, 68, 220, length - 220 if driver_extra is None else driver_extra)
    block[78] = 0x3A
    return bytes(block)


def driver_data(block):
    return "\r\n" + "".join(HEX[b & 0xF] + HEX[b >> 4] for b in block) + "\r\n"


def pc3(version="PC3Version 1.1", block=None, size=None, description="大幅面绘图仪 A0 (中文)", huge_string=False):
    block = devmode(224) if block is None else block
    out = archive_string(version) + u32(len(block) if size is None else size) + block
    out += string_length_only(0x7FFFFFFF) if huge_string else archive_string(description)
    out += archive_string("HP DesignJet 500") + archive_string(driver_data(block))
    out += archive_string("monochrome.ctb") + archive_string("Plot\\PMP\\in.pmp")
    out += i32(6, 7, 50, 1, 1, 0, 9, 2970, 2100, 600, 100, 15, 2, 600, 600, 3, 4, 5, 1025, 2, 1)
    out += archive_string("DesignJet 500 绘图仪") + archive_string("FILE:") + i32(1, 914, 2) + archive_string("")
    out += u32(9600) + archive_string("7E1") + archive_string("Xon/Xoff") + u32(5000, 30000)
    out += i32(1) + archive_string("ZarnHPGL") + archive_string("plt") + b"\x01"
    return out


def pmp():
    out = archive_string("PMPVER1.0") + archive_string("ZarnHPGL")
    for text in ("ISO A1", "Roll 914", "A4 wider", "Letter", "1.500000", "-2.000000", "1.010000", "0.990000"):
        out += archive_string(text)
    out += i32(1, 1, 1)
    out += i32(4097) + name_field("自定义 914 x 1200") + i32(9140, 12000, 50, 50, 50, 50, 1, 1)
    out += i32(9) + name_field("A4") + i32(0, 0, 100, 110, 120, 130, 1, 1)
    out += name_field("Letter") + i32(1) + b"\x01\0\0\0"
    return out


def template():
    models = [("惠普", [("DesignJet 500", 2, "", "ZARN HDI PC3" + "0" * 440, "LPT1:", "ZarnHPGL", "大幅面", "plt"),
                        ("DesignJet 800", 3, "x", "", "COM1:", "ZarnHPGL2", "", "plt")]),
              ("Océ", [("TDS 400", 1, "", "", "FILE:", "ZarnOce", "roll", "hpg")])]
    out = i32(4097) + archive_string("ZARN HDI Driver List;Draft by Tolvex") + i32(len(models))
    for maker, records in models:
        out += archive_string(maker) + i32(len(records))
        for name, version, second, data, port, inner, description, extension in records:
            out += archive_string(name) + i32(version) + archive_string(second) + archive_string(data)
            out += archive_string(port) + archive_string(inner) + archive_string(description) + archive_string(extension)
    return out


def pss():
    out = u32(4099) + archive_string("plotstampTmpfile")
    out += i32(1, 0, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 2, 0, 1)
    out += struct.pack("<9d", 3.0, 4.0, 12.0, 13.0, 14.0, 6.0, 0.5, 0.25, 0.125)
    out += i32(-16, 0, 0, 0, 700) + bytes([0, 0, 0, 134, 3, 2, 1, 34]) + archive_string("宋体")
    out += archive_string("Project") + archive_string("Sheet") + archive_string("Tower") + archive_string("A-101")
    out += i32(2) + archive_string("Project") + archive_string("Tower") + archive_string("Sheet") + archive_string("A-101")
    return out + archive_string("C:\\logs\\stamp.log")


def foreign(text, size=None, damage=False):
    stream = bytearray(zlib.compress(text))
    if damage:
        stream[len(stream) // 2:] = b"\x00" * (len(stream) - len(stream) // 2)
        stream[2] = 0xFF
    return b"h" * 52 + u32(len(text) if size is None else size, len(stream)) + bytes(stream)


FOREIGN_TEXT = b"Name=Plotter\nMedia{\nSize=A4\nValue=\"x\" &lt;\n}\n"

DAMAGED_PC3 = {
    "cut.pc3": lambda: pc3()[: len(pc3()) // 2],
    "version20.pc3": lambda: pc3(version="PC3Version 2.0"),
    "size219.pc3": lambda: pc3(block=devmode(219, 0)),
    "extra.pc3": lambda: pc3(block=devmode(224, 100)),
    "hugestring.pc3": lambda: pc3(huge_string=True),
}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def make(folder, appdata):
    write(os.path.join(folder, "in.pc3"), pc3())
    write(os.path.join(appdata, "Plot", "PMP", "in.pmp"), pmp())
    for name, data in DAMAGED_PC3.items():
        write(os.path.join(folder, "damaged", name), data())
    write(os.path.join(folder, "in.ptm"), template())
    write(os.path.join(folder, "in.pss"), pss())
    write(os.path.join(folder, "old.pss"), b"%PATHNAME%%DATETIME%%UNIT1%%OFFSETX25.4%")
    write(os.path.join(folder, "good.cfg"), foreign(FOREIGN_TEXT))
    write(os.path.join(folder, "damaged.cfg"), foreign(FOREIGN_TEXT, damage=True))
    write(os.path.join(folder, "huge.cfg"), foreign(FOREIGN_TEXT, size=0xFFFFFFFF))
    write(os.path.join(appdata, "DwfPrecision.ini"),
          "[Precision:Mine]\r\nDescription=mine\r\nUnitType=Metric\r\nUnitScale=cm\r\nDesiredPrecision=0.500000\r\n"
          "GradientResolution=150\r\nColorAndGrayscaleResolution=200\r\nBlackAndWhiteResolution=300\r\n".encode())


def check(folder, appdata):
    problems = []

    def same(what, written, expected):
        if not os.path.exists(written):
            problems.append("%s: %s was not written" % (what, written))
        elif read(written) != expected:
            problems.append("%s: %s differs from what was read" % (what, written))

    same("PC3", os.path.join(folder, "out.pc3"), pc3())
    same("PMP", os.path.join(appdata, "Plot", "PMP", "in.pmp"), pmp())
    same("template", os.path.join(folder, "out.ptm"), template())
    same("plot stamp", os.path.join(folder, "out.pss"), pss())
    for name in DAMAGED_PC3:
        if os.path.exists(os.path.join(folder, "damaged", "written-" + name)):
            problems.append("a damaged PC3 file %s was written back" % name)

    old_path = os.path.join(folder, "old-out.pss")
    old = read(old_path) if os.path.exists(old_path) else b""
    signature = archive_string("plotstampTmpfile")
    if len(old) < 4 + len(signature) + 64 + 72:
        old = b"\0" * (4 + len(signature) + 64 + 72)
        problems.append("the old plot stamp text was not written")
    version, = struct.unpack_from("<I", old, 0)
    if version != 4099 or old[4:4 + len(signature)] != signature:
        problems.append("the old plot stamp text was not written as version 4099")
    at = 4 + len(signature)
    flags = struct.unpack_from("<16i", old, at)
    lengths = struct.unpack_from("<9d", old, at + 64)
    if flags[0] != 1 or flags[4] != 1 or flags[15] != 1:
        problems.append("old plot stamp: drawing name %d, date %d, units %d" % (flags[0], flags[4], flags[15]))
    if abs(lengths[0] - 25.4) > 1e-9 or abs(lengths[6] - 1.0) > 1e-9:
        problems.append("old plot stamp: offset X %r mm, %r inch" % (lengths[0], lengths[6]))

    presets = configparser.ConfigParser()
    presets.read(os.path.join(appdata, "DwfPrecision.ini"), encoding="utf-8")
    for section in ("For Manufacturing", "For Architecture", "For Civil Engineering", "Precision:Mine"):
        if not presets.has_section(section):
            problems.append("DwfPrecision.ini lacks [%s]" % section)
    if presets.has_section("For Architecture"):
        architecture = presets["For Architecture"]
        if architecture.get("DesiredPrecision") != "0.062500" or architecture.get("UnitType") != "Imperial":
            problems.append("For Architecture: %s" % dict(architecture))
    if presets.has_section("Precision:Mine") and presets["Precision:Mine"].get("UnitScale") != "cm":
        problems.append("Precision:Mine: %s" % dict(presets["Precision:Mine"]))

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    command, folder, appdata = sys.argv[1:4]
    if command == "make":
        make(folder, appdata)
        sys.exit(0)
    sys.exit(check(folder, appdata))
