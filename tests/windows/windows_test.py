#!/usr/bin/env python3
"""The Windows deliverables under wine, compared with the Linux build. (The AAX form is driven
by the project's AAX test host, tests/aax_host, built for Windows.)

Usage: windows_test.py [unittest options, e.g. Vst3UnderWine]
Environment (set by tests/windows/CMakeLists.txt):
  REZIZ_WINE                  wine64
  REZIZ_OBJDUMP               x86_64-w64-mingw32-objdump
  REZIZ_WINDOWS_BIN           the Windows build's programs (reziz-host.exe, reziz-vst2-host.exe, ...)
  REZIZ_WINDOWS_DELIVERABLES  Reziz.vst3, Reziz.dll and Reziz.aaxdll for Windows
  REZIZ_LINUX_BUILD           the Linux build: bin/reziz-host, deliverables/, artifacts/ (written)
REZIZ_WINE_KEEP=1 keeps the temporary wine prefixes.

The Windows forms use another maths library than the Linux ones, so audio is compared within a
small tolerance, never bit for bit; everything a host reads (names, texts, programs, state) must
be identical.
"""

import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ardour"))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from private_display import PrivateDisplay, without_display  # noqa: E402
from test_lifetime import arm_deadline, die_with_parent  # noqa: E402
from wav_reader import read_wav  # noqa: E402
from wine_rig import WinePrefix, wait_for_line, windows_path  # noqa: E402

ENV = os.environ.get
WINE = ENV("REZIZ_WINE", "/usr/lib/wine/wine64")
OBJDUMP = ENV("REZIZ_OBJDUMP", "x86_64-w64-mingw32-objdump")
WINDOWS_BIN = ENV("REZIZ_WINDOWS_BIN", "build-windows/bin")
WINDOWS_DELIVERABLES = ENV("REZIZ_WINDOWS_DELIVERABLES", "build/deliverables/windows")
LINUX_BUILD = ENV("REZIZ_LINUX_BUILD", "build")
KEEP = ENV("REZIZ_WINE_KEEP", "0") not in ("", "0")

VST3_BUNDLE = os.path.join(WINDOWS_DELIVERABLES, "Reziz.vst3")
VST3_MODULE = os.path.join(VST3_BUNDLE, "Contents", "x86_64-win", "Reziz.vst3")
VST2_MODULE = os.path.join(WINDOWS_DELIVERABLES, "Reziz.dll")
AAX_MODULE = os.path.join(WINDOWS_DELIVERABLES, "Reziz.aaxdll")
LINUX_HOST = os.path.join(LINUX_BUILD, "bin", "reziz-host")
LINUX_VST3 = os.path.join(LINUX_BUILD, "deliverables", "Reziz.vst3")
ARTIFACTS = os.path.join(LINUX_BUILD, "artifacts")

PARAMETER_NAMES = ["VQ2 ON/OFF", "Global Input Level", "Global Output Level", "VQ2 Gain", "VQ2 Low", "VQ2 Middle",
                   "VQ2 MidFreq", "VQ2 High", "Oversampling", "Processing Mode"]
PROGRAM_NAMES = ["Default", "Hard Rock", "Over Drive", "Heavy Metal", "British Rock", "Rock & Roll", "Fuzz",
                 "Rock One", "Rock Two"]

# Settings compared between the builds: (name, sample rate, host options). Each is set in the
# Linux host and saved; both builds then render from that state (a restore applies every setting
# before the first block, where a change made in a host's session reaches the model later, on
# the plug-in's engine thread). The riff drives every stage's non-linearity.
SETTINGS = [
    ("defaults", 48000, []),
    ("Heavy Metal, gain 7.5, stereo, X4, 44.1 kHz", 44100,
     ["--program", "3", "--set", "vq_gain=7.5", "--set", "stereo_proc=Stereo", "--set", "ovrsampling_type=X4"]),
]
RENDER_SECONDS = "2"
# Largest sample difference allowed between the builds' renders (full scale 1.0), and the largest
# difference of their levels. The maths libraries differ in the last bits of exp/log/pow; the
# circuit's Newton-solved tables and the feedback paths carry that into the output only slightly.
MAX_SAMPLE_DIFFERENCE = 1e-3
MAX_RMS_RATIO_ERROR = 1e-3


def run_linux(*args):
    # Headless: the Linux host needs no display, and must not find one of another test's.
    result = subprocess.run([LINUX_HOST, *args], env=without_display(), stdin=subprocess.DEVNULL, capture_output=True,
                            text=True, timeout=600, preexec_fn=die_with_parent)
    if result.returncode != 0:
        raise AssertionError("reziz-host %s failed:\n%s%s" % (" ".join(args), result.stdout, result.stderr))
    return result.stdout


def listing(output):
    """The lines of a --list output (without render or note lines)."""
    return [line for line in output.splitlines()
            if line.split(" ", 1)[0] in ("plugin", "buses", "layout", "param", "programs", "program")]


def compare_renders(test, linux_wav, windows_wav):
    linux_rate, linux = read_wav(linux_wav)
    windows_rate, windows = read_wav(windows_wav)
    test.assertEqual(linux_rate, windows_rate)
    test.assertEqual(len(linux), len(windows))
    for channel, (a, b) in enumerate(zip(linux, windows)):
        test.assertEqual(len(a), len(b))
        difference = max(abs(x - y) for x, y in zip(a, b))
        level_a = (sum(x * x for x in a) / len(a)) ** 0.5
        level_b = (sum(y * y for y in b) / len(b)) ** 0.5
        test.assertGreater(level_a, 0.01, "channel %d of the Linux render is (nearly) silent" % channel)
        test.assertLess(difference, MAX_SAMPLE_DIFFERENCE, "channel %d" % channel)
        test.assertLess(abs(level_b / level_a - 1), MAX_RMS_RATIO_ERROR, "channel %d" % channel)


class WineCase(unittest.TestCase):
    # What the case needs besides the Windows build (the Linux build for comparisons).
    NEEDS = (LINUX_HOST, LINUX_VST3)

    @classmethod
    def setUpClass(cls):
        for path in (WINE, VST3_MODULE, VST2_MODULE, AAX_MODULE) + cls.NEEDS:
            if not os.path.exists(path):
                raise RuntimeError("missing %s (tools/build.sh release, then tools/build.sh windows)" % path)
        cls.wine = WinePrefix(WINE, keep=KEEP)

    @classmethod
    def tearDownClass(cls):
        cls.wine.close()

    def windows_program(self, name):
        return os.path.join(WINDOWS_BIN, name)

    def host(self, plugin, *args, program="reziz-host.exe", **kwargs):
        return self.wine.run(self.windows_program(program), windows_path(plugin), *args, **kwargs).stdout


class FilesUnderWine(WineCase):
    NEEDS = ()
    SYSTEM_DLLS = {"advapi32.dll", "comdlg32.dll", "dxgi.dll", "gdi32.dll", "imm32.dll", "kernel32.dll", "msvcrt.dll",
                   "ole32.dll", "oleaut32.dll", "shell32.dll", "shlwapi.dll", "user32.dll", "version.dll",
                   "wininet.dll", "winmm.dll", "ws2_32.dll", "wsock32.dll", "opengl32.dll", "comctl32.dll",
                   "uuid.dll", "rpcrt4.dll"}
    EXPORTS = {"Reziz.vst3": {"GetPluginFactory", "InitDll", "ExitDll"}, "Reziz.dll": {"VSTPluginMain"},
               "Reziz.aaxdll": {"ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
                                "ACFStartup", "ACFShutdown", "ACFGetSDKVersion"}}

    def deliverables(self):
        return [VST3_MODULE, VST2_MODULE, AAX_MODULE]

    def test_self_contained_pe32plus_dlls_with_their_entry_points(self):
        for path in self.deliverables():
            with self.subTest(os.path.basename(path)):
                dump = subprocess.run([OBJDUMP, "-p", path], capture_output=True, text=True, check=True).stdout
                self.assertIn("file format pei-x86-64", dump)
                self.assertRegex(dump, r"Characteristics 0x[0-9a-f]+\n(\t.*\n)*\tDLL\n")
                imports = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
                self.assertTrue(imports, "no imports read")
                self.assertEqual(imports - self.SYSTEM_DLLS, set(), "imports beyond Windows' own DLLs")
                export_table = dump.split("[Ordinal/Name Pointer] Table\n", 1)[-1].split("\n\n", 1)[0]
                exports = set(re.findall(r"\[\s*\d+\] (\w+)$", export_table, re.MULTILINE))
                self.assertEqual(exports, self.EXPORTS[os.path.basename(path)])

    def test_version_resource(self):
        expected = {"CompanyName": "Vuravez Audio", "ProductName": "Reziz", "FileDescription": "Reziz",
                    "FileVersion": "1.0.0", "ProductVersion": "1.0.0", "FixedFileVersion": "1.0.0.0",
                    "FixedProductVersion": "1.0.0.0"}
        for path in self.deliverables():
            with self.subTest(os.path.basename(path)):
                out = self.wine.run(self.windows_program("reziz-version-info.exe"), windows_path(path)).stdout
                values = dict(line.strip().split("=", 1) for line in out.splitlines() if "=" in line)
                self.assertEqual(values, expected)


class Vst3UnderWine(WineCase):
    def test_identity_parameters_and_programs_as_on_linux(self):
        linux = listing(run_linux(LINUX_VST3, "--list"))
        windows = listing(self.host(VST3_BUNDLE, "--list"))
        self.assertIn('plugin name="Reziz" manufacturer="Vuravez" version="1.0.0" category="Fx" format=VST3', linux[0])
        self.assertEqual(windows, linux)
        names = [re.search(r'name="([^"]*)"', line).group(1) for line in windows if line.startswith("param ")]
        self.assertEqual(names[:10], PARAMETER_NAMES)
        self.assertEqual([line.split('"')[1] for line in windows if line.startswith("program ")], PROGRAM_NAMES)

    def test_renders_match_the_linux_build(self):
        for name, rate, options in SETTINGS:
            with self.subTest(name):
                state = self.wine.temp("settings.state")
                run_linux(LINUX_VST3, *options, "--save-state", state)
                render = ["--rate", str(rate), "--signal", "riff", "--seconds", RENDER_SECONDS]
                linux_wav, windows_wav = self.wine.temp("linux.wav"), self.wine.temp("windows.wav")
                run_linux(LINUX_VST3, "--load-state", state, *render, "--output", linux_wav)
                self.host(VST3_BUNDLE, "--load-state", windows_path(state), *render, "--output",
                          windows_path(windows_wav))
                compare_renders(self, linux_wav, windows_wav)

    def test_state_moves_between_linux_and_windows(self):
        settings = ["--program", "4", "--set", "vq_gain=8.2", "--set", "vq_high=1.5", "--set", "stereo_proc=Stereo"]
        linux_state, windows_state = self.wine.temp("linux.state"), self.wine.temp("windows.state")
        run_linux(LINUX_VST3, *settings, "--save-state", linux_state)
        on_linux = listing(run_linux(LINUX_VST3, "--load-state", linux_state, "--list"))
        for expected in ('name="VQ2 Gain" .* value="8.2"', 'name="VQ2 High" .* value="1.5"',
                         'name="Processing Mode" .* value="Stereo"', "programs 9 current=4"):
            self.assertRegex("\n".join(on_linux), expected)

        on_windows = listing(self.host(VST3_BUNDLE, "--load-state", windows_path(linux_state), "--list",
                                       "--save-state", windows_path(windows_state)))
        self.assertEqual(on_windows, on_linux)

        back_on_linux = listing(run_linux(LINUX_VST3, "--load-state", windows_state, "--list"))
        self.assertEqual(back_on_linux, on_linux)


class Vst2UnderWine(WineCase):
    def vst2(self, *args):
        return self.host(VST2_MODULE, *args, program="reziz-vst2-host.exe")

    def parse(self, output):
        params = {}
        for line in output.splitlines():
            m = re.match(r'param (\d+) name="([^"]*)" value=(\S+) display="([^"]*)"', line)
            if m:
                params[int(m.group(1))] = (m.group(2), float(m.group(3)), m.group(4))
        current = int(re.search(r"^programs \d+ current=(\d+)$", output, re.MULTILINE).group(1))
        return params, current

    def test_identity_parameters_and_programs(self):
        out = self.vst2("--list")
        self.assertRegex(out, r'plugin magic=VstP uid=VUV1 version=\d+ name="Reziz" vendor="Vuravez"')
        self.assertIn("buses in=2 out=2 editor=yes replacing=yes chunks=yes", out)
        params, current = self.parse(out)
        self.assertEqual([params[i][0] for i in sorted(params)], PARAMETER_NAMES)
        self.assertEqual(current, 0)
        self.assertEqual(re.findall(r'^program \d+ name="([^"]*)"$', out, re.MULTILINE), PROGRAM_NAMES)

        # Every value text as the Linux VST3 shows it for the same program.
        state = self.wine.temp("fuzz.state")
        run_linux(LINUX_VST3, "--program", "6", "--save-state", state)
        linux = run_linux(LINUX_VST3, "--load-state", state, "--list")
        linux_texts = re.findall(r'^param \d+ id=\S+ name="[^"]*" .* value="([^"]*)"$', linux, re.MULTILINE)[:10]
        params, current = self.parse(self.vst2("--program", "6", "--list"))
        self.assertEqual(current, 6)
        self.assertEqual([params[i][2] for i in sorted(params)], linux_texts)
        self.assertNotEqual(linux_texts, [default for _, _, default in self.parse(out)[0].values()])

    def test_renders_match_the_linux_vst3(self):
        for name, rate, program in [("defaults", 48000, "0"), ("Fuzz at 44.1 kHz", 44100, "6")]:
            with self.subTest(name):
                state = self.wine.temp("program.state")
                run_linux(LINUX_VST3, "--program", program, "--save-state", state)
                render = ["--rate", str(rate), "--signal", "riff", "--seconds", RENDER_SECONDS]
                linux_wav, windows_wav = self.wine.temp("linux.wav"), self.wine.temp("vst2.wav")
                run_linux(LINUX_VST3, "--load-state", state, *render, "--output", linux_wav)
                self.vst2("--program", program, *render, "--output", windows_path(windows_wav))
                compare_renders(self, linux_wav, windows_wav)

    def test_editor_opens_in_a_host_window(self):
        display = PrivateDisplay()
        try:
            out = self.wine.run(self.windows_program("reziz-vst2-host.exe"), windows_path(VST2_MODULE), "--editor",
                                display=display).stdout
        finally:
            display.close()
        self.assertIn("editor 370x476 windows=1 after=0", out)

    def test_chunk_restores_program_and_values(self):
        chunk = self.wine.temp("vst2.chunk")
        saved, saved_program = self.parse(self.vst2("--program", "5", "--set", "3=0.82", "--set", "9=1", "--list",
                                                    "--save-chunk", windows_path(chunk)))
        self.assertEqual(saved_program, 5)
        self.assertEqual(saved[3][2], "8.2")
        self.assertEqual(saved[9][2], "Stereo")
        restored, restored_program = self.parse(self.vst2("--load-chunk", windows_path(chunk), "--list"))
        self.assertEqual(restored_program, saved_program)
        self.assertEqual(restored, saved)


class EditorUnderWine(WineCase):
    SIZE = (370, 476)
    # Mean difference per colour channel (0..255) allowed between the screenshot and the
    # editor as the Linux build draws it (docs/editor.png): the artwork is the same, the fonts
    # are wine's; measured about 1.
    MAX_MEAN_DIFFERENCE = 6.0

    @staticmethod
    def painted(display, box, timeout=120):
        """The editor's part of the screen once wine has painted it: many colours, and the same
        in two reads in a row (the window is shown before its first paint arrives)."""
        deadline = time.monotonic() + timeout
        previous = None
        while True:
            shot = display.screen().crop(box)
            colours = shot.getcolors(maxcolors=1 << 16)
            if colours is None or len(colours) > 100:
                if previous is not None and shot.tobytes() == previous.tobytes():
                    return shot
                previous = shot
            if time.monotonic() > deadline:
                return shot
            time.sleep(0.5)

    def test_editor_opens_and_is_kept_as_a_screenshot(self):
        from PIL import Image, ImageChops, ImageStat
        display = PrivateDisplay()
        try:
            flag = self.wine.temp("screenshot-taken")
            host = self.wine.start(self.windows_program("reziz-host.exe"), windows_path(VST3_BUNDLE),
                                   "--editor-until", windows_path(flag), display=display)
            try:
                line = wait_for_line(host, "editor ", timeout=300)
                if line is None:
                    self.fail("the host ended without showing the editor: " + host.communicate()[1])
                m = re.match(r"editor (\d+)x(\d+) shown at (-?\d+),(-?\d+)", line)
                self.assertIsNotNone(m, line)
                width, height, x, y = map(int, m.groups())
                self.assertEqual((width, height), self.SIZE)
                shot = self.painted(display, (x, y, x + width, y + height))
            finally:
                open(flag, "w").close()
                host.communicate(timeout=120)
            self.assertEqual(host.returncode, 0)
        finally:
            display.close()

        os.makedirs(ARTIFACTS, exist_ok=True)
        shot.save(os.path.join(ARTIFACTS, "windows-editor.png"))

        colours = shot.getcolors(maxcolors=1 << 16)
        self.assertTrue(colours is None or len(colours) > 100, "the screenshot is (nearly) one colour")
        reference = Image.open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs",
                                            "editor.png")).convert("RGB")
        self.assertEqual(reference.size, self.SIZE)
        mean = sum(ImageStat.Stat(ImageChops.difference(shot, reference)).mean) / 3
        self.assertLess(mean, self.MAX_MEAN_DIFFERENCE)


if __name__ == "__main__":
    arm_deadline()
    unittest.main()
