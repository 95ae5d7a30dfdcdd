"""How the build tells a refused input: one line, "<option> '<value>' is refused: <reason>"."""
import os
import stat
import unicodedata


class Refused(Exception):
    """The line that says which option is refused, and why."""


NAMED_ESCAPES = {"\n": "\\n", "\r": "\\r", "\t": "\\t"}


def escaped(character):
    """CHARACTER as a refusal shows it: control and format characters (a byte-order mark, a
    zero-width space), which would not show or would move the line, and bytes that are not
    UTF-8 (read with surrogateescape) as escapes; the rest as it is."""
    if character in NAMED_ESCAPES:
        return NAMED_ESCAPES[character]
    code = ord(character)
    if 0xDC80 <= code <= 0xDCFF:
        return f"\\x{code - 0xDC00:02x}"
    if unicodedata.category(character) in ("Cc", "Cf", "Cs", "Zl", "Zp"):
        return f"\\x{code:02x}" if code < 0x100 else f"\\u{code:04x}"
    return character


def shown(value):
    """A value as a refusal quotes it: on one line, whatever it holds, every character of it
    to be seen."""
    if value.isascii() and value.isprintable():
        return "'" + value + "'"
    return "'" + "".join(escaped(character) for character in value) + "'"


def refuse(option, value, reason):
    raise Refused(f"{option} {shown(value)} is refused: {reason}")


def file_problem(path):
    """Why PATH cannot be read as a file, or None."""
    try:
        status = os.stat(path)
    except OSError as error:
        return f"it cannot be read ({error.strerror})"
    if stat.S_ISDIR(status.st_mode):
        return "it is a folder, not a file"
    if not stat.S_ISREG(status.st_mode):
        return "it is not a regular file"
    if not os.access(path, os.R_OK):
        return "it cannot be read (Permission denied)"
    return None


def require_file(option, path):
    problem = file_problem(path)
    if problem:
        refuse(option, path, problem)
