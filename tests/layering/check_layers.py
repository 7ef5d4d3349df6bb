#!/usr/bin/env python3
"""Fails when a source file includes from a layer it must not see.

Audio side: dsp < data < engine < plugin. GUI: foundation < widgets < panels < editor,
each on top of the audio side. A call that must go up goes through an interface of the
lower layer that a higher one implements, never through an include.

Usage: check_layers.py SRC_DIR
"""
import os
import re
import sys

AUDIO = {"dsp", "data", "engine", "plugin"}

# The top folders each top folder may include from.
ALLOWED = {
    "dsp": {"dsp"},
    "data": {"data", "dsp"},
    "engine": {"engine", "data", "dsp"},
    # the processor creates the editor window, and nothing else of the GUI
    "plugin": AUDIO | {"editor"},
    "foundation": AUDIO | {"foundation"},
    "widgets": AUDIO | {"foundation", "widgets"},
    "panels": AUDIO | {"foundation", "widgets", "panels"},
    "editor": AUDIO | {"foundation", "widgets", "panels", "editor"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def top_folder(path, src):
    rel = os.path.relpath(path, src)
    return rel.split(os.sep)[0] if os.sep in rel else None


def resolve(included, including_file, src):
    beside = os.path.normpath(os.path.join(os.path.dirname(including_file), included))
    if os.path.exists(beside):
        return beside
    from_root = os.path.normpath(os.path.join(src, included))
    return from_root if os.path.exists(from_root) else None


def violations(src):
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            layer = top_folder(path, src)
            if layer not in ALLOWED:
                yield f"{os.path.relpath(path, src)}: folder '{layer}' has no layer"
                continue
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = resolve(match.group(1), path, src)
                    target_layer = top_folder(target, src) if target else None
                    if target_layer and target_layer not in ALLOWED[layer]:
                        yield (f"{os.path.relpath(path, src)}:{number}: {layer} includes "
                               f"\"{match.group(1)}\" from {target_layer}")


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else "src"
    found = list(violations(os.path.abspath(src)))
    for v in found:
        print(v)
    print(f"{len(found)} layering violation(s) in {src}" if found else f"layers kept in {src}")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
