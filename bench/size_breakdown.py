#!/usr/bin/env python3
"""Breaks the installer's size down by origin, from the linker's map file.

Usage: size_breakdown.py installer.map installer.exe
Groups: payloads (the main program, stored or as its compressed record, and the
settings), pictures (banner and icon), libjpeg, checksum (libdeflate's CRC-32 and the
table of the payloads' checksums), decoder (7zip's LZMA2 decoder and the code that reads
a compressed record), runtime (C/C++ runtime and libgcc), own code, delay loading (the
delay-import thunks, their names and the helper), and the rest (headers, imports,
relocations, alignment)."""
import collections
import os
import re
import sys


def group(member):
    name = os.path.basename(member)
    if re.search(r'installer_payloads(_compressed)?_records', name):
        return 'records'
    if name.endswith('.res'):
        return 'pictures'
    if name.startswith('libjpeg'):
        return 'libjpeg'
    if name.startswith('libdeflate') or re.search(r'installer_payloads(_compressed)?_checksums', name):
        return 'checksum'
    if name.startswith('liblzma2dec') or name.startswith('decoded_content'):
        return 'decoder'
    # A library's own members, or a thin archive's (the ui library's), named by their path.
    if (name.startswith('libinstaller') or 'main_win32' in name or name.startswith('without_decoder')
            or re.search(r'/installer_\w+\.dir/', member)):
        return 'own code'
    # The thunks, names and descriptors of the delay-import libraries, and the helper.
    if '_delay_a_' in name or re.search(r'-delay(imp|-f|-n)\.o', name):
        return 'delay loading'
    return 'runtime'


def main():
    map_path, exe_path = sys.argv[1], sys.argv[2]
    sizes = collections.Counter()
    section = None
    started = False
    for line in open(map_path, errors='replace'):
        if line.startswith('Linker script and memory map'):
            started = True
        if not started:
            continue
        m = re.match(r'^ (\.\S+)\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$', line)
        if m:
            section = None
            if int(m.group(2), 16) and not m.group(1).startswith('.debug'):
                sizes[group(m.group(4))] += int(m.group(3), 16)
            continue
        m = re.match(r'^ (\.\S+)$', line.rstrip())
        if m:
            section = m.group(1)
            continue
        m = re.match(r'^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+(\S+)$', line)
        if m and section:
            if int(m.group(1), 16) and not section.startswith('.debug'):
                sizes[group(m.group(3))] += int(m.group(2), 16)
            section = None
    total = os.path.getsize(exe_path)
    build = os.path.dirname(os.path.dirname(os.path.abspath(exe_path)))
    payload_files = [os.path.join(build, 'payloads', f) for f in ('home_page_settings.ini',)]
    main_program = os.path.join(build, 'payloads', 'main_program.exe')
    if 'installer_payloads_compressed_records' in open(map_path, errors='replace').read():
        main_program = os.path.join(build, 'installer_payloads_compressed_MainProgramImage.record')
    payloads = sum(os.path.getsize(f) for f in payload_files + [main_program] if os.path.exists(f))
    banner = sizes.pop('records', 0) - payloads
    sizes['pictures'] += banner
    known = sum(sizes.values()) + payloads
    rows = [('payloads', payloads)] + sorted(sizes.items(), key=lambda kv: -kv[1]) + [('rest', total - known)]
    for name, size in rows:
        print(f'{name:10} {size:9,d} bytes  {size / 1024:7.1f} KiB')
    print(f'{"total":10} {total:9,d} bytes  {total / 1024:7.1f} KiB')
    beyond = total - payloads
    print(f'{"beyond payloads":10} {beyond:,d} bytes  {beyond / 1024:.1f} KiB')


if __name__ == '__main__':
    main()
