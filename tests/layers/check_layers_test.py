#!/usr/bin/env python3
"""The floor check on a small planted tree: every bad include is named, every allowed one is not.
Usage: check_layers_test.py PATH/TO/check_layers"""
import os
import subprocess
import sys
import tempfile

# (file, the line it holds, whether the check must name it)
CASES = [
    ("platform/node.h", '#include "platform/scene.h"', False),
    ("platform/scene.h", '#include "core/manager.h"', True),  # the engine reaches up
    ("ui/language/table.cpp", '#include "core/content/content.h"', True),
    ("ui/widgets/label.cpp", '#include "ui/language/table.h"', False),  # one way on its floor
    ("ui/language/words.cpp", '#include "ui/widgets/label.h"', True),  # and not back
    ("core/manager.cpp", '#include "ui/notices/notice.h"', False),
    ("core/keys.cpp", '#include "world/luoi.h"', True),
    ("core/grid.cpp", "#include <SDL.h>", True),
    ("ui/hud/hud.cpp", '#include "ui/flyins/fly.h"', False),
    ("ui/popups/popup.cpp", '#include "world/luoi.h"', True),  # a new ui folder is ui game
    ("inventory/stock.cpp", '#include "world/grid_object.h"', False),
    ("world/grid_object.cpp", '#include "inventory/stock.h"', True),
    ("trade/nha_dan.cpp", '#include "inventory/stock.h"', False),
    ("trade/nha_gara.cpp", '#include "shop/item_shop.h"', True),  # features never meet by include
    ("beehives/hive.cpp", '#include "composition/play_scene.h"', True),  # a new folder is a feature
    ("composition/play_scene.cpp", '#include "beehives/hive.h"', False),
    ("app/main.cpp", "#include <SDL.h>", False),
]


def main():
    check = sys.argv[1]
    with tempfile.TemporaryDirectory() as root:
        for rel, line, _ in CASES:
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "a", encoding="utf-8") as f:
                f.write("// planted\n" + line + "\n")
        run = subprocess.run([sys.executable, check, root], capture_output=True, text=True)
    failures = []
    for rel, line, bad in CASES:
        named = f"src/{rel}:2:" in run.stdout
        if named != bad:
            failures.append(f"{rel}: {line!r} {'not named' if bad else 'named'} by the check")
    if run.returncode != (1 if any(bad for *_, bad in CASES) else 0):
        failures.append(f"exit status {run.returncode}")
    for f in failures:
        print(f)
    if failures:
        print(run.stdout)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
