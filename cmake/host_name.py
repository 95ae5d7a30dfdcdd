#!/usr/bin/env python3
"""HomePageHost: the bare host name written into the home-page settings.

  host_name.py hosts FILE                      the hosts of FILE, one a line, all checked
  host_name.py settings HOST_FILE TEMPLATE OUT  the settings text for the host in HOST_FILE

A host is ASCII letters, digits, hyphens and dots: labels of 1 to 63 characters that
neither begin nor end with a hyphen, 253 characters in all; a host of a hosts file, at
most 234, so that every file its variant gets has a name of at most 255 bytes. A refusal
is one line on stderr naming the option and the reason, and the exit status is 1.
"""
import re
import sys

from refusal import shown

LABEL_MOST = 63
HOST_MOST = 253
# The names of the files a partner's variant gets (scripts/release --hosts), and how long
# a file name may be on Linux's file systems and on Windows'.
VARIANT_FILES = ("installer-{host}.exe", "installer-{host}.record.txt")
FILE_NAME_MOST = 255
VARIANT_HOST_MOST = FILE_NAME_MOST - max(len(name.format(host="")) for name in VARIANT_FILES)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*://")


def bare_part(host):
    """What is left of a URL-like text once scheme, user, path and port are dropped."""
    rest = SCHEME.sub("", host).split("/", 1)[0].rsplit("@", 1)[-1]
    return rest.split(":", 1)[0]


def reason_refused(host):
    """Why HOST cannot be written into the settings, or None when it can."""
    if host == "":
        return "it is empty"
    scheme = SCHEME.match(host)
    if scheme:
        return refusal_with_suggestion(f"it begins with a scheme ('{scheme.group(0)}')", host)
    if "/" in host:
        path = host.split("/", 1)[1]
        if path == "":
            return refusal_with_suggestion("it ends in a slash", host)
        return refusal_with_suggestion(f"it has a path ('/{path}')", host)
    port = re.search(r":[0-9]*$", host)
    if port:
        return refusal_with_suggestion(f"it has a port ('{port.group(0)}')", host)
    if not host.isascii():
        try:
            ascii_form = host.encode("idna").decode("ascii")
        except UnicodeError:
            return "it is not ASCII, and has no ASCII (punycode) form"
        return f"it is not ASCII; its ASCII (punycode) form is '{ascii_form}'"
    wrong = re.search(r"[^A-Za-z0-9.-]", host)
    if wrong:
        return f"it holds {shown(wrong.group(0))}, which a host name cannot: only letters, digits, hyphens and dots"
    if len(host) > HOST_MOST:
        return f"it is {len(host)} characters long; a host name has at most {HOST_MOST}"
    if host.startswith("."):
        return "it begins with a dot"
    if host.endswith("."):
        return "it ends in a dot"
    for label in host.split("."):
        if label == "":
            return "it has an empty label (two dots in a row)"
        if len(label) > LABEL_MOST:
            return f"its label '{label}' is {len(label)} characters long; a label has at most {LABEL_MOST}"
        if label.startswith("-") or label.endswith("-"):
            return f"its label '{label}' {'begins' if label.startswith('-') else 'ends'} with a hyphen"
    return None


def refusal_with_suggestion(reason, host):
    bare = bare_part(host)
    if bare and reason_refused(bare) is None:
        return f"{reason}; give the host alone: '{bare}'"
    return reason


def refusal(host):
    """The whole refusal line for HOST, or None."""
    reason = reason_refused(host)
    return None if reason is None else f"HomePageHost {shown(host)} is refused: {reason}"


def settings_for(host, template):
    """The settings text (UTF-8, before cmake/gbk_crlf.sh) for HOST from the TEMPLATE's text."""
    return template.replace("@HomePageHost@", host)


def settings_text(host_file, template, out):
    with open(host_file, encoding="utf-8", newline="") as f:
        host = f.read()
    refused = refusal(host)
    if refused:
        print(refused, file=sys.stderr)
        return 1
    with open(template, encoding="utf-8", newline="") as f:
        text = settings_for(host, f.read())
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


def listed_hosts(path):
    """The hosts FILE names, one a line (a byte-order mark at its start, blanks around them
    and empty lines ignored), and a refusal line for each one refused or named twice; host
    names ignore case."""
    hosts, refusals, seen = [], [], {}
    with open(path, encoding="utf-8-sig", errors="surrogateescape") as f:
        for number, line in enumerate(f, 1):
            host = line.strip()
            if not host:
                continue
            where = f"--hosts {shown(path)} line {number}"
            refused = refusal(host)
            if not refused and len(host) > VARIANT_HOST_MOST:
                record = VARIANT_FILES[-1].format(host="<host>")
                refused = (f"HomePageHost {shown(host)} is refused: it is {len(host)} characters long; a partner's "
                           f"host has at most {VARIANT_HOST_MOST}, so that the name of its variant's build record, "
                           f"{record}, fits the {FILE_NAME_MOST} bytes a file name may have")
            if refused:
                refusals.append(f"{where}: {refused}")
            elif host.lower() in seen:
                refusals.append(f"{where}: {host} is named already on line {seen[host.lower()]}")
            else:
                seen[host.lower()] = number
                hosts.append(host)
    if not hosts and not refusals:
        refusals.append(f"--hosts {shown(path)} is refused: it names no host")
    return hosts, refusals


def main():
    if sys.argv[1] == "hosts":
        hosts, refusals = listed_hosts(sys.argv[2])
        for line in refusals:
            print(line, file=sys.stderr)
        if refusals:
            return 1
        print("\n".join(hosts))
        return 0
    return settings_text(*sys.argv[2:5])


if __name__ == "__main__":
    sys.exit(main())
