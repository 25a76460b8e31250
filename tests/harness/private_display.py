#!/usr/bin/env python3
"""Virtual X displays that only the programs handed their authority can use.

A PrivateDisplay is an Xvfb server on a display number it picks itself (-displayfd), with access
control: a random cookie of its own in an authority file (-auth) inside the display's temporary
folder. Only a program started with env() (DISPLAY and XAUTHORITY) can connect. Any other
program, even one that knows the display's name, is refused; a JUCE program refused a display
(or given none: it then tries :0.0) runs headless. So tests that run side by side never attach
to each other's displays, and closing one display never breaks another test's program.

The screen is kept as an XWD file (-fbdir), so that a test can read it back with screen().

Command line (how CTest runs a program on a display of its own):
    private_display.py [--screen WxHxD] [--expect TEXT] -- PROGRAM [ARGS...]
runs PROGRAM on a new private display and exits with PROGRAM's exit code; with --expect, it
also fails when TEXT is not in PROGRAM's standard output. A program that crashes or exits
non-zero fails even after it printed TEXT.
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_lifetime import Owned, die_with_parent  # noqa: E402


class DisplayError(RuntimeError):
    pass


def without_display(env=None):
    """An environment (a copy) in which a program finds no display and no X authority."""
    env = dict(os.environ if env is None else env)
    env.pop("DISPLAY", None)
    env.pop("XAUTHORITY", None)
    return env


def write_authority(path, cookie):
    """An X authority file with one MIT-MAGIC-COOKIE-1 entry for any address and any display
    number (family FamilyWild, empty address and number), so it can be written before Xvfb has
    chosen its number."""
    def field(data):
        return struct.pack(">H", len(data)) + data
    family_wild = 0xFFFF
    with open(path, "wb") as f:
        os.fchmod(f.fileno(), 0o600)
        f.write(struct.pack(">H", family_wild) + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1")
                + field(cookie))


class PrivateDisplay(Owned):
    def __init__(self, width=1024, height=768, depth=24):
        self.folder = tempfile.mkdtemp(prefix="reziz-display-")
        self.own()
        self.authority = os.path.join(self.folder, "authority")
        write_authority(self.authority, os.urandom(16))
        log_path = os.path.join(self.folder, "xvfb.log")
        read, write = os.pipe()
        try:
            with open(log_path, "w") as log:
                # -displayfd: Xvfb takes the lowest free number and writes it once it accepts
                # clients, so parallel tests never race for a number.
                self.process = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write), "-auth", self.authority, "-nolisten", "tcp",
                     "-screen", "0", "%dx%dx%d" % (width, height, depth), "-fbdir", self.folder],
                    pass_fds=(write,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                    preexec_fn=die_with_parent)
        except BaseException:
            os.close(read)
            os.close(write)
            self.close()
            raise
        os.close(write)
        # Xvfb closes its end when it exits, so a server that fails to start ends the read.
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            with open(log_path, errors="replace") as log:
                text = log.read()
            self.close()
            raise DisplayError("Xvfb did not start:\n" + text)
        self.name = ":" + number

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def env(self, env=None):
        """An environment (a copy) whose programs use this display and only this one."""
        env = dict(os.environ if env is None else env)
        env["DISPLAY"] = self.name
        env["XAUTHORITY"] = self.authority
        return env

    def screen(self):
        """The whole screen as a PIL image, read from Xvfb's XWD file."""
        with open(os.path.join(self.folder, "Xvfb_screen0"), "rb") as f:
            return read_xwd(f.read())

    def close(self):
        process = getattr(self, "process", None)
        if process is not None and process.poll() is None:
            process.terminate()
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)
        self.disown()


def read_xwd(data):
    """Decodes the 32-bit TrueColor XWD image Xvfb keeps of a 24-bit screen."""
    from PIL import Image
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if bits_per_pixel != 32 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise DisplayError("unexpected XWD layout: %d bits, masks %s" % (bits_per_pixel, masks))
    pixels = data[header_size + 12 * colours:]
    mode = "BGRX" if byte_order == 0 else "XRGB"
    return Image.frombuffer("RGB", (width, height), pixels, "raw", mode, bytes_per_line, 1)


def run_on_private_display(command, screen="1024x768x24", expect=None):
    """Runs a command on a display of its own; returns the exit code to report (non-zero also
    when `expect` is given and missing from the command's standard output)."""
    width, height, depth = (int(v) for v in screen.split("x"))
    with PrivateDisplay(width, height, depth) as display:
        result = subprocess.run(command, env=display.env(), stdin=subprocess.DEVNULL, capture_output=True,
                                text=True, errors="replace")
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        print("private_display: %s exited with %d" % (command[0], result.returncode), file=sys.stderr)
        return result.returncode if result.returncode > 0 else 128 - result.returncode
    if expect is not None and expect not in result.stdout:
        print("private_display: %r not in the output of %s" % (expect, command[0]), file=sys.stderr)
        return 1
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--screen", default="1024x768x24", help="WIDTHxHEIGHTxDEPTH")
    parser.add_argument("--expect", help="text the program must print on its standard output")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no program given")
    sys.exit(run_on_private_display(command, args.screen, args.expect))


if __name__ == "__main__":
    main()
