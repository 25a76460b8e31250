#!/usr/bin/env python3
"""Runs a Reziz deliverable (VST3 bundle or VST2 .so) inside a headless Ardour 7.

An ArdourRig owns a throw-away folder with its own HOME (Ardour's config and scanner cache), a
copy of the deliverable and the sessions. run() hands a job (a list of steps for
reziz_session.lua) to ardour7-lua and returns the JSON result; render files stay readable until
close(). Nothing touches the network or the user's own Ardour set-up.

Command line, for trying things by hand (prints the results as JSON):
    run_ardour.py build/deliverables/Reziz.vst3 [--scenario render|roundtrip] [--channels 2]
                  [--set "VQ2 Gain=0.8"] [--keep]
"""

import argparse
import json
import glob
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from wav_reader import read_channels

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from private_display import without_display  # noqa: E402
from test_lifetime import Owned, die_with_parent, in_folder  # noqa: E402

ARDOUR_LIB = os.environ.get("REZIZ_ARDOUR_LIB", "/usr/lib/ardour7")
ARDOUR_LUA = os.environ.get("REZIZ_ARDOUR_LUA", "ardour7-lua")
SESSION_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reziz_session.lua")

SCAN_TIMEOUT = 60
RUN_TIMEOUT = 90
LOG_TAIL_LINES = 40


class ArdourError(RuntimeError):
    """A step of the rig failed; the message carries Ardour's own log tail."""


def deliverable_format(path):
    path = path.rstrip("/")
    if path.endswith(".vst3"):
        return "VST3"
    if path.endswith(".so"):
        return "LXVST"
    raise ArdourError("not a VST3 bundle or VST2 .so: " + path)


def lua_literal(value):
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return repr(value)
    if isinstance(value, str):
        # Lua strings are bytes: anything beyond plain ASCII goes in as decimal escapes.
        return '"' + "".join(chr(b) if chr(b).isascii() and (chr(b).isalnum() or chr(b) in " ./-_:&()%+=,#")
                             else "\\%03d" % b for b in value.encode("utf-8")) + '"'
    if isinstance(value, (list, tuple)):
        return "{" + ", ".join(lua_literal(v) for v in value) + "}"
    if isinstance(value, dict):
        return "{" + ", ".join("[%s] = %s" % (lua_literal(k), lua_literal(v)) for k, v in value.items()) + "}"
    raise TypeError("no Lua form for %r" % (value,))


def log_tail(text, lines=LOG_TAIL_LINES):
    # Ardour repeats its MIDI buffer chatter on every start; it hides the lines that matter.
    kept = [l for l in text.splitlines() if not re.match(r"^(MIDI Clock|MTC) in new MIDI buffer", l)]
    return "\n".join(kept[-lines:])


# Ardour 7.3 now and then crashes while a recording stops, in its own capture code on its
# butler thread (ARDOUR::DiskWriter::finish_capture): it aborts on an exception of its own (an
# empty boost::optional read) or takes a segmentation fault (a vector of capture records grown
# while another thread changes it). The plug-in's threads take no part in it. Such a crash is the
# host's, and a job that creates its session is run once more before the failure counts. A
# crash counts as the host's only by that exception's message, or when the crashing thread's
# stack, read from the core with gdb, passes through that function and not through the plug-in.
HOST_CRASH_RETRIES = 1
HOST_EXCEPTION = re.compile(r"terminate called after throwing an instance of '(boost::\S+)'")
HOST_CRASH_FUNCTION = "ARDOUR::DiskWriter::finish_capture"
PLUGIN_FRAME = re.compile(r"Reziz\.so|reziz::|juce::")
GDB = os.environ.get("REZIZ_GDB", "gdb")
CRASH_FRAMES_SHOWN = 15


def crash_stack(core, env):
    """The frames of the crashing thread in a core of Ardour's, as gdb prints them; [] without
    gdb."""
    if shutil.which(GDB) is None:
        return []
    result = subprocess.run([GDB, "-batch", "-nx", "-ex", "bt 40", os.path.join(ARDOUR_LIB, "luasession"), core],
                            env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True, errors="replace",
                            timeout=300)
    return [line for line in result.stdout.splitlines() if line.startswith("#")]


def crashed_inside_ardour(rc, text, result, stack):
    if rc not in (-signal.SIGABRT, -signal.SIGSEGV) or (result is not None and result.get("ok")):
        return False
    if rc == -signal.SIGABRT and HOST_EXCEPTION.search(text) is not None:
        return True
    inside = next((i for i, frame in enumerate(stack) if HOST_CRASH_FUNCTION in frame), None)
    return inside is not None and not any(PLUGIN_FRAME.search(frame) for frame in stack[:inside])


def with_core_dumps():
    """For preexec_fn: the child dies with the test and leaves a core when it crashes."""
    die_with_parent()
    _, hard = resource.getrlimit(resource.RLIMIT_CORE)
    resource.setrlimit(resource.RLIMIT_CORE, (hard, hard))


def run_bounded(command, env, timeout, log_path, cwd=None, preexec_fn=die_with_parent):
    """Runs a command in its own process group; kills the whole group on timeout (or when the
    test itself is stopped while it waits)."""
    with open(log_path, "w") as log:
        proc = subprocess.Popen(command, env=env, cwd=cwd, stdin=subprocess.DEVNULL, stdout=log,
                                stderr=subprocess.STDOUT, start_new_session=True, preexec_fn=preexec_fn)
        try:
            rc = proc.wait(timeout=timeout)
        except BaseException as e:
            os.killpg(proc.pid, signal.SIGKILL)
            proc.wait()
            if not isinstance(e, subprocess.TimeoutExpired):
                raise
            rc = None
    with open(log_path, errors="replace") as log:
        return rc, log.read()


class ArdourRig(Owned):
    def __init__(self, deliverable, keep=False, rate=48000, buffer=512, device="Sine Wave"):
        self.deliverable = os.path.abspath(deliverable.rstrip("/"))
        if not os.path.exists(self.deliverable):
            raise ArdourError("deliverable not found: " + self.deliverable)
        self.format = deliverable_format(self.deliverable)
        self.keep = keep
        self.rate, self.buffer, self.device = rate, buffer, device
        self.root = tempfile.mkdtemp(prefix="reziz-ardour-")
        self.own()
        self.home = os.path.join(self.root, "home")
        self.plugins = os.path.join(self.root, "plugins")
        self.jobs = 0
        try:
            self.plugin = self._install_copy()
            self._write_config()
            self.uid = self._scan()
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def close(self):
        if self.keep:
            print("ardour rig kept in " + self.root, file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)
        self.disown()

    def env(self):
        # Headless: Ardour and the plug-in inside it find no display (not even another test's).
        env = in_folder({k: v for k, v in without_display().items()
                         if not k.startswith(("ARDOUR", "JACK", "LADSPA", "LV2", "VST"))}, self.root)
        env["LD_LIBRARY_PATH"] = ARDOUR_LIB
        return env

    def _install_copy(self):
        # Ardour refuses a plug-in whose scan cache it counts as stale: one whose mtime has a
        # fractional second, or is not older than the cache file (whole seconds, so a deliverable
        # built in the second of the scan). The copy gets whole-second times a minute back.
        folder = os.path.join(self.plugins, self.format.lower())
        os.makedirs(folder)
        target = os.path.join(folder, os.path.basename(self.deliverable))
        if os.path.isdir(self.deliverable):
            shutil.copytree(self.deliverable, target, symlinks=True)
        else:
            shutil.copy2(self.deliverable, target)
        stamp = int(time.time()) - 60
        for base, dirs, files in os.walk(target):
            for name in dirs + files:
                os.utime(os.path.join(base, name), (stamp, stamp), follow_symlinks=False)
        os.utime(target, (stamp, stamp))
        return target

    def _write_config(self):
        folder = os.path.join(self.home, ".config", "ardour7")
        os.makedirs(folder)
        options = {
            "hide-dummy-backend": "0",
            "plugin-path-vst3": os.path.join(self.plugins, "vst3"),
            "plugin-path-lxvst": os.path.join(self.plugins, "lxvst"),
            "conceal-vst2-if-vst3-exists": "0",
            "auto-connect-standard-busses": "1",
        }
        lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Ardour>", "  <Config>"]
        lines += ['    <Option name="%s" value="%s"/>' % item for item in options.items()]
        lines += ["  </Config>", "</Ardour>", ""]
        with open(os.path.join(folder, "config"), "w") as f:
            f.write("\n".join(lines))

    def _scan(self):
        scanner = "ardour-vst3-scanner" if self.format == "VST3" else "ardour-vst-scanner"
        log_path = os.path.join(self.root, "scan.log")
        rc, text = run_bounded([os.path.join(ARDOUR_LIB, scanner), "-v", "-f", self.plugin], self.env(),
                               SCAN_TIMEOUT, log_path)
        pattern = r'<VST3Info uid="([0-9A-Fa-f]+)"' if self.format == "VST3" else r'<VST2Info id="(-?\d+)"'
        found = re.findall(pattern, text)
        if rc != 0 or len(found) != 1:
            raise ArdourError("%s on %s: exit %s, %d plug-ins found\n--- scanner log ---\n%s"
                              % (scanner, self.plugin, "timeout" if rc is None else rc, len(found), log_tail(text)))
        return found[0]

    def _crash_stack(self):
        """The crashing thread's frames from the core a crash left in the rig's folder (where
        Ardour runs), which is then removed."""
        cores = glob.glob(os.path.join(self.root, "core*"))
        stack = crash_stack(cores[0], self.env()) if cores else []
        for core in cores:
            os.remove(core)
        return stack

    def session_dir(self, name):
        return os.path.join(self.root, "sessions", name)

    def run(self, session, steps, create=False, channels=1, record_seconds=1.0, program_names=(), rate=None,
            timeout=RUN_TIMEOUT):
        """Runs one ardour7-lua process on the session (at the rig's rate unless given); returns the result."""
        self.jobs += 1
        tag = "job%d-%s" % (self.jobs, session)
        job = {
            "mode": "create" if create else "load",
            "session_dir": self.session_dir(session),
            "session_name": session,
            "track_name": "Reziz",
            "channels": channels,
            "plugin_uid": self.uid,
            "plugin_type": self.format,
            "device": self.device,
            "rate": rate or self.rate,
            "buffer": self.buffer,
            "record_seconds": record_seconds,
            "program_names": list(program_names),
            "result_file": os.path.join(self.root, tag + ".json"),
            "steps": steps,
        }
        if create:
            os.makedirs(os.path.dirname(job["session_dir"]), exist_ok=True)
        job_path = os.path.join(self.root, tag + ".lua")
        with open(job_path, "w", encoding="ascii") as f:
            f.write("return " + lua_literal(job) + "\n")
        log_path = os.path.join(self.root, tag + ".log")
        for attempt in range(1 + (HOST_CRASH_RETRIES if create else 0)):
            if attempt:
                # A job that creates its session starts again from nothing; the first log stays.
                print("%s: Ardour crashed in its own capture code; running the job again" % tag, file=sys.stderr)
                shutil.rmtree(job["session_dir"], ignore_errors=True)
                if os.path.exists(job["result_file"]):
                    os.remove(job["result_file"])
                log_path = os.path.join(self.root, "%s-again%d.log" % (tag, attempt))
            rc, text = run_bounded([ARDOUR_LUA, SESSION_SCRIPT, job_path], self.env(), timeout, log_path,
                                   cwd=self.root, preexec_fn=with_core_dumps)
            result = None
            if os.path.exists(job["result_file"]):
                with open(job["result_file"]) as f:
                    result = json.load(f)
            stack = self._crash_stack() if rc is not None and rc < 0 else []
            if stack:
                text += "\n--- the crashing thread ---\n" + "\n".join(stack[:CRASH_FRAMES_SHOWN])
            if not crashed_inside_ardour(rc, text, result, stack):
                break
        # The result is written before Ardour closes the session: a crash while the plug-in's
        # instances go away shows only in the exit code.
        if rc != 0 or result is None or not result.get("ok"):
            why = "timed out after %ds" % timeout if rc is None else "exit %s" % rc
            if result is not None and result.get("error"):
                why += ": " + result["error"]
            raise ArdourError("ardour7-lua (%s, %s on %s) failed: %s\n--- Ardour log tail ---\n%s"
                              % (tag, self.format, os.path.basename(self.plugin), why, log_tail(text)))
        result["log"] = text
        result["rate"] = job["rate"]
        return result


def render_scenario(rig, args, params):
    """Records the dummy input, sets the parameters and renders once."""
    steps = [{"action": "describe"}, {"action": "record"}]
    if params:
        steps.append({"action": "set", "params": params})
    steps += [{"action": "values", "name": "rendered"}, {"action": "render", "name": "out"}]
    return [rig.run("try", steps, create=True, channels=args.channels, record_seconds=args.seconds)]


def roundtrip_scenario(rig, args, params):
    """Sets the parameters and renders, then renders again from the saved session in a new process."""
    steps = [{"action": "describe"}, {"action": "record"}, {"action": "set", "params": params},
             {"action": "values", "name": "set"}, {"action": "render", "name": "before"}, {"action": "save"}]
    first = rig.run("try", steps, create=True, channels=args.channels, record_seconds=args.seconds)
    second = rig.run("try", [{"action": "input"}, {"action": "values", "name": "loaded"},
                             {"action": "render", "name": "after"}])
    before = read_channels(first["renders"]["before"]["files"])[1]
    after = read_channels(second["renders"]["after"]["files"])[1]
    skip = int(0.15 * rig.rate)
    second["largest_difference_after_fade_in"] = [
        max((abs(x - y) for x, y in zip(b[skip:], a[skip:])), default=0.0) for b, a in zip(before, after)]
    return [first, second]


SCENARIOS = {"render": render_scenario, "roundtrip": roundtrip_scenario}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("deliverable")
    parser.add_argument("--scenario", choices=sorted(SCENARIOS), default="render")
    parser.add_argument("--channels", type=int, default=1, choices=(1, 2))
    parser.add_argument("--seconds", type=float, default=1.0, help="length of the recorded input")
    parser.add_argument("--set", action="append", default=[], metavar="NAME=NORMALISED",
                        help="set a parameter by its name, normalised to 0..1, before rendering")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder (sessions, logs)")
    args = parser.parse_args()
    params = {}
    for item in args.set:
        name, _, value = item.rpartition("=")
        params[name] = float(value)
    with ArdourRig(args.deliverable, keep=args.keep) as rig:
        for result in SCENARIOS[args.scenario](rig, args, params):
            result.pop("log")
            print(json.dumps(result, indent=2, sort_keys=True))


if __name__ == "__main__":
    try:
        main()
    except ArdourError as e:
        sys.exit(str(e))
