#!/usr/bin/python3
"""The motion heard from the real program, recorded from a sound server of the check's own, on a busy machine.

It starts a private PulseAudio server whose only output is a null sink, and records the sink's monitor with parec
from start to end. On the virtual X server it is given and in a private D-Bus session, it starts the program
without --sound, makes a default run by keyboard and stops it after its first period: the recording of that
program must be silent. Then, with two busy loops beside it (stress-ng --cpu 2), it starts the program with
--sound and makes a default run at each of the speeds 2, 10 and 20, exporting each run's data as CSV from the
graph's menu. In the recording of each run, aligned on its first sound and on the pace the run lost on the busy
machine (found from the pitch a second at a time, never shrinking):
- no gap: nothing quieter than silence for 30 ms or more between the run's first sound and its last, unless the
  machine itself held still then (a real-time probe beside it, as the sound server's sink, woke that late);
- the pitch, estimated from the zero crossings of each 50 ms, follows |vx| of the run's own rows (correlation at
  least 0.9);
- one click per turning mark of the rows, each within 50 ms of its mark's refresh (and of the pace lost in the
  second around it);
- the pan, from the two channels' loudness in each 50 ms, follows x of the rows (correlation at least 0.9).
Then, the busy loops stopped, P on the graph must play the graph: about 4 s of sound whose pitch follows |vx| of
the rows squeezed into that time. Last, during another run, the graph's "Save graph as…" dialog, which holds the
run, must silence it until it is closed.

Every wait is for a condition, with a generous limit; none decides the outcome by its length.

Usage: hear_the_motion_check.py PROGRAM
"""

import bisect
import math
import os
import signal
import subprocess
import sys
import tempfile
import threading

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "a11y"))
sys.path.insert(0, here)
from screen_reader_check import (CheckFailed, find_application, find_control, has_state,  # noqa: E402
                                 wait_for)
from export_by_keyboard_check import (FocusWatch, export_from_the_graphs_menu, focused,  # noqa: E402
                                      held_display_with_accessibility_bus, keys, plotted_seconds, read_exported,
                                      run_and_stop_after_the_first_period, window_named)
from recorded_sound import (CLICK, HEARD, RATE, WINDOW, SoundServer, correlation, mixed, pace_lost,  # noqa: E402
                            pitch, recent_loudness, window_pitches)

import pyatspi  # noqa: E402

# The speeds heard, and how long each run goes on in its own time: past its first turning mark or more.
SPEEDS = (2, 10, 20)
RUN_SECONDS = {2: 3.5, 10: 6.5, 20: 13}
# Nothing heard for this long within a run is a gap; a click this far from its mark's refresh is misplaced.
GAP_SECONDS = 0.03
CLICK_SECONDS = 0.05


class MachineStalls:
    """On each processor a process that sleeps 5 ms at a time, in the real-time class where the check may ask
    for it (as the sound server's null sink runs), and reports each wake more than 20 ms late: the moments the
    machine held a processor still, and with it whichever thread ran there, the sound server's among them. A
    sink held still renders the time it missed at once when it goes on, and whatever stream holds less than that
    is heard with a gap that no program could have prevented; such a gap is reported, not held against the
    program."""

    PROBE = ("import time\nlast = time.monotonic()\nwhile True:\n    time.sleep(0.005)\n    now = time.monotonic()\n"
             "    if now - last > 0.02:\n        print(f'{last:.4f} {now:.4f}', flush=True)\n    last = now\n")

    def __init__(self):
        self.stalls = []
        self.processes = []
        for processor in sorted(os.sched_getaffinity(0)):
            command = ["taskset", "--cpu-list", str(processor), sys.executable, "-c", self.PROBE]
            if os.geteuid() == 0:
                command = ["chrt", "--rr", "5", *command]
            process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
            self.processes.append(process)
            threading.Thread(target=self._read, args=(process,), daemon=True).start()

    def _read(self, process):
        for line in process.stdout:
            self.stalls.append(tuple(float(value) for value in line.split()))

    def longest(self, since, until):
        """The longest stall within [since, until], in seconds."""
        return max((stall[1] - stall[0] for stall in self.stalls if since <= stall[0] and stall[1] <= until),
                   default=0)

    def during(self, since, until):
        """A stall around the whole of [since, until] (monotonic seconds), give or take 40 ms, or None."""
        return next((stall for stall in self.stalls if stall[0] - 0.04 <= since and until <= stall[1] + 0.04),
                    None)

    def stop(self):
        for process in self.processes:
            process.terminate()
            process.wait()


def clicks(loudness):
    """Where the sound first rises above any tone after 5 ms below it."""
    onsets, quiet = [], RATE
    for i, sample in enumerate(loudness):
        if sample > CLICK:
            if quiet >= RATE // 200:
                onsets.append(i)
            quiet = 0
        else:
            quiet += 1
    return onsets


def exported_rows(csv_path):
    """Each row's t, |vx|, turning mark and place across the speakers (x over the rope's length, at most 1)."""
    named, header, data = read_exported(csv_path)
    reach = float(named["rope length l [m]"])
    t_col, vx_col, mark_col = header.index("t [s]"), header.index("vx [m/s]"), header.index("turning mark")
    x_col = header.index("x [m]")
    return [(float(row[t_col]), abs(float(row[vx_col])), row[mark_col] == "1",
             max(-1.0, min(1.0, float(row[x_col]) / reach))) for row in data]


def pitches(sound, loudness, speeds_of_window, windows):
    """The pitch heard in each 50 ms window without a click, and the mean |vx| speeds_of_window gives it."""
    heard, expected = [], []
    for k in range(windows):
        window = sound[k * WINDOW:(k + 1) * WINDOW]
        if len(window) < WINDOW or any(sample > CLICK for sample in loudness[k * WINDOW:(k + 1) * WINDOW]):
            continue
        speeds = speeds_of_window(k)
        estimated = pitch(window)
        if speeds and estimated:
            heard.append(estimated)
            expected.append(sum(speeds) / len(speeds))
    return heard, expected


def gaps(loudness):
    """The stretches of nothing heard between the first sound and the last, 30 ms or longer: (first frame,
    frames)."""
    heard = [i for i, sample in enumerate(loudness) if sample > HEARD]
    found, gap = [], 0
    for i in range(heard[0], heard[-1] + 1) if heard else ():
        if loudness[i] <= HEARD:
            gap += 1
        else:
            if gap >= GAP_SECONDS * RATE:
                found.append((i - gap, gap))
            gap = 0
    return found


def pans(left, right, loudness, places_of_window, windows):
    """The place heard in each 50 ms window without a click, from the two channels' power (the tone is panned
    with equal power, its angle from left to right a quarter turn), and the mean place places_of_window gives."""
    heard, expected = [], []
    for k in range(windows):
        span = slice(k * WINDOW, (k + 1) * WINDOW)
        if len(loudness[span]) < WINDOW or any(sample > CLICK for sample in loudness[span]):
            continue
        places = places_of_window(k)
        power_left = sum(sample * sample for sample in left[span])
        power_right = sum(sample * sample for sample in right[span])
        if places and power_left + power_right > 0:
            heard.append(4 / math.pi * math.atan2(math.sqrt(power_right), math.sqrt(power_left)) - 1)
            expected.append(sum(places) / len(places))
    return heard, expected


def check_run(server, stalls, recorded, csv_path, speed, failures):
    """One run at speed, recorded from frame first of the recording, from before its first sound to after its
    last, against its exported rows."""
    first, (left, right) = recorded
    sound, loudness = mixed(left, right)
    rows = exported_rows(csv_path)
    start = next((i for i, sample in enumerate(loudness) if sample > HEARD), None)
    if start is None:
        failures.append(f"at speed {speed} the program with --sound made no sound")
        return
    sound, loudness, left, right = sound[start:], loudness[start:], left[start:], right[start:]
    # The first refresh sounds first, and each refresh is due 10 ms after the one before: from there the run's
    # time, at a tenth of the speed's pace, would be the recording's, were the run never late. On a busy machine
    # it is: a refresh more than one interval late takes up the schedule afresh, and the picture and the sound
    # with it fall behind that time for good. The drift is found from the pitch, one second of the recording at
    # a time, never shrinking; the clicks and the pan are then held against the rows where it puts them.
    pace = speed / 10
    first_t, last_t = rows[0][0], rows[-1][0]
    at = [(row[0] - first_t) / pace for row in rows]  # each row's time in the recording, were it never late
    # Up to the fade at STOP.
    windows = max(i for i, sample in enumerate(loudness) if sample > HEARD) // WINDOW

    def rows_between(since, until):
        return rows[bisect.bisect_left(at, since):bisect.bisect_left(at, until)]

    drifts = pace_lost(window_pitches(sound, loudness, windows),
                       lambda since, until: [row[1] for row in rows_between(since, until)])

    def rows_of_window(k):
        return rows_between(k * 0.05 - drifts[k], (k + 1) * 0.05 - drifts[k])

    found_gaps = gaps(loudness)
    held_still = [(frame, frames, stalls.during(server.time_of(first + start + frame),
                                                server.time_of(first + start + frame + frames)))
                  for frame, frames in found_gaps]
    heard, expected = pitches(sound, loudness, lambda k: [row[1] for row in rows_of_window(k)], windows)
    heard_pans, expected_pans = pans(left, right, loudness, lambda k: [row[3] for row in rows_of_window(k)],
                                     windows)
    if len(heard) < 0.8 * windows:
        failures.append(f"at speed {speed} only {len(heard)} of {windows} windows of 50 ms had a tone")
        return
    r = correlation(heard, expected)
    r_pan = correlation(heard_pans, expected_pans)
    onsets = [i / RATE for i in clicks(loudness)]

    def drift_near(nominal):
        """The drift where a row is heard, and how far it may be off there: the drift is found a second at a
        time, and the pace lost within a second lies between its neighbours'."""
        k = min(max(0, int(nominal * 20)), windows - 1)
        segment = k - k % 20
        before = drifts[segment - 1] if segment > 0 else 0
        after = drifts[min(segment + 20, windows - 1)]
        return drifts[k], max(drifts[k] - before, after - drifts[k])

    marks = [(nominal + drift_near(nominal)[0], drift_near(nominal)[1]) for nominal, row in zip(at, rows) if row[2]]
    offsets = [(min(onsets, key=lambda onset, mark=mark: abs(onset - mark)) - mark, leeway)
               for mark, leeway in marks] if onsets else []
    misplaced = [(offset, leeway) for offset, leeway in offsets if abs(offset) > CLICK_SECONDS + leeway]
    print(f"Speed {speed}: {len(sound) / RATE:.2f} s heard over {(last_t - first_t) / pace:.2f} s of run, "
          f"{1000 * drifts[-1]:.0f} ms of pace lost; the machine held still for "
          f"{1000 * stalls.longest(server.time_of(first), server.time_of(first + start + len(loudness))):.0f} ms "
          f"at most; gaps of 30 ms or more: "
          f"{', '.join(describe_gap(*found) for found in held_still) or 'none'}; pitch {min(heard):.0f} to {max(heard):.0f} Hz, correlation with |vx| {r:.3f} "
          f"over {len(heard)} windows; {len(onsets)} clicks for {len(marks)} turning marks, offsets "
          f"{' '.join(f'{1000 * offset:+.0f}' for offset, _ in offsets) or 'none'} ms; pan from {min(heard_pans):+.2f} to "
          f"{max(heard_pans):+.2f}, correlation with x {r_pan:.3f}")
    for frame, frames, stall in held_still:
        if stall is None:
            failures.append(f"at speed {speed} the sound had a gap of {1000 * frames / RATE:.0f} ms")
    if r < 0.9:
        failures.append(f"at speed {speed} the pitch follows |vx| with a correlation of only {r:.3f}")
    if len(onsets) != len(marks):
        failures.append(f"at speed {speed}, {len(onsets)} clicks for {len(marks)} turning marks")
    for offset, leeway in misplaced:
        failures.append(f"at speed {speed} a click sounded {1000 * offset:+.0f} ms from its turning mark "
                        f"(at most {1000 * (CLICK_SECONDS + leeway):.0f} ms allowed there)")
    if r_pan < 0.9:
        failures.append(f"at speed {speed} the pan follows x with a correlation of only {r_pan:.3f}")


def describe_gap(frame, frames, stall):
    where = f"{1000 * frames / RATE:.0f} ms at {frame / RATE:.2f} s"
    return where + (f" (the machine held still for {1000 * (stall[1] - stall[0]):.0f} ms then)" if stall else "")


def check_played(server, app, csv_path, failures):
    """P on the graph, which has the focus back once its window is active again after the file dialog: the
    graph as a tune of about 4 s."""
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    window = wait_for("the program's window", lambda: window_named("Elastic Pendulum"))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    wait_for("the graph to have the focus", lambda: focused(graph))
    # The recording is silent before P and after the tune.
    wait_for("silence before P", lambda: server.frames() > 0 and max(server.sound(
        max(0, server.frames() - RATE // 10), server.frames())[1], default=0) <= HEARD)
    mark = server.frames()
    keys("p")

    def heard_since():
        return next((i for i, sample in enumerate(server.sound(mark, server.frames())[1]) if sample > HEARD), None)

    wait_for("the tune to start", lambda: heard_since() is not None)
    start = mark + heard_since()
    wait_for("the tune to end", lambda: server.frames() > start + RATE and max(server.sound(
        server.frames() - RATE // 2, server.frames())[1], default=0) <= HEARD)
    sound, loudness = server.sound(start, server.frames())
    length = max(i for i, sample in enumerate(loudness) if sample > HEARD) / RATE
    rows = exported_rows(csv_path)
    points = min(len(rows), 400)
    # Each 10 ms of the tune plays the first of its share of the rows; a window of 50 ms plays five shares.
    heard, expected = pitches(
        sound, loudness,
        lambda k: [rows[(j * len(rows)) // points][1] for j in range(5 * k, min(5 * k + 5, points))],
        int(length * 20))
    r = correlation(heard, expected) if len(heard) > 2 else 0
    print(f"P played {length:.2f} s of sound for {len(rows)} rows; its pitch follows |vx| with a correlation of "
          f"{r:.3f} over {len(heard)} windows")
    if not 3.5 <= length <= 4.5:
        failures.append(f"the graph played for {length:.2f} s")
    if r < 0.9:
        failures.append(f"the graph's tune follows |vx| with a correlation of only {r:.3f}")


def click(accessible, button=1):
    """A click of the mouse in the middle of an accessible object, through the X server."""
    x, y, width, height = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", str(button)],
                   check=True)


def check_held(server, app, watch, failures):
    """A run's sound falls silent while a modal file dialog holds the run, and comes back after it."""
    def recent(seconds):
        return max(server.sound(max(0, server.frames() - int(seconds * RATE)), server.frames())[1], default=0)

    run_button = find_control(app, "push button", "RUN")
    stop_button = find_control(app, "push button", "STOP")
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    click(run_button)
    wait_for("the run to be heard", lambda: recent(0.1) > HEARD)
    click(graph)
    wait_for("the graph to have the focus", lambda: focused(graph))
    since = len(watch.focused)
    keys("shift+F10")
    watch.wait_for_menu_item("Save graph as…", since)
    keys("Return")
    dialog = wait_for("the file dialog", lambda: window_named("Save graph as"))
    wait_for("silence while the dialog holds the run", lambda: recent(0.2) <= HEARD)
    subprocess.run(["xdotool", "windowfocus", "--sync", dialog], check=True)
    keys("Escape")
    wait_for("the dialog to close", lambda: not window_named("Save graph as"))
    try:
        wait_for("the run to be heard again", lambda: recent(0.1) > HEARD)
    except CheckFailed:
        failures.append("the run was not heard again once the dialog had closed")
    click(stop_button)
    wait_for("silence after STOP", lambda: recent(0.2) <= HEARD)
    print("A file dialog silenced the run's sound until it closed, and STOP silenced it.")


def set_speed(app, speed):
    """The speed bar set from the keyboard: from the rope length back past SAVE and RESET to it, its slowest (2),
    then up."""
    text1 = find_control(app, "text", "rope length l in metres, at most 10")
    bar = find_control(app, "scroll bar", "speed, slower to faster")
    click(text1)
    wait_for("the rope length to have the focus", lambda: focused(text1))
    keys("shift+Tab", "shift+Tab", "shift+Tab")
    wait_for("the speed bar to have the focus", lambda: focused(bar))
    keys("Home", *["Right"] * (speed - 2))
    wait_for(f"the speed {speed}", lambda: bar.description.startswith(f"speed {speed} of 20"))


def record_run(server, app, seconds):
    """A default run, RUN and STOP clicked, stopped once the graph holds seconds of it: the recording from
    before it to the silence after it, as its first frame and the left channel and the right."""
    run_button = find_control(app, "push button", "RUN")
    stop_button = find_control(app, "push button", "STOP")
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    wait_for("silence before the run", lambda: server.frames() > 0 and recent_loudness(server, 0.2) <= HEARD)
    start = server.frames()
    click(run_button)
    wait_for("the run to start (RUN disabled)", lambda: not has_state(run_button, pyatspi.STATE_ENABLED))
    wait_for(f"the graph to hold {seconds} seconds of the run", lambda: plotted_seconds(graph) >= seconds)
    click(stop_button)
    wait_for("RUN enabled again after STOP", lambda: has_state(run_button, pyatspi.STATE_ENABLED))
    wait_for("silence after STOP", lambda: recent_loudness(server, 0.2) <= HEARD)
    return start, server.channels(start, server.frames())


def export_csv(app, watch, path):
    """The run's data exported as CSV from the graph's menu, opened from the keyboard."""
    graph = find_control(app, "chart", "graph of velocity and acceleration")
    click(graph)
    wait_for("the graph to have the focus", lambda: focused(graph))
    export_from_the_graphs_menu(watch, path)
    wait_for("the file dialog to close", lambda: not window_named("Export data as CSV"))


def start(program, arguments, environment, work):
    process = subprocess.Popen([program, *arguments], cwd=work, env=environment)
    app = find_application()
    window = wait_for("the program's window", lambda: window_named("Elastic Pendulum"))
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    return process, app


def end(process):
    if process is not None and process.poll() is None:
        process.send_signal(signal.SIGTERM)
        process.wait()


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    failures = []
    program = None
    with held_display_with_accessibility_bus(), tempfile.TemporaryDirectory() as work:
        server = SoundServer(work)
        environment = dict(server.environment, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           XDG_CONFIG_HOME=os.path.join(work, "config"))
        try:
            # Without --sound: silence, though the sound server is there.
            silent_from = server.frames()
            program, app = start(sys.argv[1], [], environment, work)
            run_and_stop_after_the_first_period(app)
            end(program)
            silent, _ = server.sound(silent_from, server.frames())
            loudest = max((abs(sample) for sample in silent), default=0)
            print(f"Without --sound: {len(silent) / RATE:.2f} s recorded, loudest sample {loudest}")
            if loudest > 0:
                failures.append(f"without --sound the program was heard (a sample of {loudest})")
            # With it, beside two busy loops: a run at each speed heard, then its data exported.
            busy = subprocess.Popen(["stress-ng", "--cpu", "2", "--quiet"], stdout=subprocess.DEVNULL)
            stalls = MachineStalls()
            try:
                program, app = start(sys.argv[1], ["--sound"], environment, work)
                watch = FocusWatch()
                for speed in SPEEDS:
                    set_speed(app, speed)
                    heard = record_run(server, app, RUN_SECONDS[speed])
                    path = os.path.join(work, f"heard run at speed {speed}.csv")
                    export_csv(app, watch, path)
                    check_run(server, stalls, heard, path, speed, failures)
            finally:
                stalls.stop()
                busy.terminate()
                busy.wait()
            check_played(server, app, path, failures)
            check_held(server, app, watch, failures)
        except CheckFailed as failure:
            failures.append(str(failure))
        finally:
            end(program)
            server.stop()
    for failure in failures:
        print("FAILED:", failure)
    print("The sound check", "failed." if failures else "passed.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
