"""Runs Windows programs under wine in a throw-away prefix, and Xvfb displays for their windows.

A WinePrefix lives in a temporary folder of its own (created with wineboot, removed with its
wineserver on close), so tests never touch a user's ~/.wine and can run side by side.
"""

import os
import shutil
import struct
import subprocess
import tempfile
import time


class WineError(RuntimeError):
    pass


def windows_path(path):
    """The path wine's Z: drive gives a file of this machine."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class WinePrefix:
    def __init__(self, wine, keep=False):
        self.wine = wine
        self.keep = keep
        self.folder = tempfile.mkdtemp(prefix="reziz-wine-")
        self.env = dict(os.environ)
        self.env.update({
            "WINEPREFIX": os.path.join(self.folder, "prefix"),
            "WINEDEBUG": "-all",
            # No Mono or Gecko installer prompts: nothing here needs .NET or a browser.
            "WINEDLLOVERRIDES": "mscoree,mshtml=",
        })
        self.env.pop("DISPLAY", None)
        result = subprocess.run([wine, "wineboot", "-i"], env=self.env, capture_output=True, text=True,
                                timeout=300)
        if not os.path.isfile(os.path.join(self.env["WINEPREFIX"], "system.reg")):
            raise WineError("wineboot made no prefix:\n" + result.stdout + result.stderr)

    def temp(self, name):
        return os.path.join(self.folder, name)

    def environment(self, display):
        env = dict(self.env)
        if display is not None:
            env["DISPLAY"] = display
        return env

    def run(self, program, *args, display=None, timeout=600, check=True):
        """Runs a Windows program; file arguments are given as Windows paths by the caller."""
        result = subprocess.run([self.wine, program, *args], env=self.environment(display), capture_output=True,
                                text=True, errors="replace", timeout=timeout)
        if check and result.returncode != 0:
            raise WineError("%s %s exited with %d:\n%s%s" % (program, " ".join(args), result.returncode,
                                                              result.stdout, result.stderr))
        return result

    def start(self, program, *args, display=None):
        return subprocess.Popen([self.wine, program, *args], env=self.environment(display), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, text=True, errors="replace")

    def close(self):
        wineserver = os.path.join(os.path.dirname(self.wine), "wineserver")
        if os.path.exists(wineserver):
            subprocess.run([wineserver, "-k"], env=self.env, capture_output=True, timeout=60)
        if not self.keep:
            shutil.rmtree(self.folder, ignore_errors=True)


class VirtualDisplay:
    """An Xvfb server whose screen is also kept as an XWD file, so that it can be read back."""

    def __init__(self, width=1024, height=768):
        self.folder = tempfile.mkdtemp(prefix="reziz-xvfb-")
        read, write = os.pipe()
        # -displayfd: Xvfb picks a free display and writes its number once it accepts clients.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (width, height), "-fbdir", self.folder,
             "-nolisten", "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            self.close()
            raise WineError("Xvfb did not start")
        self.name = ":" + number

    def screen(self):
        """The whole screen as a PIL image, read from Xvfb's XWD file."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as f:
            return read_xwd(f.read())

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.folder, ignore_errors=True)


def read_xwd(data):
    """Decodes the 32-bit TrueColor XWD image Xvfb keeps of a 24-bit screen."""
    from PIL import Image
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise WineError("unexpected XWD layout: %d bits, masks %s" % (bits_per_pixel, masks))
    pixels = data[header_size + 12 * colours:]
    mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", mode, bytes_per_line, 1)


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
