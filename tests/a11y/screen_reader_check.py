#!/usr/bin/python3
"""The window as a screen reader finds it, read through AT-SPI the way a screen reader reads it.

Runs inside a private D-Bus session (dbus-run-session). Starts the accessibility bus, then the program on a
virtual X server with Qt's accessibility bridge on, finds the program among the applications the registry
knows, lists its tree and checks it:
- every control that takes the focus has a name, no two the same, and the text boxes, scroll bars and views
  are named after what they are, the scroll bars described by their values in words and offering their
  values, ranges and steps as numbers;
- the frames and the diagram have names, the diagram a description too;
- the three result values are labels that carry their captions, in words, as names and their values as text.
Then it works the window through AT-SPI actions alone (the option button for the vertical components, RUN,
STOP, QUIT), waits for the results and reads them back, checking that the values of the maxima follow the
caption of the option chosen. What a screen reader then says is checked with Orca itself (heard_run_check.py).

Every wait is for a condition, with a generous limit; none decides the outcome by its length.

Usage: screen_reader_check.py PROGRAM
"""

import os
import re
import signal
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

# Reaches the accessibility bus at its first call, not on import: by then this check has started the bus.
import pyatspi  # noqa: E402

# The helper beside this file is imported from the source tree, which a test leaves as it found it.
sys.dont_write_bytecode = True
import orca_session  # noqa: E402
from orca_session import CheckFailed  # noqa: E402,F401

PROGRAM_NAME = "elastic-pendulum"
RESULT_CAPTIONS = ("period in seconds", "largest vertical velocity in metres per second",
                   "largest vertical acceleration in metres per second squared")
# A result as the window writes it: digits, the system's decimal separator, two digits.
RESULT_PATTERN = re.compile(r"^-?\d+[.,]\d\d$")


def pump_events():
    """Lets the AT-SPI library take in what the bus has delivered: events, and replies to calls."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(description, condition):
    """As orca_session.wait_for, taking in what the bus has delivered before each look."""
    return orca_session.wait_for(description, lambda: pump_events() or condition())


def session_bus_has(name):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                          "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                          Gio.DBusCallFlags.NONE, -1, None)
    return reply.unpack()[0]


def start_accessibility_bus():
    if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
        raise CheckFailed("no D-Bus session: run this under dbus-run-session")
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    wait_for("the accessibility bus", lambda: session_bus_has("org.a11y.Bus"))
    return launcher


def start_program(program):
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # The search for a free display starts well above the end-to-end test's, which may start at the same
    # moment. A session of its own, so that the virtual X server and the program can be ended together.
    return subprocess.Popen(["xvfb-run", "-a", "-n", "140", "-s", "-screen 0 1366x768x24", program],
                            env=environment, start_new_session=True)


def find_application():
    def application():
        for candidate in pyatspi.Registry.getDesktop(0):
            if candidate is not None and candidate.name == PROGRAM_NAME:
                return candidate
        return None

    found = wait_for(f"{PROGRAM_NAME} in the AT-SPI registry", application)
    # Every name, state and text is read from the program itself, never from a cache that may lag behind.
    found.set_cache_mask(Atspi.Cache.NONE)
    return wait_for("the program's window in the tree", lambda: found.childCount > 0 and found)


class Node:
    """One accessible object as read at one moment."""

    def __init__(self, accessible, depth):
        self.accessible = accessible
        self.depth = depth
        self.role = accessible.getRoleName()
        self.name = accessible.name or ""
        self.description = accessible.description or ""
        self.states = accessible.getState()
        self.interfaces = pyatspi.listInterfaces(accessible)

    def has(self, state):
        return self.states.contains(state)

    def text(self):
        return text_of(self.accessible)

    def listing(self):
        flags = [label for state, label in ((pyatspi.STATE_FOCUSABLE, "focusable"),
                                            (pyatspi.STATE_SHOWING, "showing")) if self.has(state)]
        text = f" text={self.text()!r}" if "Text" in self.interfaces else ""
        about = f" ({self.description})" if self.description else ""
        return f"{'  ' * self.depth}{self.role} {self.name!r}{about}{text} [{' '.join(flags)}]"


def walk(accessible, depth=0):
    yield Node(accessible, depth)
    for child in accessible:
        if child is not None:
            yield from walk(child, depth + 1)


def check_tree(nodes, failures):
    focusable = [node for node in nodes
                 if node.has(pyatspi.STATE_FOCUSABLE) and node.has(pyatspi.STATE_SHOWING)]
    seen = {}
    for node in focusable:
        name = node.name.strip()
        if not name:
            failures.append(f"an unnamed focusable {node.role}")
        elif name in seen:
            failures.append(f"a {node.role} and a {seen[name]} are both called {name!r}")
        else:
            seen[name] = node.role

    def names_of(role):
        return sorted(node.name.strip() for node in focusable if node.role == role)

    expected = {
        "text": sorted(["rope length l in metres, at most 10", "start angle alpha in degrees",
                        "mass m in kilograms", "stiffness k in newtons per metre"]),
        "scroll bar": sorted(["speed, slower to faster", "graph range"]),
    }
    for role, names in expected.items():
        if names_of(role) != names:
            failures.append(f"the {role}s are called {names_of(role)}, not {names}")
    # A scroll bar's value in words is its description.
    described = sorted(node.description for node in focusable if node.role == "scroll bar")
    if described != sorted(["speed 10 of 20, real time", "graph range plus or minus 10"]):
        failures.append(f"the scroll bars are described as {described}")
    # And its value, range and step are numbers through AT-SPI's Value interface.
    values = {}
    for node in focusable:
        if node.role == "scroll bar" and "Value" in node.interfaces:
            value = node.accessible.queryValue()
            values[node.name] = (value.currentValue, value.minimumValue, value.maximumValue,
                                 value.minimumIncrement)
    if values != {"speed, slower to faster": (10, 2, 20, 1), "graph range": (10, 1, 20, 1)}:
        failures.append(f"the scroll bars' values are {values}")
    for view in ("pendulum", "graph of velocity and acceleration"):
        if view not in seen:
            failures.append(f"no focusable view is called {view!r}")

    for node in nodes:
        if node.role in ("panel", "image") and not node.name.strip():
            failures.append(f"an unnamed {node.role}")
        if node.role == "image" and not node.description.strip():
            failures.append(f"the image {node.name!r} has no description")


def one_named(nodes, description, test):
    found = [node for node in nodes if test(node)]
    if len(found) != 1:
        raise CheckFailed(f"found {len(found)} {description}, not one")
    return found[0].accessible


def find_control(app, role, name):
    return one_named(list(walk(app)), f"{role}s called {name!r}",
                     lambda node: node.role == role and node.name == name)


def result_value(app, caption):
    """The label that shows a result: the one named by the caption that offers the value as text."""
    return one_named(list(walk(app)), f"result values called {caption!r}",
                     lambda node: node.role == "label" and node.name == caption and "Text" in node.interfaces)


def do_action(accessible, what):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    for index, name in enumerate(names):
        if name.lower() in ("press", "toggle", "click"):
            if not actions.doAction(index):
                raise CheckFailed(f"{what}: the {name} action failed")
            return
    raise CheckFailed(f"{what} offers no press action, only {names}")


def has_state(accessible, state):
    return accessible.getState().contains(state)


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def run_and_read_results(app):
    option = find_control(app, "radio button", "vertical velocity and acceleration")
    do_action(option, "the option button for the vertical components")
    wait_for("the vertical components chosen", lambda: has_state(option, pyatspi.STATE_CHECKED))

    run_button = find_control(app, "push button", "RUN")
    do_action(run_button, "RUN")
    wait_for("the run to start (RUN disabled)", lambda: not has_state(run_button, pyatspi.STATE_ENABLED))
    # The maxima take the captions of the chosen quantities at the first refresh of the run.
    wait_for("the values of the maxima named after the vertical components",
             lambda: all(any(node.role == "label" and node.name == caption and "Text" in node.interfaces
                             for node in walk(app)) for caption in RESULT_CAPTIONS[1:]))
    do_action(find_control(app, "push button", "STOP"), "STOP")
    wait_for("RUN enabled again after STOP", lambda: has_state(run_button, pyatspi.STATE_ENABLED))

    values = {caption: result_value(app, caption) for caption in RESULT_CAPTIONS}
    wait_for("the results", lambda: all(RESULT_PATTERN.match(text_of(value)) for value in values.values()))
    results = {caption: text_of(value) for caption, value in values.items()}
    print("Results read back:", results)


def quit_program(app, program):
    do_action(find_control(app, "push button", "QUIT"), "QUIT")
    try:
        program.wait(timeout=orca_session.PATIENCE_SECONDS)
    except subprocess.TimeoutExpired:
        raise CheckFailed("the program did not end after QUIT")
    if program.returncode != 0:
        raise CheckFailed(f"the program ended with status {program.returncode} after QUIT")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    launcher = start_accessibility_bus()
    program = None
    failures = []
    try:
        program = start_program(sys.argv[1])
        app = find_application()
        wait_for("the window's controls", lambda: any(node.role == "push button" for node in walk(app)))
        nodes = list(walk(app))
        print("\n".join(node.listing() for node in nodes))
        check_tree(nodes, failures)
        run_and_read_results(app)
        quit_program(app, program)
    except CheckFailed as failure:
        failures.append(str(failure))
    finally:
        if program is not None and program.poll() is None:
            os.killpg(program.pid, signal.SIGTERM)
            program.wait()
        launcher.terminate()
        launcher.wait()
    for failure in failures:
        print("FAILED:", failure)
    print("The screen reader check", "failed." if failures else "passed.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
