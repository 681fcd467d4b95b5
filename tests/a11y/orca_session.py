"""A desktop with a real screen reader on it: a virtual X server, a window manager, the accessibility bus,
speech-dispatcher on its dummy output module and Orca, all private to one D-Bus session (run this under
dbus-run-session), and the program under test on that desktop, worked from the keyboard alone.

What Orca says is read from its debug log, where every utterance shows as a "SPEECH OUTPUT: '...'" line. Orca
writes the log through a pseudo-terminal (script), so that each line arrives as soon as it is written.

Every wait is for a condition, with a generous limit; none decides the outcome by its length.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

PATIENCE_SECONDS = 120
SCREEN = "1366x768x24"

# The utterance, then the voice or the list of voices it was spoken in:
# "SPEECH OUTPUT: 'RUN push button'{'established': False}".
_SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: ?voice=\S+)? ?(?:\[?\{.*\}\]?)?$")
# Orca cuts off what it is saying with this, on a key press or when a window loses the focus.
_INTERRUPTED = "DEFAULT: Interrupting presentation"


class CheckFailed(Exception):
    pass


def wait_for(description, condition, patience=PATIENCE_SECONDS):
    deadline = time.monotonic() + patience
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            raise CheckFailed(f"gave up after {patience} s waiting for {description}")
        time.sleep(0.05)


def _children(pid):
    children = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    # The parent's pid is the second field after the command, which is in parentheses.
                    if int(stat.read().rsplit(")", 1)[1].split()[1]) == pid:
                        children.append(int(entry))
            except (OSError, IndexError, ValueError):
                pass
    return children


def _end_and_wait(pid):
    try:
        os.kill(pid, signal.SIGTERM)
        wait_for(f"process {pid} to end", lambda: not os.path.exists(f"/proc/{pid}"), 30)
    except ProcessLookupError:
        pass
    except CheckFailed:
        os.kill(pid, signal.SIGKILL)


class Heard:
    """One event in Orca's log: an utterance, or the moment Orca cut speech off (text None)."""

    def __init__(self, index, text):
        self.index = index
        self.text = text

    def __repr__(self):
        return f"#{self.index} {self.text!r}" if self.text is not None else f"#{self.index} <interrupted>"


class OrcaLog:
    """What Orca has said so far, read as its log grows."""

    def __init__(self, path):
        self._path = path
        self._read = 0
        self._partial = ""
        self.heard = []

    def _take_in(self):
        try:
            with open(self._path, "rb") as log:
                log.seek(self._read)
                chunk = log.read()
        except FileNotFoundError:
            return
        self._read += len(chunk)
        lines = (self._partial + chunk.decode("utf-8", "replace")).split("\n")
        self._partial = lines.pop()
        for line in lines:
            line = line.rstrip("\r")
            spoken = _SPOKEN.search(line)
            if spoken:
                self.heard.append(Heard(len(self.heard), spoken.group(1)))
            elif _INTERRUPTED in line:
                self.heard.append(Heard(len(self.heard), None))

    def mark(self):
        """A place in the log: later waits look only at what was said after it."""
        self._take_in()
        return len(self.heard)

    def said_since(self, mark):
        self._take_in()
        return [entry for entry in self.heard[mark:] if entry.text is not None]

    def wait_for_utterance(self, description, test, since=0, patience=PATIENCE_SECONDS):
        """The first utterance after since for which test(text) holds."""

        def found():
            return next((entry for entry in self.said_since(since) if test(entry.text)), None)

        try:
            return wait_for(description, found, patience)
        except CheckFailed as failure:
            said = "\n  ".join(repr(entry.text) for entry in self.said_since(since)) or "(nothing)"
            raise CheckFailed(f"{failure}; Orca said since:\n  {said}") from None

    def interruptions_after(self, entry):
        self._take_in()
        return [later for later in self.heard[entry.index + 1:] if later.text is None]


class Desktop:
    """Everything the screen reader needs, started in order and ended in reverse."""

    def __init__(self, window_manager="openbox"):
        self._window_manager = window_manager
        self._processes = []
        self._folder = tempfile.TemporaryDirectory(prefix="orca-session-")
        self.root = self._folder.name
        self.home = os.path.join(self.root, "home")
        self.work = os.path.join(self.root, "work")
        self.log_path = os.path.join(self.root, "orca.log")
        self.display = None
        self.log = OrcaLog(self.log_path)
        self._orca_pids = []

    def __enter__(self):
        try:
            self._prepare_home()
            self._start_x_server()
            self._start_window_manager()
            self._start_accessibility_bus()
            self._start_orca()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exception):
        # Orca runs in a session of its own on script's pseudo-terminal; it is ended and waited for first, as
        # a new Orca will not start while another is still there.
        for pid in self._orca_pids:
            _end_and_wait(pid)
        for process in reversed(self._processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(timeout=30)
                except subprocess.TimeoutExpired:
                    os.killpg(process.pid, signal.SIGKILL)
                    process.wait()
        # speech-dispatcher was started by Orca and leaves on its own once its last client has gone.
        keep = os.environ.get("ORCA_SESSION_KEEP")
        if keep:
            shutil.copy(self.log_path, keep)
        self._folder.cleanup()

    def environment(self, **extra):
        runtime = os.path.join(self.root, "run")
        environment = dict(os.environ, HOME=self.home, XDG_RUNTIME_DIR=runtime,
                           XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                           XDG_DATA_HOME=os.path.join(self.home, ".local", "share"),
                           XDG_CACHE_HOME=os.path.join(self.home, ".cache"), LANG="C.UTF-8",
                           LC_ALL="C.UTF-8", NO_AT_BRIDGE="0")
        environment.pop("LANGUAGE", None)
        if self.display is not None:
            environment["DISPLAY"] = self.display
        environment.update(extra)
        return environment

    def _start(self, arguments, **options):
        process = subprocess.Popen(arguments, start_new_session=True, **options)
        self._processes.append(process)
        return process

    def _prepare_home(self):
        os.makedirs(self.work)
        os.makedirs(os.path.join(self.root, "run"), mode=0o700)
        config = os.path.join(self.home, ".config", "speech-dispatcher")
        os.makedirs(config)
        # speech-dispatcher will not start without a sound device; the dummy module plays into this one.
        with open(os.path.join(self.home, ".asoundrc"), "w") as asound:
            asound.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        with open(os.path.join(config, "speechd.conf"), "w") as speechd:
            speechd.write('AudioOutputMethod "alsa"\n'
                          'AddModule "dummy" "sd_dummy" ""\n'
                          'DefaultModule dummy\n'
                          'LogDir "default"\n')

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        # -noreset: the checks for the window manager connect and leave; were they the server's only client
        # for a moment, the server would reset then and refuse a window manager slow to start.
        self._start(["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp",
                     "-noreset"],
                    pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        # The server writes its display number once it accepts clients: no search for a free number that
        # another virtual server could win at the same moment.
        with os.fdopen(read_end) as number:
            line = number.readline().strip()
        if not line:
            raise CheckFailed("the virtual X server did not start")
        self.display = ":" + line

    def _start_window_manager(self):
        log_path = os.path.join(self.root, "window-manager.log")
        with open(log_path, "w") as log:
            manager = self._start([self._window_manager], env=self.environment(), stdout=log, stderr=log)

        def managed():
            # A window manager that has ended will never manage the screen: say why at once.
            if manager.poll() is not None:
                with open(log_path) as log:
                    raise CheckFailed(f"{self._window_manager} ended with {manager.returncode}: {log.read()!r}")
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.environment(),
                                   capture_output=True, text=True)
            return check.returncode == 0 and "window id" in check.stdout

        wait_for(f"{self._window_manager} to manage the screen", managed)

    def _start_accessibility_bus(self):
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise CheckFailed("no D-Bus session: run this under dbus-run-session")
        self._start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=self.environment())

        def bus_up():
            reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                    "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                    "string:org.a11y.Bus"], capture_output=True, text=True)
            return "boolean true" in reply.stdout

        wait_for("the accessibility bus", bus_up)

    def _start_orca(self):
        mark = self.log.mark()
        orca = self._start(["script", "-qfec", "orca --debug-file=/dev/tty", self.log_path],
                           env=self.environment(), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)

        def on_or_gone():
            return orca.poll() is not None or any(entry.text == "Screen reader on."
                                                  for entry in self.log.said_since(mark))

        wait_for("Orca to say that it is on", on_or_gone)
        self._orca_pids = _children(orca.pid)
        if orca.poll() is not None:
            # Orca will not start beside another Orca of the same user, such as the user's own screen reader.
            with open(self.log_path, errors="replace") as log:
                last_lines = log.read().splitlines()[-5:]
            raise CheckFailed("Orca ended before it spoke:\n  " + "\n  ".join(last_lines))

    def start_program(self, program):
        mark = self.log.mark()
        self._start([program], cwd=self.work,
                    env=self.environment(QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
        return mark

    def keys(self, *keys):
        """Presses and releases each key in turn, by its X name ("Tab", "Right", "KP_Enter", "shift+Tab")."""
        subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], env=self.environment(), check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", text], env=self.environment(), check=True)
