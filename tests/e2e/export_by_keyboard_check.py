#!/usr/bin/python3
"""The run's data exported from the real program with the keyboard alone, and read back with Python's csv module.

On the virtual X server it is given (tests/with-x-server) and in a private D-Bus session (dbus-run-session), this
starts the accessibility bus and the program with Qt's accessibility bridge on, makes a default run from the
keyboard and stops it after the first period, reads the window's results through AT-SPI, tabs to the graph,
opens its menu with Shift+F10, picks "Export data as CSV…" with the arrow keys and Return, and types a path into
the file dialog. The file must then give, read with the csv module alone, the period and maxima the window shows,
its vx column must hold the largest velocity the window shows, and the file must name vx and ax as plotted.

Every wait is for a condition, with a generous limit; none decides the outcome by its length.

Usage: export_by_keyboard_check.py PROGRAM
"""

import contextlib
import csv
import os
import re
import signal
import subprocess
import sys
import tempfile

# The AT-SPI helpers of the screen reader check, imported from the source tree, which is left as it was found.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from screen_reader_check import (CheckFailed, find_application, find_control, has_state,  # noqa: E402
                                 result_value, start_accessibility_bus, text_of, wait_for)

import pyatspi  # noqa: E402
from gi.repository import GLib  # noqa: E402

RESULT_CAPTIONS = {
    "period": "period in seconds",
    "velocity": "largest horizontal velocity in metres per second",
    "acceleration": "largest horizontal acceleration in metres per second squared",
}
RESULT_PATTERN = re.compile(r"^-?\d+[.,]\d\d$")
HEADER = ["t [s]", "x [m]", "y [m]", "vx [m/s]", "vy [m/s]", "|v| [m/s]", "ax [m/s^2]", "ay [m/s^2]",
          "|a| [m/s^2]", "turning mark", "plotted", "kinetic energy [J]", "elastic energy [J]",
          "gravitational energy [J]", "total energy [J]"]


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--clearmodifiers", text], check=True)


def window_named(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


def focused(accessible):
    return has_state(accessible, pyatspi.STATE_FOCUSED)


def plotted_seconds(graph):
    plotted = re.search(r"(\d+\.\d) seconds plotted", graph.description or "")
    return float(plotted.group(1)) if plotted else 0.0


class FocusWatch:
    """The names of the objects that got the focus, in order, as a screen reader hears of them. Qt's popup
    menus are no part of the application's tree: their items are found only by their focus events."""

    def __init__(self):
        self.focused = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if not event.detail1:
            return
        try:
            self.focused.append((event.source.getRoleName(), event.source.name,
                                 has_state(event.source, pyatspi.STATE_ENABLED)))
        except GLib.GError:
            # Gone before it could be read, as a closed dialog's last focus: nothing to hear there.
            pass

    def wait_for_menu_item(self, name, since):
        def item():
            return next((entry for entry in self.focused[since:]
                         if entry[0] == "menu item" and entry[1] == name), None)
        return wait_for(f"the menu item {name!r} to have the focus", item)


def run_and_stop_after_the_first_period(app):
    run_button = find_control(app, "push button", "RUN")
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    keys("Tab", "Tab", "Tab", "Tab")
    wait_for("RUN to have the focus", lambda: focused(run_button))
    keys("Return")
    wait_for("the run to start (RUN disabled)", lambda: not has_state(run_button, pyatspi.STATE_ENABLED))
    # Disabled, RUN hands the focus to STOP; the first period ends at 6.09 s of the run's time.
    stop_button = find_control(app, "push button", "STOP")
    wait_for("STOP to have the focus", lambda: focused(stop_button))
    wait_for("the graph to hold 6.5 seconds of the run", lambda: plotted_seconds(graph) >= 6.5)
    keys("Return")
    wait_for("RUN enabled again after STOP", lambda: has_state(run_button, pyatspi.STATE_ENABLED))
    values = {name: result_value(app, caption) for name, caption in RESULT_CAPTIONS.items()}
    wait_for("the results", lambda: all(RESULT_PATTERN.match(text_of(value)) for value in values.values()))
    # The window writes the locale's decimal separator; the file always a point.
    return {name: text_of(value).replace(",", ".") for name, value in values.items()}


def export_by_keyboard(app, watch, path):
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    # From the first input, where a run leaves the focus, past the buttons and the pendulum.
    keys(*["Tab"] * 8)
    wait_for("the graph to have the focus", lambda: focused(graph))
    export_from_the_graphs_menu(watch, path)


def export_from_the_graphs_menu(watch, path):
    """From the graph with the focus, its menu opened from the keyboard exports the run's data to path."""
    # Opened from the keyboard, the menu has its first item chosen: Save graph as…, Copy graph, Export.
    since = len(watch.focused)
    keys("shift+F10")
    watch.wait_for_menu_item("Save graph as…", since)
    keys("Down", "Down")
    _, _, enabled = watch.wait_for_menu_item("Export data as CSV…", since)
    if not enabled:
        raise CheckFailed("Export data as CSV… is not available after a run")
    keys("Return")
    dialog = wait_for("the file dialog", lambda: window_named("Export data as CSV"))
    subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=True)
    # The dialog offers a name, selected; typing replaces it.
    keys("ctrl+a")
    type_text(path)
    keys("Return")
    wait_for(f"the file {path}", lambda: os.path.exists(path))


def read_exported(path):
    """The named values before the first empty row, the header after it and the data rows."""
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    blank = rows.index([])
    named = {row[0]: row[1] for row in rows[:blank]}
    return named, rows[blank + 1], rows[blank + 2:]


def check_exported(path, shown, failures):
    named, header, data = read_exported(path)
    if header != HEADER:
        failures.append(f"the header is {header}")
    period = float(named["period [s]"])
    velocity = float(named["largest plotted velocity [m/s]"])
    acceleration = float(named["largest plotted acceleration [m/s^2]"])
    for name, value in (("period", period), ("velocity", velocity), ("acceleration", acceleration)):
        if f"{value:.2f}" != shown[name]:
            failures.append(f"the file's {name} {value!r} is not the window's {shown[name]}")
    if (named["plotted quantities"] != "vx and ax" or named["largest plotted velocity is of"] != "vx"
            or named["run ended"] != "1"):
        failures.append(f"the run is described as {named}")
    if not data or any(len(row) != len(HEADER) for row in data):
        failures.append("the data rows are missing or not whole")
        return
    times = [float(row[0]) for row in data]
    if times != sorted(times) or times[-1] > float(named["rows up to t [s]"]):
        failures.append("the rows' times do not rise within the graph's span")
    # The run was shorter than the graph's span, so every plotted sample is in the file.
    largest_vx = max([0.0] + [float(row[3]) for row in data])
    if largest_vx != velocity:
        failures.append(f"the largest vx in the rows, {largest_vx!r}, is not the largest velocity {velocity!r}")
    if any(row[10] != "vx and ax" for row in data):
        failures.append("rows name other plotted quantities than vx and ax")
    marks = [row[9] for row in data]
    if set(marks) - {"0", "1"} or marks.count("1") < 2:
        failures.append(f"the turning marks read {sorted(set(marks))}, {marks.count('1')} set")
    print(f"Read back: period {period}, maxima {velocity} and {acceleration}, {len(data)} rows; "
          f"the window shows {shown}")


@contextlib.contextmanager
def held_display_with_accessibility_bus():
    """The virtual X server held open, and the accessibility bus on it, until the block ends. The server ends
    with its last client, and the clients here come and go: one that watches the screen's properties holds it
    open. It has connected once it has printed them."""
    holder = subprocess.Popen(["xprop", "-root", "-spy"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    try:
        holder.stdout.readline()
        launcher = start_accessibility_bus()
        try:
            yield
        finally:
            launcher.terminate()
            launcher.wait()
    finally:
        holder.terminate()
        holder.wait()


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    failures = []
    program = None
    with held_display_with_accessibility_bus(), tempfile.TemporaryDirectory() as work:
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=os.path.join(work, "config"))
        try:
            program = subprocess.Popen([sys.argv[1]], cwd=work, env=environment)
            app = find_application()
            watch = FocusWatch()
            window = wait_for("the program's window", lambda: window_named("Elastic Pendulum"))
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
            shown = run_and_stop_after_the_first_period(app)
            path = os.path.join(work, "exported", "lab run.csv")
            os.mkdir(os.path.dirname(path))
            export_by_keyboard(app, watch, path)
            check_exported(path, shown, failures)
        except CheckFailed as failure:
            failures.append(str(failure))
        finally:
            if program is not None and program.poll() is None:
                program.send_signal(signal.SIGTERM)
                program.wait()
    for failure in failures:
        print("FAILED:", failure)
    print("The export check", "failed." if failures else "passed.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
