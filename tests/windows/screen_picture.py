"""The virtual X server's screen, from xwd's dump of the root window, and as a PNG file, with nothing but
Python's standard library."""

import struct
import subprocess
import zlib


def screen_dump():
    return subprocess.run(["xwd", "-root", "-silent"], capture_output=True, check=True).stdout


def save_png(dump, path):
    """Writes xwd's dump of a 24-bit screen (Xvfb's: four bytes a pixel, blue first) as a PNG file."""
    fields = struct.unpack_from(">25I", dump)
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bytes_per_line, masks, colours = fields[7], fields[12], fields[14:17], fields[19]
    if (byte_order, bytes_per_line // width, masks) != (0, 4, (0xFF0000, 0xFF00, 0xFF)):
        raise ValueError(f"xwd gave a screen of another form: {fields}")
    start = header_size + colours * 12
    raw = bytearray()
    for y in range(height):
        line = dump[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        row = bytearray(width * 3)
        row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
        raw += b"\0" + row

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                   + chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))
