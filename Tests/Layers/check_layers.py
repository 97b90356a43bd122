#!/usr/bin/env python3
"""Checks that the add-on's includes run one way, down its layers.

Every folder below Src (a subfolder is a folder of its own) is one layer. A file
may include headers of its own folder and of the folders below it in LAYERS,
never of one above; the folders include each other round no circle; and no file
of Src includes the simulated host (Sim/). An include is resolved as the
compiler resolves it: beside the including file first, then from Src.

  check_layers.py SRC [--table]
Prints each fault and exits 1 when there is one; --table prints each folder's
lines and the folders it includes.
"""
import os
import re
import sys

# Bottom first.
LAYERS = [
    "Pellam/Base",       # the shared base: log, statuses, JSON readers and sinks, the add-on's state
    "Attributes",        # the attribute exchange
    "Library/Download",  # the library download and loading
    "Bim/BimProperty",   # the model exchange: meta information and classifications
    "Bim",               # the model exchange
    "Library",           # the library objects
    "Pellam",            # the shell: entry points, palette, bridge, dispatcher, verbs
]

SOURCE_SUFFIXES = (".hpp", ".cpp", ".h", ".hh", ".cc", ".inl", ".def")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def _norm(path):
    return os.path.normpath(path).replace(os.sep, "/")


def _folder_of(src, path):
    return _norm(os.path.relpath(os.path.dirname(path), src))


def _resolve(src, including, quote, text):
    """The file an include names inside Src (absolute), or None."""
    candidates = []
    if quote == '"':
        candidates.append(os.path.join(os.path.dirname(including), text))
    candidates.append(os.path.join(src, text))
    for candidate in candidates:
        candidate = os.path.normpath(candidate)
        if os.path.isfile(candidate):
            inside = os.path.commonpath([os.path.abspath(candidate), os.path.abspath(src)])
            return candidate if inside == os.path.abspath(src) else None
    return None


def _names_simulated_host(src, including, quote, text):
    if _norm(text).startswith("Sim/"):
        return True
    if quote == '"':
        sim = os.path.abspath(os.path.join(src, "..", "Host", "Sim"))
        target = os.path.abspath(os.path.join(os.path.dirname(including), text))
        return os.path.commonpath([target, sim]) == sim
    return False


def _circles(graph):
    """Strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for successor in sorted(graph.get(node, ())):
            if successor not in index:
                visit(successor)
                low[node] = min(low[node], low[successor])
            elif successor in on_stack:
                low[node] = min(low[node], index[successor])
        if low[node] == index[node]:
            group = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.append(member)
                if member == node:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def scan(src):
    """(faults, folders): faults as text; folders maps each folder to its lines and
    the set of other folders it includes."""
    src = os.path.normpath(src)
    rank = {layer: i for i, layer in enumerate(LAYERS)}
    faults = []
    folders = {}
    for directory, subdirs, files in os.walk(src):
        subdirs.sort()
        for name in sorted(files):
            if not name.endswith(SOURCE_SUFFIXES):
                continue
            path = os.path.join(directory, name)
            shown = _norm(os.path.relpath(path, os.path.dirname(src)))
            folder = _folder_of(src, path)
            entry = folders.setdefault(folder, {"lines": 0, "includes": set()})
            if folder not in rank:
                faults.append(f"{shown}: its folder {folder} has no place in the layer order")
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
            entry["lines"] += len(lines)
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                quote, text = m.group(1), m.group(2)
                if _names_simulated_host(src, path, quote, text):
                    faults.append(f"{shown}:{number}: includes the simulated host ({text})")
                    continue
                target = _resolve(src, path, quote, text)
                if target is None:
                    continue
                to = _folder_of(src, target)
                if to == folder:
                    continue
                entry["includes"].add(to)
                if folder in rank and to in rank and rank[to] > rank[folder]:
                    faults.append(f"{shown}:{number}: includes {text}, of {to}, which lies above {folder}")
    graph = {folder: entry["includes"] for folder, entry in folders.items()}
    for group in _circles(graph):
        faults.append("folders include each other round a circle: " + ", ".join(group))
    return faults, folders


def table(folders):
    order = {layer: i for i, layer in enumerate(LAYERS)}
    rows = sorted(folders.items(), key=lambda item: order.get(item[0], len(LAYERS)))
    out = ["folder             lines  includes"]
    for folder, entry in rows:
        included = sorted(entry["includes"], key=lambda f: order.get(f, len(LAYERS)))
        out.append(f"{folder:<18} {entry['lines']:>5}  {', '.join(included) or '-'}")
    return "\n".join(out)


def main(argv):
    args = [a for a in argv[1:] if a != "--table"]
    if len(args) != 1 or not os.path.isdir(args[0]):
        print("usage: check_layers.py SRC [--table]", file=sys.stderr)
        return 2
    faults, folders = scan(args[0])
    if "--table" in argv:
        print(table(folders))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) in the includes of the layers")
        return 1
    print(f"includes run down the layers in {len(folders)} folders")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
