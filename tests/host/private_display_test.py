#!/usr/bin/env python3
"""The tests' virtual displays are private: only the programs handed a display's authority can
use it, and the runner CTest starts display tests with fails on a program's exit code.

Usage: private_display_test.py REZIZ_HOST VST3_BUNDLE [unittest options]
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from private_display import PrivateDisplay, without_display  # noqa: E402
from test_lifetime import arm_deadline, die_with_parent  # noqa: E402

HOST = VST3 = None  # set by main()
RUNNER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness", "private_display.py")

# Prints "connected" when Xlib opens the display its environment names, "refused" otherwise.
PROBE = ("import ctypes; x = ctypes.CDLL('libX11.so.6'); x.XOpenDisplay.restype = ctypes.c_void_p; "
         "print('connected' if x.XOpenDisplay(None) else 'refused')")


# Programs that were not handed a display's authority: one that knows its name, and one given
# no display at all (Xlib, and JUCE, then try :0).
STRANGERS = ("knows the display's name", "given no display")


def stranger(display, what):
    env = without_display()
    if what == "knows the display's name":
        env["DISPLAY"] = display.name
    return env


def probe(env):
    result = subprocess.run([sys.executable, "-c", PROBE], env=env, capture_output=True, text=True, timeout=60)
    return result.stdout.strip()


def wait_until_loaded(process, module, timeout=120):
    """Waits until the process has mapped `module` (a JUCE host loads a plug-in after it has set
    up its windowing, which is when it connects to a display); False if it ended first."""
    deadline = time.monotonic() + timeout
    while process.poll() is None and time.monotonic() < deadline:
        try:
            with open("/proc/%d/maps" % process.pid) as f:
                if module in f.read():
                    return True
        except OSError:
            pass
        time.sleep(0.05)
    return False


class PrivateDisplays(unittest.TestCase):
    def test_only_a_program_with_the_authority_connects(self):
        with PrivateDisplay() as display:
            self.assertEqual(probe(display.env()), "connected")
            self.assertEqual(probe(dict(display.env(), XAUTHORITY=os.devnull)), "refused")
            for what in STRANGERS:
                with self.subTest(what):
                    self.assertEqual(probe(stranger(display, what)), "refused")

    def test_a_host_without_the_authority_renders_on_while_the_display_closes(self):
        # A JUCE program refused a display runs headless; had it attached, closing the display
        # would end it with "X connection to ... broken".
        seconds = 600
        for what in STRANGERS:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder, PrivateDisplay() as display:
                output = os.path.join(folder, "out.wav")
                host = subprocess.Popen(
                    [HOST, VST3, "--set", "ovrsampling_type=X4", "--set", "stereo_proc=Stereo", "--signal", "riff",
                     "--seconds", str(seconds), "--output", output],
                    env=stranger(display, what), stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                    stderr=subprocess.PIPE, text=True, errors="replace", preexec_fn=die_with_parent)
                try:
                    loaded = wait_until_loaded(host, "Reziz.so")
                    time.sleep(0.5)
                    rendering = host.poll() is None
                    display.close()
                    out, err = host.communicate(timeout=600)
                finally:
                    if host.poll() is None:
                        host.kill()
                        host.wait()
                self.assertTrue(loaded and rendering, "the host ended before the display closed:\n" + err)
                self.assertEqual(host.returncode, 0, err[-2000:])
                self.assertIn("rendered %d samples x 2 channels" % (seconds * 48000), out)


class Runner(unittest.TestCase):
    """private_display.py [--expect TEXT] -- PROGRAM: passes only when PROGRAM exits 0 (and
    printed TEXT)."""

    CASES = [
        # (what the program does, --expect, runner's exit code is zero)
        ("prints the text and exits 0", "print('editor shown')", True),
        ("prints the text, then exits 3", "print('editor shown'); raise SystemExit(3)", False),
        ("prints the text, then crashes", "import os; print('editor shown', flush=True); os.abort()", False),
        ("exits 0 without the text", "print('nothing')", False),
    ]

    def test_exit_code_and_expected_text(self):
        for what, code, passes in self.CASES:
            with self.subTest(what):
                result = subprocess.run([sys.executable, RUNNER, "--expect", "editor shown", "--", sys.executable, "-c",
                                         code], capture_output=True, text=True, timeout=120)
                self.assertEqual(result.returncode == 0, passes, result.stderr)

    def test_the_program_sees_only_its_own_display(self):
        result = subprocess.run([sys.executable, RUNNER, "--expect", "connected", "--", sys.executable, "-c", PROBE],
                                capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


def main():
    global HOST, VST3
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    HOST, VST3 = sys.argv[1], sys.argv[2]
    arm_deadline()
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)


if __name__ == "__main__":
    main()
