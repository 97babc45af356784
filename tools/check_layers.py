#!/usr/bin/env python3
"""Fails when a source file includes something its layer may not use.

The layers, bottom to top: src/core (rules without widgets: Qt Core and Gui
only), src/gui (widgets, the Qt host, the stage and the features on it, the
application that puts them together), src/main.cpp. Each folder may include
its own files and those of the folders listed for it below; a core file may
include no header of Qt Widgets or Qt Multimedia.

    python3 tools/check_layers.py [source root, default: src]
"""
import os
import re
import sys

CORE = ["core/text", "core/host", "core/store", "core/picture", "core/cipher", "core/draw", "core/fireworks", "core/shared"]
FEATURES = ["gui/draw", "gui/dialogs", "gui/appearance", "gui/menu", "gui/console"]

# What each folder may include besides itself.
ALLOWED = {
    "core/text": [],
    "core/host": [],
    "core/store": ["core/text"],
    "core/picture": ["core/store"],
    "core/cipher": ["core/host", "core/text", "core/store"],
    "core/draw": ["core/text", "core/host", "core/store", "core/picture"],
    "core/fireworks": [],
    "core/shared": ["core/text", "core/store", "core/draw"],
    "gui/widgets": CORE,
    "gui/host": CORE,
    "gui/stage": CORE + ["gui/widgets"],
    # The features stand side by side on the stage and never include each other.
    **{feature: CORE + ["gui/widgets", "gui/stage"] for feature in FEATURES},
    "gui/app": CORE + ["gui/widgets", "gui/host", "gui/stage"] + FEATURES,
}

QT_INCLUDE_ROOTS = ["/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6", "/usr/include/aarch64-linux-gnu/qt6"]
FORBIDDEN_IN_CORE_MODULES = ["QtWidgets", "QtMultimedia", "QtMultimediaWidgets"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def folder_of(path):
    """The layer folder of a path relative to the source root ("core/store"), or None."""
    parts = path.split("/")
    return "/".join(parts[:2]) if len(parts) > 2 else None


def widget_headers():
    names = set()
    for root in QT_INCLUDE_ROOTS:
        for module in FORBIDDEN_IN_CORE_MODULES:
            directory = os.path.join(root, module)
            if os.path.isdir(directory):
                names.update(os.listdir(directory))
                names.update(f"{module}/{n}" for n in os.listdir(directory))
    return names


def check(root):
    problems = []
    forbidden_qt = widget_headers()
    for directory, _, files in os.walk(root):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            full = os.path.join(directory, name)
            path = os.path.relpath(full, root).replace(os.sep, "/")
            folder = folder_of(path)
            if path == "main.cpp":
                continue
            if folder not in ALLOWED:
                problems.append(f"{path}: not in any layer folder")
                continue
            allowed = set(ALLOWED[folder]) | {folder}
            with open(full, encoding="utf-8") as source:
                for number, line in enumerate(source, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, target = match.groups()
                    if kind == '"':
                        target_folder = folder_of(target)
                        if target_folder not in allowed:
                            problems.append(f"{path}:{number}: includes {target} ({target_folder} is above or beside {folder})")
                    elif folder.startswith("core/") and target in forbidden_qt:
                        problems.append(f"{path}:{number}: includes the widget or multimedia header <{target}>")
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    problems = sorted(check(root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} include(s) against the layers")
        return 1
    print("layers: every include points down")
    return 0


if __name__ == "__main__":
    sys.exit(main())
