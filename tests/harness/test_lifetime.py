"""What a test program starts ends with it, however the test ends.

- die_with_parent(): for preexec_fn; the child gets SIGTERM when its parent dies, so a display
  server or a Windows program never outlives a test that was killed.
- adopt_orphans(): daemons the test's programs start (wineserver, wine's own services) become
  the test's children instead of init's, so CTest, which kills a timed-out test together with
  its descendants, kills them too.
- Owned(): a resource with close() registers itself; whatever is still open when the program
  ends (normally, on an uncaught exception or at its deadline) is closed then.
- in_folder(): an environment whose home, XDG folders and temporary folder lie in the test's
  own folder, for programs (wine, Ardour) that write caches and settings wherever HOME says.
- arm_deadline(): with REZIZ_TEST_TIMEOUT (seconds, set by the build beside CTest's own
  TIMEOUT), the test stops itself a little before CTest would kill it, so that its resources
  are closed, its temporary folders removed and the reason reported.
"""

import atexit
import ctypes
import os
import signal
import sys

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
# Seconds left for closing everything between the test's own deadline and CTest's kill.
CLOSING_MARGIN = 30

_open = []


def _prctl(option, value):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(option, value, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl(%d) failed" % option)


def die_with_parent():
    _prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def adopt_orphans():
    _prctl(PR_SET_CHILD_SUBREAPER, 1)


def in_folder(env, folder):
    """A copy of env with HOME, the XDG folders and TMPDIR in folder (home/ and tmp/, made
    here)."""
    home, tmp = os.path.join(folder, "home"), os.path.join(folder, "tmp")
    for made in (home, tmp):
        os.makedirs(made, exist_ok=True)
    env = dict(env)
    env.update({
        "HOME": home,
        "XDG_CONFIG_HOME": os.path.join(home, ".config"),
        "XDG_CACHE_HOME": os.path.join(home, ".cache"),
        "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
        "TMPDIR": tmp,
    })
    return env


class Owned:
    """Base of a resource that is closed at the latest when the test program ends."""

    def own(self):
        _open.append(self)

    def disown(self):
        if self in _open:
            _open.remove(self)


def _close_all():
    while _open:
        resource = _open.pop()
        try:
            resource.close()
        except Exception as e:  # closing the others matters more than this one's error
            print("closing %r: %s" % (resource, e), file=sys.stderr)


atexit.register(_close_all)


class DeadlineReached(KeyboardInterrupt):
    """Raised in the main thread at the test's own deadline. A KeyboardInterrupt, so that
    unittest stops the run instead of recording it and going on to the next case."""


def arm_deadline():
    seconds = int(os.environ.get("REZIZ_TEST_TIMEOUT", "0") or 0)
    if seconds <= 0:
        return

    def reached(signum, frame):
        raise DeadlineReached("the test ran into its time limit (%d s); closing what it started" % seconds)

    signal.signal(signal.SIGALRM, reached)
    signal.alarm(max(1, seconds - CLOSING_MARGIN))
