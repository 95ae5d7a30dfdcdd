"""How the build tells a refused input: one line, "<option> '<value>' is refused: <reason>"."""
import os
import stat


class Refused(Exception):
    """The line that says which option is refused, and why."""


def shown(value):
    """A value as a refusal quotes it: on one line, whatever it holds."""
    return "'" + value.replace("\n", "\\n").replace("\r", "\\r") + "'"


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
