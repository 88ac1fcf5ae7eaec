#!/usr/bin/env python3
"""Where the memory of a set of processes goes, from /proc/PID/smaps.

  dock-memory.py PID...

prints, per process, its Pss and private dirty memory and the mappings that hold the most of
it, by kind: the heap, other anonymous memory (JavaScriptCore's heap and the allocators' arenas
are anonymous), stacks, shared memory, and each file (libraries, fontconfig's caches, fonts)
by name. Figures in kB.
"""

import os
import sys


def kind_of(name):
    if name == "[heap]":
        return "[heap]"
    if name.startswith("[stack") or name == "[vvar]" or name == "[vdso]":
        return "[stack, vdso]"
    if name == "" or name.startswith("[anon"):
        return "[anonymous]"
    if name.startswith("/dev/shm") or name.startswith("/memfd:") or name.startswith("/SYSV"):
        return "[shared memory]"
    return os.path.basename(name.split(" (deleted)")[0])


def read(pid):
    kinds = {}
    current = None
    with open(f"/proc/{pid}/smaps") as smaps:
        for line in smaps:
            head = line.split(None, 5)
            if "-" in head[0] and len(head) >= 5 and ":" not in head[0]:
                current = kinds.setdefault(kind_of(head[5].strip() if len(head) > 5 else ""), [0, 0])
            elif head[0] == "Pss:":
                current[0] += int(head[1])
            elif head[0] == "Private_Dirty:":
                current[1] += int(head[1])
    return kinds


def main(pids):
    for pid in pids:
        try:
            name = open(f"/proc/{pid}/comm").read().strip()
            kinds = read(pid)
        except OSError:
            continue
        pss = sum(v[0] for v in kinds.values())
        dirty = sum(v[1] for v in kinds.values())
        print(f"{pid} {name}: Pss {pss} kB, private dirty {dirty} kB")
        for kind, (p, d) in sorted(kinds.items(), key=lambda item: -item[1][0])[:12]:
            print(f"    {p:>8} {d:>8}  {kind}")


if __name__ == "__main__":
    main(sys.argv[1:])
