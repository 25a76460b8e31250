#!/usr/bin/env python3
"""run_under_wine.py [--display] WINE PROGRAM [ARGS...]: runs a Windows test program under wine
in a throw-away prefix (with --display: on a virtual display of its own) and exits with its
exit code. The test programs of the Windows build are registered with this as their emulator,
so that CTest runs them like native ones."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from private_display import PrivateDisplay  # noqa: E402
from test_lifetime import arm_deadline  # noqa: E402
from wine_rig import WinePrefix  # noqa: E402


def main():
    args = sys.argv[1:]
    with_display = args[:1] == ["--display"]
    if with_display:
        args = args[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    wine, program, args = args[0], args[1], args[2:]
    arm_deadline()
    display = PrivateDisplay() if with_display else None
    prefix = None
    try:
        prefix = WinePrefix(wine, keep=os.environ.get("REZIZ_WINE_KEEP", "0") not in ("", "0"))
        result = prefix.run(program, *args, display=display, check=False)
    finally:
        if prefix is not None:
            prefix.close()
        if display is not None:
            display.close()
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
