#!/usr/bin/env python3
"""End-to-end checks of the VST3 and VST2 deliverables inside a headless Ardour 7.

Usage: ardour_test.py <deliverables folder> [unittest options]
The folder holds Reziz.vst3 and Reziz.so. Each format gets its own throw-away Ardour set-up.

REZIZ_EXPECT_PEDAL=1 also runs the checks that need the real processor (the sound of the
circuit, the output level, the processing modes, the saved state, the nine programs); without
it they are reported as skipped. REZIZ_ARDOUR_KEEP=1 keeps the temporary folders.

Parameter changes reach the processor's model on its own engine thread, so a render straight
after a change would race it. Every configuration is therefore set (and handed to the plug-in
with one offline block), saved and reloaded into a new plug-in instance first: a state restore
rebuilds the model before the first block. Renders are compared after the processor's fade-in.
"""

import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_ardour import ArdourError, ArdourRig  # noqa: E402
from session_state import SessionStateError, state_document  # noqa: E402
from wav_reader import read_channels  # noqa: E402
from test_lifetime import arm_deadline  # noqa: E402

EXPECT_PEDAL = os.environ.get("REZIZ_EXPECT_PEDAL", "0") not in ("", "0")
KEEP = os.environ.get("REZIZ_ARDOUR_KEEP", "0") not in ("", "0")
DELIVERABLES = None  # set by main()

# (id, name, kind, plain range or choices, plain default), in the host's order.
PARAMETERS = [
    ("vq_on", "VQ2 ON/OFF", "bool", None, 1),
    ("vq_in", "Global Input Level", "float", (0.0, 10.0), 3.3),
    ("vq_out", "Global Output Level", "float", (0.0, 10.0), 5.0),
    ("vq_gain", "VQ2 Gain", "float", (0.0, 10.0), 5.0),
    ("vq_low", "VQ2 Low", "float", (0.0, 10.0), 5.0),
    ("vq_middle", "VQ2 Middle", "float", (0.0, 10.0), 5.0),
    ("vq_midfreq", "VQ2 MidFreq", "float", (0.0, 10.0), 5.0),
    ("vq_high", "VQ2 High", "float", (0.0, 10.0), 5.0),
    ("ovrsampling_type", "Oversampling", "choice", ("X2", "X4"), 0),
    ("stereo_proc", "Processing Mode", "choice", ("Mono", "Stereo"), 0),
]
STATE_ROOT = "DOZOR"
PROGRAMS = ["Default", "Hard Rock", "Over Drive", "Heavy Metal", "British Rock", "Rock & Roll", "Fuzz",
            "Rock One", "Rock Two"]
# Parameters a host or JUCE's VST3 client adds beside the plug-in's own.
HOST_PARAMETERS = {"VST3": {"Bypass", "Program"}, "LXVST": set()}


def normalised(name, plain):
    kind, span = next((k, s) for _, n, k, s, _ in PARAMETERS if n == name)
    if kind == "bool":
        return float(plain)
    if kind == "choice":
        return plain / (len(span) - 1)
    return (plain - span[0]) / (span[1] - span[0])


def plain_value(name, value):
    kind, span = next((k, s) for _, n, k, s, _ in PARAMETERS if n == name)
    if kind == "bool":
        return value
    if kind == "choice":
        return value * (len(span) - 1)
    return span[0] + value * (span[1] - span[0])


def setting(**plain):
    """Normalised parameter values from plain ones, keyed by the parameters' names."""
    names = {"on": "VQ2 ON/OFF", "level_in": "Global Input Level", "level_out": "Global Output Level",
             "gain": "VQ2 Gain", "low": "VQ2 Low", "middle": "VQ2 Middle", "midfreq": "VQ2 MidFreq",
             "high": "VQ2 High", "oversampling": "Oversampling", "mode": "Processing Mode"}
    return {names[k]: normalised(names[k], v) for k, v in plain.items()}


DEFAULTS = {n: normalised(n, d) for _, n, _, _, d in PARAMETERS}
# A setting away from every default, on the parameters' 0.1 grid.
STORED = setting(on=1, level_in=5.2, level_out=3.7, gain=7.9, low=2.4, middle=6.3, midfreq=8.1, high=3.6,
                 oversampling=1, mode=0)

# A factory program as the host selects it, and the values it sets.
PROGRAM = "Heavy Metal"
PROGRAM_VALUES = setting(on=1, level_in=3.3, level_out=5, gain=6, low=9, middle=3.4, midfreq=6.3, high=8.9,
                         oversampling=1, mode=0)
PROGRAM_EDIT = setting(gain=2.2)

SAMPLE_RATE = 48000
OTHER_RATES = (44100, 96000)
# The processor fades its output in after every re-initialisation (50-100 ms).
SETTLED_SECONDS = 0.15
SETTLED = int(SETTLED_SECONDS * SAMPLE_RATE)
RECORD_SECONDS = 1.0


def configure(params, name):
    """Steps that set a complete configuration, reload it into a new instance and render it."""
    full = dict(DEFAULTS)
    full.update(params)
    return [{"action": "set", "params": full}, {"action": "reload"},
            {"action": "values", "name": name}, {"action": "render", "name": name}]


def peak(samples):
    return max((abs(s) for s in samples), default=0.0)


def rms(samples):
    return math.sqrt(sum(s * s for s in samples) / len(samples)) if samples else 0.0


def largest_difference(a, b):
    return max((abs(x - y) for x, y in zip(a, b)), default=0.0)


def first_difference(a, b, start=0):
    """Index of the first sample from start on where a and b differ, or None."""
    return next((i for i in range(start, min(len(a), len(b))) if a[i] != b[i]), None)


class ArdourFormat:
    """The checks, run once per deliverable format; the subclasses name the deliverable."""

    deliverable = None
    format = None

    @classmethod
    def setUpClass(cls):
        path = os.path.join(DELIVERABLES, cls.deliverable)
        if not os.path.exists(path):
            raise AssertionError("deliverable not built: " + path)
        cls.rig = ArdourRig(path, keep=KEEP)
        cls.results = {}

    @classmethod
    def tearDownClass(cls):
        cls.rig.close()

    # The Ardour runs are shared between the tests that read them and made on first use, so
    # that a failing run is reported by each test that needs it, with Ardour's log.
    @classmethod
    def result(cls, key):
        if key not in cls.results:
            try:
                if key.startswith("rate"):
                    cls.results[key] = cls._run_rate(int(key[len("rate"):]))
                else:
                    cls.results[key] = getattr(cls, "_run_" + key)()
            except ArdourError as e:
                cls.results[key] = e
        outcome = cls.results[key]
        if isinstance(outcome, ArdourError):
            raise AssertionError(str(outcome))
        return outcome

    @classmethod
    def _run_mono(cls):
        steps = [{"action": "describe"}, {"action": "values", "name": "created"}, {"action": "record"}]
        steps += configure({}, "default")
        steps += configure(setting(on=0), "off")
        steps += configure(setting(level_out=0), "silent")
        # The stored setting is also rendered by the instance it was set on, before any reload.
        steps += [{"action": "set", "params": dict(DEFAULTS, **STORED)}, {"action": "render", "name": "live"}]
        steps += [{"action": "reload"}, {"action": "values", "name": "stored"}, {"action": "render", "name": "stored"}]
        return cls.rig.run("mono", steps, create=True, channels=1, record_seconds=RECORD_SECONDS,
                           program_names=PROGRAMS)

    @classmethod
    def _run_restored(cls):
        # A new Ardour process on the session that the mono run saved last.
        cls.result("mono")
        steps = [{"action": "input"}, {"action": "values", "name": "restored"}, {"action": "render", "name": "restored"}]
        return cls.rig.run("mono", steps)

    @classmethod
    def _run_stereo(cls):
        steps = [{"action": "record"}]
        steps += configure(setting(on=0, mode=1), "off")
        steps += configure(setting(mode=0), "mono")
        steps += configure(setting(mode=1), "stereo")
        return cls.rig.run("stereo", steps, create=True, channels=2, record_seconds=RECORD_SECONDS)

    @classmethod
    def _run_program(cls):
        # The program is then edited: a reload must keep the edit, not select the program afresh.
        steps = [{"action": "program", "name": PROGRAM}, {"action": "values", "name": "selected"},
                 {"action": "set", "params": PROGRAM_EDIT}, {"action": "reload"},
                 {"action": "values", "name": "reloaded"}, {"action": "save"}]
        # The last save is the restored instance's: it must still name the program.
        return cls.rig.run("program", steps, create=True)

    @classmethod
    def _run_program_restored(cls):
        # A new Ardour process on the session that the program run saved last.
        cls.result("program")
        return cls.rig.run("program", [{"action": "values", "name": "restored"}])

    @classmethod
    def _run_rate(cls, rate):
        # The processor picks its internal rate and oversampling from the host's rate.
        steps = [{"action": "record"}, {"action": "render", "name": "default"}]
        return cls.rig.run("rate%d" % rate, steps, create=True, record_seconds=RECORD_SECONDS, rate=rate)

    def audio(self, key, render=None):
        """The recorded input or a render of a run, as channels of floats."""
        result = self.result(key)
        files = result["input"]["files"] if render is None else result["renders"][render]["files"]
        rate, channels = read_channels(files)
        self.assertEqual(rate, result["rate"], files)
        if render is None:
            start, length = result["input"]["start"], result["input"]["length"]
            channels = [c[start:start + length] for c in channels]
        return channels

    def checked_render(self, key, render, outputs=2):
        """A render that must be as long as the input, finite and of the plug-in's width."""
        source = self.audio(key)
        out = self.audio(key, render)
        self.assertEqual(len(out), outputs, "%s: output channels" % render)
        for c, channel in enumerate(out):
            self.assertEqual(len(channel), len(source[0]), "%s: length of channel %d" % (render, c))
            bad = next((i for i, s in enumerate(channel) if not math.isfinite(s)), None)
            self.assertIsNone(bad, "%s: channel %d has a non-finite sample at %s" % (render, c, bad))
        return source, out

    def saved_document(self, key):
        """The plug-in's state document in the session that a run saved last."""
        self.result(key)
        try:
            return state_document(os.path.join(self.rig.session_dir(key), key + ".ardour"), "Reziz", STATE_ROOT)
        except SessionStateError as e:
            self.fail(str(e))

    # --- The plug-in as Ardour sees it ---------------------------------------------------------

    def test_parameters_have_their_names_ranges_and_defaults(self):
        run = self.result("mono")
        plugin = run["plugin"]
        self.assertEqual(plugin["name"], "Reziz")
        self.assertEqual((plugin["inputs"], plugin["outputs"]), (1, 2), "mono track: plug-in ins/outs")
        inputs = [p for p in plugin["parameters"] if p["input"]]
        own = [p for p in inputs if p["name"] not in HOST_PARAMETERS[self.format]]
        self.assertEqual([p["name"] for p in own], [n for _, n, _, _, _ in PARAMETERS],
                         "parameter names in order (Ardour saw %s)" % [p["name"] for p in inputs])
        for p, (_, name, kind, _, _) in zip(own, PARAMETERS):
            with self.subTest(parameter=name):
                # Ardour shows VST parameters normalised to 0..1.
                self.assertEqual((p["lower"], p["upper"]), (0, 1))
                self.assertAlmostEqual(p["normal"], DEFAULTS[name], places=5, msg="default")
                self.assertAlmostEqual(run["values"]["created"][name], DEFAULTS[name], places=5, msg="initial value")
                if self.format == "VST3":
                    # Only VST3 tells the host which parameters are switches.
                    self.assertEqual(p["toggled"], kind != "float", "toggled")

    def test_factory_programs(self):
        if not EXPECT_PEDAL:
            self.skipTest("needs the real processor (REZIZ_EXPECT_PEDAL=1)")
        plugin = self.result("mono")["plugin"]
        missing = [name for name in PROGRAMS if not plugin["programs"].get(name)]
        self.assertEqual(missing, [], "programs Ardour does not find by name; its preset list: %s"
                         % [p["label"] for p in plugin["presets"]])

    def test_selected_program_sets_its_values_and_keeps_an_edit(self):
        if not EXPECT_PEDAL:
            self.skipTest("needs the real processor (REZIZ_EXPECT_PEDAL=1)")
        run = self.result("program")
        for name, value in PROGRAM_VALUES.items():
            with self.subTest(parameter=name):
                self.assertAlmostEqual(run["values"]["selected"][name], value, places=5, msg="after selecting")
        # Loading the session, Ardour selects the saved program (a VST3's "Program" parameter)
        # before it restores the state: the program's values must not come back after the restore.
        # The plug-in's own state, saved by the instance that the reload made.
        document = self.saved_document("program")
        self.assertEqual(document.get("last_program_id"), str(PROGRAMS.index(PROGRAM)))
        stored = {p.get("id"): float(p.get("value")) for p in document.iter("PARAM")}
        for param_id, name, _, _, _ in PARAMETERS:
            expected = plain_value(name, PROGRAM_EDIT.get(name, PROGRAM_VALUES[name]))
            self.assertAlmostEqual(stored[param_id], expected, places=4,
                                   msg="%s of the edited program in the state saved after a reload" % param_id)
        restored = self.result("program_restored")
        for name, value in PROGRAM_VALUES.items():
            self.assertAlmostEqual(run["values"]["reloaded"][name], PROGRAM_EDIT.get(name, value), places=5,
                                   msg="Ardour's value of %s of the edited program after a reload" % name)
            self.assertAlmostEqual(restored["values"]["restored"][name], PROGRAM_EDIT.get(name, value), places=5,
                                   msg="Ardour's value of %s of the edited program in a new Ardour process" % name)

    # --- Audio ---------------------------------------------------------------------------------

    def check_default_sound(self, key):
        """The default setting's render: the input's length, finite, audible, and (pedal) changed."""
        source, out = self.checked_render(key, "default")
        settled = int(SETTLED_SECONDS * self.result(key)["rate"])
        self.assertGreater(peak(source[0]), 0.01, "the recorded input is silent")
        for c in range(2):
            self.assertGreater(rms(out[c][settled:]), 0.1 * rms(source[0][settled:]), "channel %d nearly silent" % c)
        if EXPECT_PEDAL:
            difference = largest_difference(out[0][settled:], source[0][settled:])
            self.assertGreater(difference, 0.01, "the pedal at its default setting left the input unchanged")

    def test_default_setting_gives_sound_of_the_input_length(self):
        self.check_default_sound("mono")

    def test_other_host_rates(self):
        for rate in OTHER_RATES:
            with self.subTest(rate=rate):
                self.check_default_sound("rate%d" % rate)

    def test_footswitch_off_passes_the_input_unchanged(self):
        source, out = self.checked_render("mono", "off")
        for c in range(2):
            # A mono track feeds both plug-in inputs; off, both leave as they came in.
            at = first_difference(out[c], source[0], SETTLED)
            self.assertIsNone(at, "channel %d differs from the input at sample %s" % (c, at))

    def test_output_level_zero_silences(self):
        if not EXPECT_PEDAL:
            self.skipTest("needs the real processor (REZIZ_EXPECT_PEDAL=1)")
        _, out = self.checked_render("mono", "silent")
        for c in range(2):
            self.assertLess(peak(out[c][SETTLED:]), 1e-4, "channel %d at output level 0" % c)

    def test_stereo_track(self):
        source, off = self.checked_render("stereo", "off")
        self.assertIsNotNone(first_difference(source[0], source[1]), "the dummy backend's inputs should differ")
        for c in range(2):
            at = first_difference(off[c], source[c], SETTLED)
            self.assertIsNone(at, "off, stereo mode: channel %d differs from its input at %s" % (c, at))
        _, mono = self.checked_render("stereo", "mono")
        _, stereo = self.checked_render("stereo", "stereo")
        if EXPECT_PEDAL:
            at = first_difference(mono[0], mono[1], SETTLED)
            self.assertIsNone(at, "mono mode: the outputs differ at %s; left should go to both" % at)
            self.assertGreater(largest_difference(stereo[0][SETTLED:], stereo[1][SETTLED:]), 0.01,
                               "stereo mode: both channels processed from their own inputs")

    # --- State ---------------------------------------------------------------------------------

    def test_state_is_restored_into_a_new_instance(self):
        run = self.result("mono")
        restored = self.result("restored")
        if EXPECT_PEDAL:
            for name, value in STORED.items():
                with self.subTest(parameter=name):
                    self.assertAlmostEqual(run["values"]["stored"][name], value, places=5, msg="after reload")
                    self.assertAlmostEqual(restored["values"]["restored"][name], value, places=5,
                                           msg="in a new Ardour process")
        _, after = self.checked_render("restored", "restored")
        for render in ("live", "stored"):
            _, before = self.checked_render("mono", render)
            for c in range(2):
                at = first_difference(before[c], after[c], SETTLED)
                self.assertIsNone(at, "channel %d: the restored instance renders differently from the %s one "
                                      "from sample %s (largest difference %g)"
                                  % (c, render, at, largest_difference(before[c], after[c])))
        if EXPECT_PEDAL:
            _, default = self.checked_render("mono", "default")
            self.assertGreater(largest_difference(default[0][SETTLED:], after[0][SETTLED:]), 1e-3,
                               "the stored setting renders like the default one")


    def test_session_keeps_the_state_document_in_the_chunk(self):
        if not EXPECT_PEDAL:
            self.skipTest("needs the real processor (REZIZ_EXPECT_PEDAL=1)")
        document = self.saved_document("mono")
        self.assertIsNotNone(document.get("last_program_id"), "last_program_id attribute")
        stored = {p.get("id"): p.get("value") for p in document.iter("PARAM")}
        self.assertEqual(sorted(stored), sorted(i for i, _, _, _, _ in PARAMETERS), "PARAM ids")
        for param_id, name, _, _, _ in PARAMETERS:
            with self.subTest(parameter=param_id):
                self.assertAlmostEqual(float(stored[param_id]), plain_value(name, STORED[name]), places=4)


class Vst3InArdour(ArdourFormat, unittest.TestCase):
    deliverable = "Reziz.vst3"
    format = "VST3"


class Vst2InArdour(ArdourFormat, unittest.TestCase):
    deliverable = "Reziz.so"
    format = "LXVST"


def main():
    global DELIVERABLES
    args = sys.argv[1:]
    if args and not args[0].startswith("-"):
        DELIVERABLES = args.pop(0)
    else:
        DELIVERABLES = os.environ.get("REZIZ_DELIVERABLES")
    if not DELIVERABLES:
        sys.exit(__doc__)
    arm_deadline()
    print("Ardour end-to-end checks on %s (real processor expected: %s)" % (DELIVERABLES, "yes" if EXPECT_PEDAL else "no"))
    unittest.main(argv=[sys.argv[0]] + args, verbosity=2)


if __name__ == "__main__":
    main()
