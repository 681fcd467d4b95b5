#!/usr/bin/python3
"""The Windows installer and the program it installs, under Wine on the virtual X server it is given
(tests/with-x-server).

The installer installs silently into a fresh Wine prefix; the program is started from its Start-menu entry and
driven with xdotool's real key presses, as a user of the keyboard drives it: a default run, whose graph SAVE
writes while it goes on until the graph has gone past the first period; STOP; the run's data exported as CSV
from the graph's menu, which must give a period of 6.09 s, a largest velocity of 8.86 m/s and a largest
acceleration of 8.24 m/s²; SAVE's bitmap, of the graph's size and with its red, blue and green, in the user's
Documents folder, where the Start-menu entry starts the program; QUIT, which must end the program. The
uninstaller must then remove the program, its Start-menu entry and its folder.

Every wait is for a condition, with a generous limit; none decides the outcome by its length.

Usage: installed_program_check.py INSTALLER
"""

import csv
import os
import struct
import subprocess
import sys
import tempfile

# The waiting of the screen reader's checks, imported from the source tree, which is left as it was found.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
from orca_session import CheckFailed, wait_for  # noqa: E402

PATIENCE_SECONDS = 120
INSTALL_FOLDER = r"C:\ElasticPendulum"
# The saved graph is the graph's inner area, as on Linux.
GRAPH_SIZE = (599, 223)
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
EXPECTED = {"period [s]": "6.09", "largest plotted velocity [m/s]": "8.86",
            "largest plotted acceleration [m/s^2]": "8.24"}
# The Tab order: Text1 to Text4, RUN, STOP, QUIT, the pendulum, the graph, the graph's scroll bar, the checked
# option button, the speed's scroll bar, RESET, SAVE. A disabled button is passed over.
TABS_FROM_TEXT1_TO_SAVE = 13
TABS_FROM_STOP_TO_SAVE_IN_A_RUN = 7  # RESET is disabled during a run
TABS_FROM_SAVE_TO_GRAPH = 9
SHIFT_TABS_FROM_GRAPH_TO_QUIT = 2


class Wine:
    """A fresh Wine prefix, with a home folder of its own, to which Wine links the user's Documents folder; no
    debugging output, no offer to install Mono or Gecko, which nothing here needs, and no desktop menu entries
    made from the Start menu's."""

    def __init__(self, folder):
        self.prefix = os.path.join(folder, "prefix")
        home = os.path.join(folder, "home")
        os.mkdir(home)
        self.environment = dict(os.environ, WINEPREFIX=self.prefix, HOME=home, WINEDEBUG="-all",
                                WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        # Qt for Windows would take the virtual X server's platform choice for its own.
        self.environment.pop("QT_QPA_PLATFORM", None)

    def run(self, *arguments):
        finished = subprocess.run(["wine", *arguments], env=self.environment, capture_output=True, text=True,
                                  timeout=PATIENCE_SECONDS * 3)
        if finished.returncode != 0:
            raise CheckFailed(f"wine {' '.join(arguments)} exited with {finished.returncode}: "
                              f"{finished.stdout}{finished.stderr}")
        # Windows' programs end their lines with a carriage return.
        return finished.stdout.strip()

    def start(self, *arguments):
        return subprocess.Popen(["wine", *arguments], env=self.environment)

    def unix_path(self, windows_path):
        return subprocess.run(["winepath", "--unix", windows_path], env=self.environment, capture_output=True,
                              text=True, check=True).stdout.strip()

    def user_folder(self, variable):
        return self.run("cmd", "/c", "echo", f"%{variable}%")

    def stop(self):
        subprocess.run(["wineserver", "--kill"], env=self.environment, check=False)
        subprocess.run(["wineserver", "--wait"], env=self.environment, check=False)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def tabs(count, key="Tab"):
    keys(*[key] * count)


def window_named(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"], capture_output=True,
                           text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


def focus(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def read_bitmap(path):
    """Width, height and the colours of each column, left to right, of an uncompressed 24- or 32-bit BMP
    file; None while the file is missing or not yet whole."""
    try:
        with open(path, "rb") as file:
            data = file.read()
    except FileNotFoundError:
        return None
    if len(data) < 54 or data[:2] != b"BM" or len(data) < struct.unpack_from("<I", data, 2)[0]:
        return None
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise CheckFailed(f"{path} is a {bits}-bit BMP with compression {compression}")
    pixel_bytes = bits // 8
    row_bytes = (width * pixel_bytes + 3) // 4 * 4
    columns = [set() for _ in range(width)]
    for row in range(abs(height)):
        start = offset + row * row_bytes
        for x in range(width):
            blue, green, red = data[start + x * pixel_bytes:start + x * pixel_bytes + 3]
            columns[x].add((red, green, blue))
    return width, abs(height), columns


def colours_in(columns, first, last):
    found = set()
    for column in columns[first:last]:
        found |= column
    return found


class Program:
    """The installed program, started from its Start-menu entry as a user starts it."""

    def __init__(self, wine, shortcut, documents):
        self.wine = wine
        self.documents = documents
        # Wine's start opens the shortcut as Windows' shell does, and returns without waiting for the program.
        launcher = wine.start("start", shortcut)
        self.window = wait_for("the program's window", lambda: window_named("Elastic Pendulum"))
        launcher.wait(PATIENCE_SECONDS)
        # The process that shows the window is the program's.
        self.pid = int(subprocess.run(["xdotool", "getwindowpid", self.window], capture_output=True, text=True,
                                      check=True).stdout)
        focus(self.window)

    def path(self, name):
        return os.path.join(self.documents, name)

    def save_graph(self):
        """Presses SAVE, which has the focus, and reads the bitmap it writes."""
        path = self.path("VelocityAcceleration.bmp")
        if os.path.exists(path):
            os.remove(path)
        keys("Return")
        return wait_for(f"SAVE's {path}", lambda: read_bitmap(path))

    def run_past_the_first_period(self):
        """RUN, then SAVE during the run until the graph has gone past the first period at about 6.1 s, then
        STOP."""
        tabs(4)
        keys("Return")
        tabs(TABS_FROM_STOP_TO_SAVE_IN_A_RUN)

        def past_seven_seconds():
            width, _, columns = self.save_graph()
            # The graph spans 20 s; its velocity is red.
            return RED in colours_in(columns, width * 7 // 20, width * 8 // 20)
        wait_for("the graph to go past 7 s of the run", past_seven_seconds)
        tabs(TABS_FROM_STOP_TO_SAVE_IN_A_RUN, key="shift+Tab")
        keys("Return")

    def export_data(self):
        """Opens the graph's menu from the keyboard, picks "Export data as CSV…" and takes the name the dialog
        offers, in the folder the program works in; returns the file's named values."""
        path = self.path("PendulumRun.csv")
        if os.path.exists(path):
            os.remove(path)
        keys("shift+F10")
        # Save graph as…, Copy graph, Export data as CSV…
        keys("Down", "Down", "Return")
        dialog = wait_for("the file dialog", lambda: window_named("Export data as CSV"))
        focus(dialog)
        keys("Return")
        wait_for(f"the file {path}", lambda: os.path.exists(path) and os.path.getsize(path) > 0)
        wait_for("the file dialog to close", lambda: window_named("Export data as CSV") is None)
        with open(path, newline="", encoding="utf-8") as file:
            rows = list(csv.reader(file))
        return {row[0]: row[1] for row in rows[:rows.index([])]}

    def quit(self):
        keys("Return")
        wait_for("the program to end", lambda: not os.path.exists(f"/proc/{self.pid}"))


def check_installed(wine, installer, failures):
    wine.run(installer, "/S", f"/D={INSTALL_FOLDER}")
    folder = wine.unix_path(INSTALL_FOLDER)
    for name in ("elastic-pendulum.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                 "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", "libstdc++-6.dll",
                 "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "libssp-0.dll", "Uninstall.exe"):
        if not os.path.isfile(os.path.join(folder, name)):
            failures.append(f"the installer put no {name} into {INSTALL_FOLDER}")
    programs = wine.user_folder("APPDATA") + r"\Microsoft\Windows\Start Menu\Programs"
    shortcut = programs + r"\Elastic Pendulum.lnk"
    if not os.path.isfile(wine.unix_path(shortcut)):
        raise CheckFailed(f"the installer made no Start-menu entry {shortcut}")
    return folder, shortcut


def check_program(wine, shortcut, failures):
    documents = os.path.realpath(wine.unix_path(wine.user_folder("USERPROFILE") + r"\Documents"))
    program = Program(wine, shortcut, documents)
    program.run_past_the_first_period()

    # STOP gives the focus back to the first text box.
    tabs(TABS_FROM_TEXT1_TO_SAVE)
    width, height, columns = program.save_graph()
    colours = colours_in(columns, 0, width)
    if (width, height) != GRAPH_SIZE:
        failures.append(f"SAVE wrote a {width}x{height} bitmap, not {GRAPH_SIZE[0]}x{GRAPH_SIZE[1]}")
    for name, colour in (("red", RED), ("blue", BLUE), ("green", GREEN)):
        if colour not in colours:
            failures.append(f"SAVE's bitmap has no {name}")

    tabs(TABS_FROM_SAVE_TO_GRAPH)
    named = program.export_data()
    read = {name: f"{float(named[name]):.2f}" for name in EXPECTED}
    if read != EXPECTED:
        failures.append(f"the exported run reads {read}, not {EXPECTED}")
    if named.get("plotted quantities") != "vx and ax" or named.get("run ended") != "1":
        failures.append(f"the exported run is described as {named}")
    print(f"Under Wine: period {read['period [s]']} s, largest velocity "
          f"{read['largest plotted velocity [m/s]']} m/s, largest acceleration "
          f"{read['largest plotted acceleration [m/s^2]']} m/s², SAVE wrote {width}x{height} pixels into the "
          f"Documents folder")

    # The dialog gives the focus back to the graph.
    tabs(SHIFT_TABS_FROM_GRAPH_TO_QUIT, key="shift+Tab")
    program.quit()


def check_uninstalled(wine, folder, shortcut, failures):
    # _?= runs the uninstaller where it is, so that it has finished when it returns.
    wine.run(os.path.join(folder, "Uninstall.exe"), "/S", f"_?={INSTALL_FOLDER}")
    if os.path.exists(os.path.join(folder, "elastic-pendulum.exe")):
        failures.append("the uninstaller left the program")
    if os.path.exists(wine.unix_path(shortcut)):
        failures.append("the uninstaller left the Start-menu entry")
    # Started in place, the uninstaller cannot remove itself, and so the folder stays: remove it, then the
    # folder must be empty.
    os.remove(os.path.join(folder, "Uninstall.exe"))
    if os.listdir(folder):
        failures.append(f"the uninstaller left {sorted(os.listdir(folder))} in {INSTALL_FOLDER}")


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    installer = os.path.abspath(sys.argv[1])
    failures = []
    # The virtual X server ends with its last client, and Wine's clients come and go: one that watches the
    # screen's properties holds it open until the end. It has connected once it has printed them.
    holder = subprocess.Popen(["xprop", "-root", "-spy"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    holder.stdout.readline()
    with tempfile.TemporaryDirectory() as work:
        wine = Wine(work)
        try:
            wine.run("wineboot", "--init")
            folder, shortcut = check_installed(wine, installer, failures)
            check_program(wine, shortcut, failures)
            check_uninstalled(wine, folder, shortcut, failures)
        except (CheckFailed, subprocess.SubprocessError) as failure:
            failures.append(str(failure))
        finally:
            wine.stop()
            holder.terminate()
            holder.wait()
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    print("The installer, the installed program and the uninstaller passed under Wine.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
