#!/usr/bin/python3
"""The Windows installer and the program it installs, under Wine on the virtual X server it is given
(tests/with-x-server).

The installer file must carry the program's version in its version information and an icon of 16, 24, 32, 48
and 256 pixels, as the program must. An older version (0.9, whose folder holds one file more) is installed
silently into a fresh Wine prefix; then the installer is walked through as a user walks through it, by
keyboard, with a picture of each page taken into PAGES-FOLDER: the welcome, the notices, the parts (where the
desktop shortcut, off by default, is ticked), the folder (the installed one is offered) and the end, whose
"Run Elastic Pendulum" starts the program. The upgrade must leave no file of 0.9 behind; the folder must hold
the notices; the uninstall entry must give the version, the size and the README as its link.

The program started from the installer's last page is driven with xdotool's real key presses, as a user of the
keyboard drives it: Ctrl+M, which switches the sound on and keeps the choice in the user's settings; a default
run, whose graph SAVE writes while it goes on until the graph has gone past the first period; STOP; the run's data
exported as CSV from the graph's menu, which must give a period of 6.09 s, a largest velocity of 8.86 m/s and a
largest acceleration of 8.24 m/s², and whose every row must be the row the Linux build records at the same time
(LINUX-RECORD-TOOL, tests/windows/DefaultRunCsv.cpp); the run's sound, which Wine plays to a PulseAudio server of
the check's own whose null sink is recorded, as the Linux sound check records it (tests/e2e/recorded_sound.py): a
tone whose pitch follows the exported |vx| (220 Hz at rest, 60 Hz more per m/s) where the run's lost pace puts
each row, in correlation and in hertz; SAVE's bitmap, of the graph's size and with its red, blue and green, in the
user's Documents folder, where the program works; the pendulum view's menu, whose "Energy bars" the program keeps
in the user's settings; F1's help; a run with k = 1 N/m, which must end with the out-of-control warning; QUIT,
which must end the program. Started with an argument, the program must say in a message box that it takes none;
started with --sound where Windows has no audio output, it must go through a run silent (a picture of its window,
whose note says so, is taken into PAGES-FOLDER). The uninstaller must then remove the program, its shortcuts and
its folder.

Every wait is for a condition, with a generous limit; none decides the outcome by its length.

Usage: installed_program_check.py INSTALLER OLD-INSTALLER LINUX-RECORD-TOOL PAGES-FOLDER
"""

import bisect
import csv
import os
import re
import struct
import subprocess
import sys
import tempfile
import time

# The waiting of the screen reader's checks, imported from the source tree, which is left as it was found.
sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "a11y"))
sys.path.insert(0, os.path.join(here, "..", "e2e"))
sys.path.insert(0, here)
from orca_session import CheckFailed, wait_for  # noqa: E402
from recorded_sound import (HEARD, RATE, WINDOW, SoundServer, correlation, pace_lost, recent_loudness,  # noqa: E402
                            tone, window_pitches)
from screen_picture import save_png, screen_dump  # noqa: E402

PATIENCE_SECONDS = 120
NAME = "Elastic Pendulum"
# The saved graph is the graph's inner area, as on Linux.
GRAPH_SIZE = (599, 223)
RED, GREEN, BLUE = (255, 0, 0), (0, 255, 0), (0, 0, 255)
EXPECTED = {"period [s]": "6.09", "largest plotted velocity [m/s]": "8.86",
            "largest plotted acceleration [m/s^2]": "8.24"}
ICON_SIZES = {16, 24, 32, 48, 256}
# The Tab order: Text1 to Text4, RUN, STOP, QUIT, the pendulum, the graph, the graph's scroll bar, the checked
# option button, the speed's scroll bar, RESET, SAVE. A disabled button is passed over.
TABS_FROM_TEXT1_TO_SAVE = 13
TABS_FROM_STOP_TO_SAVE_IN_A_RUN = 7  # RESET is disabled during a run
TABS_FROM_SAVE_TO_GRAPH = 9
TABS_FROM_TEXT1_TO_QUIT_AFTER_A_WARNING = 5
SHIFT_TABS_FROM_PENDULUM_TO_TEXT4 = 4
# The files every installation holds, beside the notices.
INSTALLED = ("elastic-pendulum.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "Qt6Network.dll",
             "Qt6Multimedia.dll", "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll", "libstdc++-6.dll",
             "libgcc_s_seh-1.dll", "libwinpthread-1.dll", "libssp-0.dll", "Uninstall.exe", "README.txt")
NOTICES = ("NOTICES.txt", "notices/qt6-base/LGPL-3.0-only.txt", "notices/qt6-base/GPL-3.0-only.txt",
           "notices/qt6-base/debian-copyright.txt", "notices/qt6-base/freetype/LICENSE.txt",
           "notices/qt6-multimedia/LGPL-3.0-only.txt", "notices/qt6-multimedia/GPL-3.0-only.txt",
           "notices/qt6-multimedia/debian-copyright.txt",
           "notices/mingw-w64/GCC-runtime-library-exception.txt", "notices/mingw-w64/gcc-copyright.txt",
           "notices/mingw-w64/mingw-w64-copyright.txt")
# What NOTICES.txt, which the installer shows, must say.
NOTICE_TEXTS = ("GNU LESSER GENERAL PUBLIC LICENSE", "GCC RUNTIME LIBRARY EXCEPTION", "winpthreads",
                "THE PROGRAM'S OWN LICENCE GOES HERE", "Qt6Multimedia.dll", "qt6-multimedia")
# Under Wine the sound may break up more than on Linux, and the run's pace with it: at least this share of the
# run's windows of 50 ms must hold a tone, whose pitch must follow |vx| with at least this correlation, and whose
# line through the pitches against |vx| must give the tone at rest and its rise per m/s within these bounds. The
# pace lost is found by fitting the pitch to the program's tone, which pulls a wrong tone halfway to the right one;
# the highest pitch, which the run reaches every half swing wherever its rows fall, is held to within this much of
# the tone of the largest |vx|.
TONE_SHARE = 0.6
TONE_CORRELATION = 0.8
TONE_AT_REST_HERTZ = (220 - 15, 220 + 15)
TONE_RISE_HERTZ = (60 * 0.9, 60 * 1.1)
TONE_PEAK_HERTZ = 12


class Wine:
    """A fresh Wine prefix, with a home folder of its own, to which Wine links the user's Documents folder; no
    debugging output, no offer to install Mono or Gecko, which nothing here needs, and no desktop menu entries
    made from the Start menu's."""

    def __init__(self, folder, sound_server):
        self.prefix = os.path.join(folder, "prefix")
        home = os.path.join(folder, "home")
        os.mkdir(home)
        # Wine's sound goes to PulseAudio, to the server sound_server names.
        self.environment = dict(os.environ, WINEPREFIX=self.prefix, HOME=home, WINEDEBUG="-all",
                                WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d", PULSE_SERVER=sound_server)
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

    def start(self, *arguments, cwd=None, environment=None, stderr=None):
        return subprocess.Popen(["wine", *arguments], env=environment or self.environment, cwd=cwd,
                                stderr=stderr, text=True)

    def unix_path(self, windows_path):
        return subprocess.run(["winepath", "--unix", windows_path], env=self.environment, capture_output=True,
                              text=True, check=True).stdout.strip()

    def user_folder(self, variable):
        return self.run("cmd", "/c", "echo", f"%{variable}%")

    def registry(self, key):
        """The values of a registry key and its subkeys, by name; empty when the key is missing."""
        found = subprocess.run(["wine", "reg", "query", key, "/s"], env=self.environment, capture_output=True,
                               text=True)
        values = {}
        for line in found.stdout.splitlines():
            match = re.match(r"\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
            if match:
                values[match.group(1)] = match.group(3)
        return values

    def stop(self):
        subprocess.run(["wineserver", "--kill"], env=self.environment, check=False)
        subprocess.run(["wineserver", "--wait"], env=self.environment, check=False)


def keys(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def tabs(count, key="Tab"):
    keys(*[key] * count)


def window_named(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$"],
                           capture_output=True, text=True)
    return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None


def focus(window):
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)


def resource(path, kind, *options):
    """The resources of one type in a Windows program file, as wrestool extracts them."""
    return subprocess.run(["wrestool", "-x", f"--type={kind}", *options, path], capture_output=True,
                          check=True).stdout


def check_version_information(path, version, failures):
    """The file's version information names the product and its version, in its strings and its numbers."""
    information = resource(path, 16, "--raw")
    text = information.decode("utf-16-le", errors="replace")
    strings = {key: match.group(1) for key in ("ProductName", "ProductVersion", "FileVersion")
               if (match := re.search(key + "\0+([^\0]*)\0", text))}
    expected = {"ProductName": NAME, "ProductVersion": version, "FileVersion": version}
    if strings != expected:
        failures.append(f"{os.path.basename(path)}'s version information reads {strings}, not {expected}")
    signature = information.find(struct.pack("<I", 0xFEEF04BD))
    numbers = None
    if signature >= 0:
        most, least = struct.unpack_from("<II", information, signature + 16)
        numbers = (most >> 16, most & 0xFFFF, least >> 16, least & 0xFFFF)
    wanted = tuple(int(part) for part in (version.split(".") + ["0", "0", "0"])[:4])
    if numbers != wanted:
        failures.append(f"{os.path.basename(path)}'s product version numbers are {numbers}, not {wanted}")
    return strings


def check_icon(path, work, failures):
    icon = os.path.join(work, "icon.ico")
    with open(icon, "wb") as file:
        file.write(resource(path, 14))
    listed = subprocess.run(["icotool", "-l", icon], capture_output=True, text=True, check=True).stdout
    sizes = {int(size) for size in re.findall(r"--width=(\d+)", listed)}
    if sizes != ICON_SIZES:
        failures.append(f"{os.path.basename(path)}'s icon has the sizes {sorted(sizes)}, not {sorted(ICON_SIZES)}")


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


def read_exported(path):
    """The named values before the first empty row, the header after it and the data rows."""
    with open(path, newline="", encoding="utf-8") as file:
        rows = list(csv.reader(file))
    blank = rows.index([])
    return {row[0]: row[1] for row in rows[:blank]}, rows[blank + 1], rows[blank + 2:]


class Screen:
    """Pictures of the screen, each taken once it has changed from the last one taken and has settled."""

    def __init__(self, folder):
        self.folder = folder
        os.makedirs(folder, exist_ok=True)
        self.last = b""

    @staticmethod
    def alike(one, other):
        # A blinking caret changes a few pixels; a new page, or a ticked box, many more.
        if len(one) != len(other):
            return False
        step = 7
        differing = sum(a != b for a, b in zip(one[::step], other[::step]))
        return differing * step < len(one) // 2000

    @staticmethod
    def settle():
        """Waits until the screen has stayed alike for a second."""
        seen = []

        def settled():
            seen.append((time.monotonic(), screen_dump()))
            while len(seen) > 1 and not Screen.alike(seen[0][1], seen[-1][1]):
                seen.pop(0)
            return seen[-1][0] - seen[0][0] >= 1

        wait_for("the screen to settle", settled)

    def take(self, name, showing=lambda dump: True):
        """Takes the screen once it has settled on something new that showing accepts: unchanged for a
        second, as a page that Wine is still drawing (a long text, say) may pause."""
        seen = []

        def settled_and_new():
            seen.append((time.monotonic(), screen_dump()))
            while len(seen) > 1 and not self.alike(seen[0][1], seen[-1][1]):
                seen.pop(0)
            newest = seen[-1][1]
            return (newest if seen[-1][0] - seen[0][0] >= 1 and not self.alike(newest, self.last)
                    and showing(newest) else None)

        self.last = wait_for(f"the screen to show {name}", settled_and_new)
        save_png(self.last, os.path.join(self.folder, f"{name}.png"))


class Program:
    """The installed program, whose window is on the screen; the folder it works in is the user's
    Documents."""

    def __init__(self, documents):
        self.documents = documents
        self.window = wait_for("the program's window", lambda: window_named(NAME))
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
        offers, in the folder the program works in; returns the file's path."""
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
        return path

    def close_box(self, title):
        box = wait_for(f"the box \"{title}\"", lambda: window_named(title))
        focus(box)
        keys("Return")
        wait_for(f"the box \"{title}\" to close", lambda: window_named(title) is None)
        focus(self.window)

    def quit(self):
        keys("Return")
        wait_for("the program to end", lambda: not os.path.exists(f"/proc/{self.pid}"))


def pixel(dump, x, y):
    """The red, green and blue of one pixel of xwd's dump of the screen (see screen_picture)."""
    fields = struct.unpack_from(">25I", dump)
    start = fields[0] + fields[19] * 12 + y * fields[12] + x * 4
    blue, green, red = dump[start:start + 3]
    return red, green, blue


def walk_the_installer(wine, installer, version, screen):
    """Installs by keyboard, page by page, with the desktop shortcut ticked, and starts the program from the
    last page."""
    process = wine.start(installer)
    window = wait_for("the installer's window", lambda: window_named(f"{NAME} {version} Setup"))
    focus(window)
    place = dict(line.split("=") for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True,
        check=True).stdout.split())
    top, height = int(place["Y"]), int(place["HEIGHT"])
    screen.take("1-welcome")
    # The first and the last page, unlike the others, have the same picture down their left side: the window's
    # first columns on the black screen.
    welcome = screen.last
    middle = top + height // 2
    left = next(x for x in range(4000) if pixel(welcome, x, middle) != (0, 0, 0))

    def with_the_picture(dump):
        return all(pixel(dump, x, y) == pixel(welcome, x, y)
                   for x in range(left + 5, left + 100, 5) for y in range(top + 20, top + height - 80, 5))

    keys("Return")
    screen.take("2-notices")
    keys("Return")
    screen.take("3-components")
    # The tree holds the program, which cannot be left out, and the desktop shortcut below it.
    keys("Down", "space")
    screen.take("3-components-desktop-shortcut-ticked")
    keys("Return")
    screen.take("4-folder")
    keys("Return")
    # The last page comes once the files are in place.
    screen.take("5-finish", with_the_picture)
    keys("Return")
    process.wait(PATIENCE_SECONDS)


def check_upgraded(wine, folder, version, failures):
    for name in INSTALLED + NOTICES:
        if not os.path.isfile(os.path.join(folder, name)):
            failures.append(f"the installer put no {name} into {folder}")
    if os.path.exists(os.path.join(folder, "version-0.9-only.txt")):
        failures.append("the upgrade left a file of version 0.9 behind")
    with open(os.path.join(folder, "NOTICES.txt"), encoding="utf-8-sig") as file:
        notices = file.read()
    for text in NOTICE_TEXTS:
        if text not in notices:
            failures.append(f"NOTICES.txt does not say \"{text}\"")
    entry = wine.registry(r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\ElasticPendulum")
    size = sum(os.path.getsize(os.path.join(root, name)) for root, _, names in os.walk(folder) for name in names)
    estimated = int(entry.get("EstimatedSize", "0"), 0) * 1024
    if entry.get("DisplayVersion") != version:
        failures.append(f"the uninstall entry gives the version {entry.get('DisplayVersion')}, not {version}")
    if not 0.9 * size <= estimated <= 1.1 * size:
        failures.append(f"the uninstall entry estimates {estimated} bytes for a folder of {size}")
    link = entry.get("HelpLink", "")
    if not link.endswith(r"\README.txt") or not os.path.isfile(wine.unix_path(link)):
        failures.append(f"the uninstall entry links to {link!r}, not to the installed README.txt")
    print(f"Upgraded from 0.9 to {version}: {size // 1024} KiB in the folder, estimated "
          f"{estimated // 1024} KiB, link {link}")


def check_rows_match_linux(path, linux_record_tool, failures):
    """Each exported row is, character for character, the Linux build's row at the same time."""
    _, header, rows = read_exported(path)
    t_column = header.index("t [s]")
    # A little past the last row, so that the Linux run records it too.
    linux = subprocess.run([linux_record_tool, str(float(rows[-1][t_column]) + 0.1)], capture_output=True,
                           text=True, check=True).stdout
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False) as file:
        file.write(linux)
    _, linux_header, linux_rows = read_exported(file.name)
    os.remove(file.name)
    by_time = {row[t_column]: row for row in linux_rows}
    differing = [row for row in rows if by_time.get(row[t_column]) != row]
    if linux_header != header or differing or len(rows) < 50:
        failures.append(f"of {len(rows)} exported rows, {len(differing)} differ from the Linux build's "
                        f"(first: {differing[:1]}, Linux: {[by_time.get(differing[0][t_column])] if differing else []})")
    else:
        print(f"The {len(rows)} exported rows, to t = {rows[-1][t_column]} s, are the Linux build's")


def check_default_run(program, linux_record_tool, failures):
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
    path = program.export_data()
    named, _, _ = read_exported(path)
    read = {name: f"{float(named[name]):.2f}" for name in EXPECTED}
    if read != EXPECTED:
        failures.append(f"the exported run reads {read}, not {EXPECTED}")
    if named.get("plotted quantities") != "vx and ax" or named.get("run ended") != "1":
        failures.append(f"the exported run is described as {named}")
    print(f"Under Wine: period {read['period [s]']} s, largest velocity "
          f"{read['largest plotted velocity [m/s]']} m/s, largest acceleration "
          f"{read['largest plotted acceleration [m/s^2]']} m/s², SAVE wrote {width}x{height} pixels into the "
          f"Documents folder")
    check_rows_match_linux(path, linux_record_tool, failures)
    return path


def switch_the_sound_on(wine):
    """Ctrl+M, anywhere in the window, as a user switches the sound on; the program keeps the choice."""
    keys("ctrl+m")
    wait_for("the sound to be on in the user's settings",
             lambda: wine.registry(r"HKCU\Software\elastic-pendulum").get("on") == "true")


def check_heard_run(server, first, csv_path, failures):
    """The run's sound, recorded from frame first on, against its exported rows: aligned on its first sound and,
    as the Linux sound check does, on the pace the run lost, found from the pitch; at the default speed the run
    keeps the clock's time."""
    wait_for("silence after the run", lambda: recent_loudness(server, 0.5) <= HEARD)
    sound, loudness = server.sound(first, server.frames())
    heard = [i for i, sample in enumerate(loudness) if sample > HEARD]
    if not heard:
        failures.append("the run with the sound on was not heard")
        return
    sound, loudness = sound[heard[0]:heard[-1]], loudness[heard[0]:heard[-1]]
    _, header, data = read_exported(csv_path)
    t_column, vx_column = header.index("t [s]"), header.index("vx [m/s]")
    times = [float(row[t_column]) - float(data[0][t_column]) for row in data]
    speeds = [abs(float(row[vx_column])) for row in data]

    def speeds_between(since, until):
        return speeds[bisect.bisect_left(times, since):bisect.bisect_left(times, until)]

    windows = len(sound) // WINDOW
    pitches = window_pitches(sound, loudness, windows)
    drifts = pace_lost(pitches, speeds_between)
    pairs = [(pitches[k], sum(due) / len(due)) for k in range(windows)
             if pitches[k] and (due := speeds_between(k * 0.05 - drifts[k], (k + 1) * 0.05 - drifts[k]))]
    if len(pairs) < TONE_SHARE * windows or len(pairs) < 3:
        failures.append(f"only {len(pairs)} of the run's {windows} windows of 50 ms had a tone")
        return
    pitches_heard, speeds_due = [pitch for pitch, _ in pairs], [speed for _, speed in pairs]
    r = correlation(pitches_heard, speeds_due)
    # The least-squares line through the pitches against |vx|.
    mean_speed, mean_pitch = sum(speeds_due) / len(pairs), sum(pitches_heard) / len(pairs)
    rise = (sum((v - mean_speed) * (p - mean_pitch) for p, v in pairs)
            / sum((v - mean_speed) ** 2 for v in speeds_due))
    at_rest = mean_pitch - rise * mean_speed
    # Each pitch as the middle one of it and its neighbours, so that no single misread window makes the peak.
    steady = [sorted(pitches[k - 1:k + 2])[1] for k in range(1, windows - 1) if all(pitches[k - 1:k + 2])]
    peak, peak_tone = max(steady, default=0), tone(max(speeds))
    print(f"The run was heard for {len(sound) / RATE:.2f} s of its {times[-1]:.2f} s, "
          f"{1000 * drifts[-1]:.0f} ms of pace lost; pitch {min(pitches_heard):.0f} to {max(pitches_heard):.0f} Hz "
          f"in {len(pairs)} of {windows} windows, correlation with |vx| {r:.3f}; the pitch is {at_rest:.1f} Hz at "
          f"rest and rises {rise:.1f} Hz per m/s (the program's tone: {tone(0):.0f} Hz and "
          f"{tone(1) - tone(0):.0f} Hz per m/s); its peak is {peak:.0f} Hz, the tone of the largest |vx| "
          f"{peak_tone:.0f} Hz")
    if r < TONE_CORRELATION:
        failures.append(f"the run's pitch follows |vx| with a correlation of only {r:.3f}")
    if not TONE_AT_REST_HERTZ[0] <= at_rest <= TONE_AT_REST_HERTZ[1]:
        failures.append(f"the run's pitch at rest is {at_rest:.1f} Hz, not {tone(0):.0f} Hz")
    if abs(peak - peak_tone) > TONE_PEAK_HERTZ:
        failures.append(f"the run's pitch peaks at {peak:.0f} Hz, not at the {peak_tone:.0f} Hz of the largest |vx|")
    if not TONE_RISE_HERTZ[0] <= rise <= TONE_RISE_HERTZ[1]:
        failures.append(f"the run's pitch rises {rise:.1f} Hz per m/s, not {tone(1) - tone(0):.0f} Hz")


def energy_bars_setting(wine):
    return wine.registry(r"HKCU\Software\elastic-pendulum").get("energyBars")


def check_menus_help_and_warning(wine, program, failures):
    """With the focus on the graph after the export: the pendulum view's menu, F1's help, a run out of
    control."""
    keys("shift+Tab")
    before = energy_bars_setting(wine)
    keys("shift+F10")
    keys("e")
    chosen = wait_for("the pendulum view's menu to keep its choice",
                      lambda: (setting := energy_bars_setting(wine)) not in (None, before) and setting)
    keys("shift+F10")
    keys("e")
    wait_for("the pendulum view's menu to keep the choice undone",
             lambda: energy_bars_setting(wine) not in (None, chosen))
    print(f"The pendulum view's menu turned its energy bars on and off (kept as {chosen!r} in the registry)")

    keys("F1")
    program.close_box("Help")
    print("F1 showed the help")

    tabs(SHIFT_TABS_FROM_PENDULUM_TO_TEXT4, key="shift+Tab")
    keys("ctrl+a")
    keys("1")
    keys("Tab", "Return")
    program.close_box("PENDULUM OUT OF CONTROL")
    print("A run with k = 1 N/m ended with the warning \"PENDULUM OUT OF CONTROL\"")

    # The run's end gives the focus back to the first text box once the window has settled on its results;
    # RUN and RESET stay unavailable until STOP, so Tab passes them by.
    Screen.settle()
    tabs(TABS_FROM_TEXT1_TO_QUIT_AFTER_A_WARNING)
    program.quit()


def check_argument_refused(wine, folder, failures):
    """A Windows program has no console: the line that refuses an argument is shown in a message box."""
    program = wine.start(os.path.join(folder, "elastic-pendulum.exe"), "surplus", stderr=subprocess.PIPE)
    box = wait_for("the box that refuses the argument", lambda: window_named(NAME))
    focus(box)
    keys("Return")
    try:
        _, said = program.communicate(timeout=PATIENCE_SECONDS)
    except subprocess.TimeoutExpired:
        program.kill()
        raise CheckFailed("the program did not end after its box that refuses an argument")
    if program.returncode != 1 or "takes no arguments: surplus" not in said:
        failures.append(f"started with an argument, the program ended with {program.returncode} and said {said!r}")
    else:
        print("Started with an argument, the program said so in a message box and ended with status 1")


def check_without_a_sound_device(wine, folder, pages, failures):
    """Started with --sound where Windows has no audio output (Wine's PulseAudio driver left out, and ALSA's
    finds no sound card on a machine without one, nor a sound server through ALSA's PulseAudio plugin), the
    program shows its window, without a box, and goes through a run silent; its window at start-up, with the
    note that says so, is taken as a picture into pages."""
    overrides = wine.environment["WINEDLLOVERRIDES"] + ";winepulse.drv,wineoss.drv=d"
    nowhere = "unix:" + os.path.join(wine.prefix, "no-sound-server")
    program = wine.start(os.path.join(folder, "elastic-pendulum.exe"), "--sound", stderr=subprocess.DEVNULL,
                         environment=dict(wine.environment, WINEDLLOVERRIDES=overrides, PULSE_SERVER=nowhere))
    try:
        focus(wait_for("the program's window", lambda: window_named(NAME)))
        Screen.settle()
        before = screen_dump()
        save_png(before, os.path.join(pages, "no-sound-device.png"))
        tabs(4)
        keys("Return")
        wait_for("the run to be drawn", lambda: not Screen.alike(screen_dump(), before))
        if program.poll() is not None:
            failures.append(f"started with --sound and no sound device, the program ended ({program.returncode})")
        else:
            print("Started with --sound and no sound device, the program went through a run silent")
    finally:
        program.kill()
        program.wait()


def check_uninstalled(wine, windows_folder, shortcuts, failures):
    folder = wine.unix_path(windows_folder)
    # _?= runs the uninstaller where it is, so that it has finished when it returns.
    wine.run(os.path.join(folder, "Uninstall.exe"), "/S", f"_?={windows_folder}")
    if os.path.exists(os.path.join(folder, "elastic-pendulum.exe")):
        failures.append("the uninstaller left the program")
    for shortcut in shortcuts:
        if os.path.exists(shortcut):
            failures.append(f"the uninstaller left the shortcut {shortcut}")
    # Started in place, the uninstaller may be unable to remove itself (Windows keeps a running program's file;
    # Wine lets it go), and with it the folder: what it left of itself is removed, then nothing else may stay.
    uninstaller = os.path.join(folder, "Uninstall.exe")
    if os.path.exists(uninstaller):
        os.remove(uninstaller)
    left = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    if left:
        failures.append(f"the uninstaller left {left} in {folder}")


def check(wine, server, installer, old_installer, linux_record_tool, pages, work, failures):
    version = re.search(r"elastic-pendulum-([0-9.]+)-win64\.exe$", installer).group(1)
    strings = check_version_information(installer, version, failures)
    check_icon(installer, work, failures)
    print(f"The installer's version information: {strings}")

    wine.run("wineboot", "--init")
    wine.run(old_installer, "/S")
    profile = wine.user_folder("USERPROFILE")
    windows_folder = wine.user_folder("LOCALAPPDATA") + rf"\Programs\{NAME}"
    folder = wine.unix_path(windows_folder)
    if not os.path.isfile(os.path.join(folder, "version-0.9-only.txt")):
        raise CheckFailed(f"version 0.9 was not installed into {folder}")
    walk_the_installer(wine, installer, version, Screen(pages))
    check_upgraded(wine, folder, version, failures)
    check_icon(os.path.join(folder, "elastic-pendulum.exe"), work, failures)
    shortcuts = [wine.unix_path(wine.user_folder("APPDATA") + rf"\Microsoft\Windows\Start Menu\Programs\{NAME}.lnk"),
                 wine.unix_path(profile + rf"\Desktop\{NAME}.lnk")]
    for shortcut in shortcuts:
        if not os.path.isfile(shortcut):
            failures.append(f"the installer made no shortcut {shortcut}")

    documents = os.path.realpath(wine.unix_path(profile + r"\Documents"))
    program = Program(documents)
    switch_the_sound_on(wine)
    wait_for("silence before the run", lambda: recent_loudness(server, 0.5) <= HEARD)
    first = server.frames()
    path = check_default_run(program, linux_record_tool, failures)
    check_heard_run(server, first, path, failures)
    check_menus_help_and_warning(wine, program, failures)
    check_argument_refused(wine, folder, failures)
    check_without_a_sound_device(wine, folder, pages, failures)
    check_uninstalled(wine, windows_folder, shortcuts, failures)


def main():
    if len(sys.argv) != 5:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    installer, old_installer, linux_record_tool, pages = (os.path.abspath(argument) for argument in sys.argv[1:])
    failures = []
    # The virtual X server ends with its last client, and Wine's clients come and go: one that watches the
    # screen's properties holds it open until the end. It has connected once it has printed them.
    holder = subprocess.Popen(["xprop", "-root", "-spy"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    holder.stdout.readline()
    with tempfile.TemporaryDirectory() as work:
        server = SoundServer(work)
        wine = Wine(work, server.environment["PULSE_SERVER"])
        try:
            check(wine, server, installer, old_installer, linux_record_tool, pages, work, failures)
        except (CheckFailed, subprocess.SubprocessError) as failure:
            failures.append(str(failure))
        finally:
            wine.stop()
            server.stop()
            holder.terminate()
            holder.wait()
    for failure in failures:
        print(f"FAILED: {failure}", file=sys.stderr)
    if failures:
        return 1
    print(f"The installer, the installed program and the uninstaller passed under Wine; the installer's pages "
          f"are in {pages}.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
