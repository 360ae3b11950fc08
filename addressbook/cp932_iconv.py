# addressbook/cp932_iconv.py: glibc's iconv "CP932", called through ctypes, for the scripts
# that generate the code page's tables (make_canonical_pairs.py, make_unicode_codes.py), and
# the writing of the tables beside them.
# iconv's CP932 prefers the IBM extensions (0xFA40 to 0xFC4B) to the NEC-selected ones (0xED40
# to 0xEEFC), and JIS X 0208 to NEC row 13, as Windows does; Python's own cp932 codec prefers
# the NEC-selected codes and must not be used.
import ctypes
import os
import sys

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def fail(message):
    """Ends the script that runs, its name before message."""
    sys.exit("%s: %s" % (os.path.basename(sys.argv[0]), message))


def converter(to, frm):
    handle = libc.iconv_open(to.encode(), frm.encode())
    if handle == FAILED or handle is None:
        fail("iconv has no %s to %s" % (frm, to))
    return handle


def convert(handle, data):
    """The bytes data converts to, or None when iconv refuses any of it."""
    libc.iconv(handle, None, None, None, None)   # back to the initial state
    inbuf = ctypes.create_string_buffer(data, len(data))
    out = ctypes.create_string_buffer(64)
    inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
    outptr = ctypes.c_char_p(ctypes.addressof(out))
    inleft = ctypes.c_size_t(len(data))
    outleft = ctypes.c_size_t(64)
    if libc.iconv(handle, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr),
                  ctypes.byref(outleft)) == FAILED or inleft.value:
        return None
    return out.raw[:64 - outleft.value]


def lead_bytes():
    return list(range(0x81, 0xa0)) + list(range(0xe0, 0xfd))


def trail_bytes():
    return [t for t in range(0x40, 0xfd) if t != 0x7f]


def write_beside(name, lines, count):
    """Writes lines, with LF line ends, to the file name beside these scripts; count says what
    the table holds, for the message."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines))
    print("%s: %s" % (path, count))
