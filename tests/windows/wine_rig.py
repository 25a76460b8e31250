"""Runs Windows programs under wine in a throw-away prefix.

A WinePrefix lives in a temporary folder of its own (created with wineboot, removed with its
wineserver on close), with its own HOME and temporary folder, so tests never touch a user's
~/.wine or home and can run side by side. Windows programs that need a screen get a
PrivateDisplay (tests/harness/private_display.py).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from private_display import without_display  # noqa: E402
from test_lifetime import Owned, adopt_orphans, die_with_parent, in_folder  # noqa: E402


class WineError(RuntimeError):
    pass


def windows_path(path):
    """The path wine's Z: drive gives a file of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix(Owned):
    def __init__(self, wine, keep=False):
        self.wine = wine
        self.keep = keep
        self.folder = tempfile.mkdtemp(prefix="reziz-wine-")
        self.own()
        # wineserver and wine's own services leave the program that started them: they become
        # this process's children, so that they end with it even when it is killed.
        adopt_orphans()
        # Everything wine and its libraries write (fontconfig's cache, wineserver's socket
        # folder) stays in the prefix's folder.
        self.env = in_folder(without_display(), self.folder)
        self.env.update({
            "WINEPREFIX": os.path.join(self.folder, "prefix"),
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer prompts (nothing here needs .NET or a browser), and no
            # menu entries or file associations written for the Windows programs.
            "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
        })
        try:
            result = subprocess.run([wine, "wineboot", "-i"], env=self.env, capture_output=True, text=True,
                                    errors="replace", timeout=300, preexec_fn=die_with_parent)
            if not os.path.isfile(os.path.join(self.env["WINEPREFIX"], "system.reg")):
                raise WineError("wineboot made no prefix:\n" + result.stdout + result.stderr)
            # A crashing program ends with its exit code instead of waiting for someone to
            # close wine's crash dialog.
            self.run("reg", "add", "HKCU\\Software\\Wine\\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD",
                     "/d", "0", "/f", timeout=120)
        except BaseException:
            self.close()
            raise

    def temp(self, name):
        return os.path.join(self.folder, name)

    def environment(self, display):
        return dict(self.env) if display is None else display.env(self.env)

    def run(self, program, *args, display=None, timeout=600, check=True):
        """Runs a Windows program (on `display`, a PrivateDisplay, if given); file arguments are
        given as Windows paths by the caller."""
        result = subprocess.run([self.wine, program, *args], env=self.environment(display), stdin=subprocess.DEVNULL,
                                capture_output=True, text=True, errors="replace", timeout=timeout,
                                preexec_fn=die_with_parent)
        if check and result.returncode != 0:
            raise WineError("%s %s exited with %d:\n%s%s" % (program, " ".join(args), result.returncode,
                                                              result.stdout, result.stderr))
        return result

    def start(self, program, *args, display=None):
        return subprocess.Popen([self.wine, program, *args], env=self.environment(display), stdin=subprocess.DEVNULL,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace",
                                preexec_fn=die_with_parent)

    def close(self):
        wineserver = os.path.join(os.path.dirname(self.wine), "wineserver")
        env = getattr(self, "env", {})
        if os.path.exists(wineserver) and os.path.isdir(env.get("WINEPREFIX", "")):
            subprocess.run([wineserver, "-k"], env=env, capture_output=True, timeout=60)
        if not self.keep:
            shutil.rmtree(self.folder, ignore_errors=True)
        self.disown()


def wait_for_line(process, prefix, timeout):
    """Reads the process's output until a line starting with `prefix`; None when it ends first."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        line = process.stdout.readline()
        if not line:
            return None
        if line.startswith(prefix):
            return line.strip()
    return None
