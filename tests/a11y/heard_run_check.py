#!/usr/bin/python3
"""A whole session with the program as a blind user has it: Orca speaking, the keyboard alone.

On a desktop of its own (orca_session), this goes round every Tab stop, moves both scroll bars with the arrow
keys, saves the graph, makes a run and stops it, reads the results back with Orca's flat review, copies the
graph through its menu, walks the graph's samples with the arrow keys and hears F1's help (heard_walk_check),
and makes a run with a rope over its limit that gets out of control, hearing what the
run used, why it ended and STOP bringing RUN back; then a run at the fastest speed, whose step is too coarse
for the stiff rope's vibration, as the news of its end says; the energy bars shown and hidden from the
pendulum view's menu, and heard in its description; the sound switched on and off with Ctrl+M; and last a run
with the commentary on, its turning points told. At each step it waits for what Orca must say, read from
Orca's own log. At the text boxes and scroll bars Orca must say nothing more, and nowhere "Text unselected" or
an error.

Usage: heard_run_check.py PROGRAM   (under dbus-run-session)
"""

import os
import re
import signal
import sys

# The helper beside this file is imported from the source tree, which a test leaves as it found it.
sys.dont_write_bytecode = True
from orca_session import CheckFailed, Desktop, wait_for  # noqa: E402
from heard_walk_check import hear_the_help, walk_the_graph  # noqa: E402

# Each Tab stop from the first input round to it again: what Orca says as the focus arrives, in order, and
# keys to press there with what Orca says to each.
TAB_STOPS = [
    ("Text2", ["start angle alpha in degrees text.", "60."], []),
    ("Text3", ["mass m in kilograms text.", "1."], []),
    ("Text4", ["stiffness k in newtons per metre text.", "1000000."], []),
    ("Command1", ["RUN push button."], []),
    ("Command3", ["STOP push button."], []),
    ("Command2", ["QUIT push button."], []),
    ("Picture1", ["pendulum image.", "Empty until a run draws the rope and the bob."], []),
    ("Picture2", ["graph of velocity and acceleration chart.",
                  "Horizontal velocity in red and horizontal acceleration in blue against time, range plus "
                  "or minus 10, nothing plotted yet."], []),
    ("HScroll1", ["graph range scroll bar 10.", "graph range plus or minus 10."],
     [("Right", "notification graph range plus or minus 11."),
      ("Left", "notification graph range plus or minus 10.")]),
    ("Option1", ["horizontal velocity and acceleration."], []),
    # The bar sits in the speed setting, on the pendulum's view.
    ("HScroll2", ["pendulum image", "speed setting panel.", "speed, slower to faster scroll bar 10.",
                  "speed 10 of 20, real time."],
     [("Left", "notification speed 9 of 20, 0.9 times real time."),
      ("Right", "notification speed 10 of 20, real time.")]),
    ("Command4", ["RESET push button."], []),
    ("Command5", ["SAVE push button."], []),
    ("Text1", ["INPUT panel.", "rope length l in metres, at most 10 text.", "8."], []),
]
# At these stops, and at each key pressed there, Orca says what the table lists and nothing more: a text box
# its name before its value, once; a scroll bar its name with its value as a number (its value interface) and
# then in words as it gets the focus, and its value in words, once, for each key.
HEARD_WHOLE = {"Text1", "Text2", "Text3", "Text4", "HScroll1", "HScroll2"}


def hear_in_order(desktop, what, expected, since):
    """Waits for each expected utterance in turn, each after the one before; returns the last one heard."""
    heard = None
    for text in expected:
        heard = desktop.log.wait_for_utterance(f"{what}: {text!r}", lambda said, text=text: said == text,
                                               since)
        since = heard.index + 1
    return heard


def press(desktop, key, what, expected):
    mark = desktop.log.mark()
    desktop.keys(key)
    return hear_in_order(desktop, what, expected, mark)


def said_between(desktop, start, end):
    """What Orca said from one mark to another, without its echo of the keys pressed ("tab ")."""
    return [entry.text for entry in desktop.log.heard[start:end]
            if entry.text is not None and not entry.text.endswith(" ")]


def go_round_the_tab_stops(desktop):
    # What a key made Orca say is known whole at the next key: Orca might still add to it until then.
    whole = None

    def check_whole(until):
        if whole:
            what, since, expected = whole
            said = said_between(desktop, since, until)
            # On a busy machine Orca may still be finishing the previous stop when the key is pressed; that
            # comes first, and may say nothing of this stop.
            first = said.index(expected[0]) if expected[0] in said else 0
            late = [text for text in said[:first]
                    if any(text.rstrip(".").startswith(line.rstrip(".")) for line in expected)]
            if said[first:] != expected or late:
                raise CheckFailed(f"{what}: Orca said {said}, not just {expected}")

    for stop, on_focus, keys in TAB_STOPS:
        for key, expected in [("Tab", on_focus)] + [(key, [said]) for key, said in keys]:
            mark = desktop.log.mark()
            check_whole(mark)
            desktop.keys(key)
            what = f"{key} to {stop}" if key == "Tab" else f"{key} on {stop}"
            hear_in_order(desktop, what, expected, mark)
            whole = (what, mark, expected) if stop in HEARD_WHOLE else None
    check_whole(desktop.log.mark())


def check_orca_log(desktop):
    """Fails on "Text unselected" said anywhere, and on an error Orca ran into (a Python traceback), but for the
    braille display that the private desktop lacks."""
    unselected = [entry for entry in desktop.log.said_since(0) if "Text unselected" in entry.text]
    if unselected:
        raise CheckFailed(f"Orca said {unselected}")
    with open(desktop.log_path, errors="replace") as log:
        lines = log.read().splitlines()
    errors = []
    for number, line in enumerate(lines):
        if line.startswith("Traceback (most recent call last):"):
            # The exception is the first line after the stack that is not indented.
            raised = next((later for later in lines[number + 1:] if later and not later[0].isspace()), "")
            if not raised.startswith("brlapi.ConnectionError"):
                errors.append(raised)
    if errors:
        raise CheckFailed(f"Orca ran into errors: {errors}")


def save(desktop):
    desktop.keys("shift+Tab")
    folder = os.path.realpath(desktop.work)
    press(desktop, "space", "SAVE",
          [f"notification Graph saved as VelocityAcceleration.bmp in the folder {folder}."])
    press(desktop, "Tab", "Tab back to the first input", ["rope length l in metres, at most 10 text."])


def start_run(desktop):
    """From the first input: Tab to RUN and press it. Returns the place in Orca's log where the run starts."""
    for _ in range(4):
        desktop.keys("Tab")
    mark = desktop.log.mark()
    desktop.keys("space")
    return mark


def hear_run_start(desktop, mark, notes=()):
    # RUN is disabled at once, which moves the focus on to STOP.
    focus_on_stop = hear_in_order(desktop, "RUN", ["STOP push button."], mark)
    news = " ".join(["notification Run started.", *notes, "RUN and RESET are unavailable until STOP."])
    hear_in_order(desktop, "the run's start", [news], focus_on_stop.index)


def graph_seconds(desktop):
    """Asks Orca where the focus is, on the graph, and returns how many seconds it says are plotted."""
    mark = desktop.log.mark()
    desktop.keys("KP_Enter")
    said = desktop.log.wait_for_utterance("where am I on the graph",
                                          lambda text: " in blue against time, range " in text, mark)
    plotted = re.search(r"(\d+\.\d) seconds plotted", said.text)
    return float(plotted.group(1)) if plotted else 0.0


def run_past_one_period_and_stop(desktop):
    hear_run_start(desktop, start_run(desktop))
    press(desktop, "Tab", "Tab to QUIT during the run", ["QUIT push button."])
    pendulum = press(desktop, "Tab", "Tab to the pendulum during the run", ["pendulum image."])
    desktop.log.wait_for_utterance("the swinging pendulum",
                                   lambda text: text.startswith("The bob swings on a rope 8.0 metres long"),
                                   pendulum.index)
    press(desktop, "Tab", "Tab to the graph during the run", ["graph of velocity and acceleration chart."])
    # The first period ends at 6.09 s of the run's time; asked where it is, Orca reads the graph's description
    # as it stands.
    wait_for("the graph to hold more than 7 seconds of the run", lambda: graph_seconds(desktop) > 7)
    for _ in range(3):
        desktop.keys("shift+Tab")
    mark = desktop.log.mark()
    desktop.keys("space")
    period, velocity, acceleration, accuracy = hear_end_of_run(
        desktop, mark, "Run stopped. RUN and RESET are available again.")
    if (period, velocity is None, acceleration is None) != ("6.09", False, False):
        raise CheckFailed(f"the default run ended with {period}, {velocity}, {acceleration}")
    if accuracy != "The total energy stayed within 0.01 joules of its value at release.":
        raise CheckFailed(f"the default run's energy was heard as {accuracy!r}")
    return velocity, acceleration


# A result as the news of a run's end says it: its value, a maximum that stayed at 0 with how far below the
# values went, or that the run did not find it.
def result(unit):
    return (f"(?:(\\d+\\.\\d\\d) {unit}|not found in this run|0\\.00: it stayed at 0|"
            f"0\\.00: it stayed at or below 0, down to -\\d+\\.\\d\\d {unit})")


def hear_end_of_run(desktop, mark, how):
    """The focus back on the first input, then the news of the run's end: what ended it, then the period and
    the largest horizontal velocity and acceleration, each None where the run found none, and what the run
    did to the total energy."""
    focus = hear_in_order(desktop, "the focus back on the first input",
                          ["rope length l in metres, at most 10 text."], mark)
    news = desktop.log.wait_for_utterance(
        "the results", lambda text: text.startswith(f"notification {how} Period "), focus.index)
    results = re.fullmatch(
        f"notification {re.escape(how)} Period {result('seconds')}, "
        f"largest horizontal velocity {result('metres per second')}, "
        f"largest horizontal acceleration {result('metres per second squared')}\\. (The total energy .+|At this "
        f"speed .+)", news.text)
    if not results:
        raise CheckFailed(f"the results were heard as {news.text!r}")
    # Nothing cut them off: no key was pressed, and no window change made Orca stop speaking after them.
    cut = desktop.log.interruptions_after(news)
    if cut:
        raise CheckFailed(f"Orca stopped speaking after the results: {cut}")
    return results.groups()


def review_results(desktop, velocity, acceleration):
    """Orca's flat review reads each result as its caption and its value, line by line down the window."""
    press(desktop, "KP_Subtract", "flat review", ["Entering flat review."])
    expected = ["period in seconds 6.09",
                f"largest horizontal velocity in metres per second {velocity}",
                f"largest horizontal acceleration in metres per second squared {acceleration}"]
    lines = []
    try:
        # At the window's last line Orca says nothing more.
        while not lines or not lines[-1].startswith(expected[-1]):
            mark = desktop.log.mark()
            desktop.keys("KP_Page_Up")
            lines.append(desktop.log.wait_for_utterance("the next line", lambda text: True, mark).text)
    except CheckFailed:
        pass
    if not all(any(line.startswith(text) for line in lines) for text in expected):
        raise CheckFailed(f"flat review read {lines}, not {expected}")
    press(desktop, "KP_Subtract", "leaving flat review", ["Leaving flat review."])


def use_the_graph_menu(desktop):
    """From the first input after a run: the graph's menu by Shift+F10, each item heard, Copy graph chosen."""
    for _ in range(7):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab to the graph after the run", ["graph of velocity and acceleration chart."])
    press(desktop, "shift+F10", "the graph's menu", ["Save graph as…"])
    press(desktop, "Down", "Down in the menu", ["Copy graph."])
    press(desktop, "Down", "Down in the menu", ["Export data as CSV…"])
    press(desktop, "Up", "Up in the menu", ["Copy graph."])
    press(desktop, "Return", "Copy graph",
          ["graph of velocity and acceleration chart.", "notification Graph copied to the clipboard."])
    press(desktop, "shift+Tab", "back from the graph", ["pendulum image."])
    for _ in range(6):
        desktop.keys("shift+Tab")
    press(desktop, "shift+Tab", "back to the first input", ["rope length l in metres, at most 10 text."])


def run_out_of_control(desktop):
    """A rope typed over its limit and too soft to hold the bob: what the run uses is heard as it starts, why
    it got out of control once the warning is gone, and RUN coming back with STOP."""
    desktop.keys("ctrl+a")
    desktop.type("12")
    for _ in range(3):
        desktop.keys("Tab")
    desktop.keys("ctrl+a")
    desktop.type("1")
    desktop.keys("shift+Tab", "shift+Tab", "shift+Tab")
    start = start_run(desktop)
    # Only the news: on a slow machine the warning can take the focus before Orca gets to STOP's.
    hear_in_order(desktop, "the run's start",
                  ["notification Run started. Rope length 12 is over the limit: this run uses 10 m. RUN and RESET "
                   "are unavailable until STOP."], start)
    desktop.log.wait_for_utterance("the warning", lambda text: text == "alert PENDULUM OUT OF CONTROL.",
                                   start)
    mark = desktop.log.mark()
    desktop.keys("Return")
    back = hear_in_order(desktop, "the window back", ["Elastic Pendulum."], mark)
    hear_end_of_run(desktop, back.index,
                    "Run ended. The pendulum got out of control at t = 1.78 s: the rope stretched more than "
                    "10 m beyond its length. A stiffer rope or a smaller mass keeps the bob in range. RUN "
                    "and RESET stay unavailable until STOP.")
    # RUN is unavailable, so Tab goes from the last input to STOP.
    for _ in range(3):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab to STOP", ["STOP push button."])
    press(desktop, "space", "STOP after the warning",
          ["notification Stopped. RUN and RESET are available again."])


def run_at_the_fastest_speed(desktop):
    """From STOP after the run out of control: the stiff rope back, the speed bar to its fastest with End, and
    a run stopped soon after its start; its end tells that the step is too coarse for the rope's vibration."""
    desktop.keys("shift+Tab", "shift+Tab", "ctrl+a")
    desktop.type("1000000")
    # From the stiffness on past RUN, STOP, QUIT, both views, the range bar and the option buttons.
    for _ in range(7):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab to the speed bar", ["speed, slower to faster scroll bar 10."])
    mark = desktop.log.mark()
    desktop.keys("End")
    desktop.log.wait_for_utterance("the fastest speed",
                                   lambda text: text.startswith("notification speed 20 of 20"), mark)
    for _ in range(2):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab round to the first input", ["rope length l in metres, at most 10 text."])
    hear_run_start(desktop, start_run(desktop), ["Rope length 12 is over the limit: this run uses 10 m."])
    mark = desktop.log.mark()
    desktop.keys("space")
    accuracy = hear_end_of_run(desktop, mark, "Run stopped. RUN and RESET are available again.")[3]
    coarse = ("At this speed a step is 2 ms, too coarse for the rope's vibration, 159 times a second: the "
              "total energy ")
    if not accuracy.startswith(coarse) or not accuracy.endswith(
            ". A slower speed follows the motion more closely."):
        raise CheckFailed(f"the run at the fastest speed ended with {accuracy!r}")


def use_the_pendulum_menu(desktop):
    """From the first input after a run: the pendulum view's menu by Shift+F10, the energy bars chosen, the
    focus heard back on the view, whose description then gives the energies; the bars hidden again."""
    for _ in range(6):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab to the pendulum after the run", ["pendulum image."])
    for state in ("shown", "hidden"):
        mark = desktop.log.mark()
        desktop.keys("shift+F10")
        desktop.log.wait_for_utterance("the pendulum's menu", lambda text: text.startswith("Energy bars"), mark)
        mark = desktop.log.mark()
        desktop.keys("Return")
        for heard in ("pendulum image.", f"notification Energy bars {state}."):
            desktop.log.wait_for_utterance(f"Energy bars {state}: {heard!r}", lambda text: text == heard, mark)
        if state == "shown":
            mark = desktop.log.mark()
            desktop.keys("KP_Enter")
            desktop.log.wait_for_utterance("where am I on the pendulum",
                                           lambda text: "Energy in joules: kinetic " in text, mark)


def switch_the_sound(desktop):
    """Ctrl+M, wherever the focus is, switches the sound on and off, and each is heard first (a note on a
    missing sound device may follow in the same notification)."""
    for state in ("on", "off"):
        mark = desktop.log.mark()
        desktop.keys("ctrl+m")
        heard = f"notification Sound {state}."
        desktop.log.wait_for_utterance(f"Sound {state}", lambda text, heard=heard: text.startswith(heard), mark)


def hear_the_commentary(desktop):
    """From the pendulum view: the commentary switched on from the graph's menu by its accelerator, then a run
    whose turning points are told with their side, stopped; the commentary switched off again."""
    press(desktop, "Tab", "Tab to the graph", ["graph of velocity and acceleration chart."])
    press(desktop, "shift+F10", "the graph's menu", ["Save graph as…"])
    press(desktop, "m", "Commentary chosen", ["notification Commentary on."])
    for _ in range(7):
        desktop.keys("shift+Tab")
    press(desktop, "shift+Tab", "back to the first input", ["rope length l in metres, at most 10 text."])
    start = start_run(desktop)
    desktop.log.wait_for_utterance(
        "a turning point told", lambda text: re.fullmatch(r"notification Turning point, (left|right)\.", text),
        start)
    mark = desktop.log.mark()
    desktop.keys("space")
    hear_end_of_run(desktop, mark, "Run stopped. RUN and RESET are available again.")
    for _ in range(7):
        desktop.keys("Tab")
    press(desktop, "Tab", "Tab to the graph", ["graph of velocity and acceleration chart."])
    press(desktop, "shift+F10", "the graph's menu", ["Save graph as…"])
    press(desktop, "m", "Commentary chosen again", ["notification Commentary off."])


def main():
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    # Ended from outside (a test timeout), it still ends what it started.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("ended from outside"))
    try:
        with Desktop() as desktop:
            mark = desktop.start_program(sys.argv[1])
            hear_in_order(desktop, "the window and its first input",
                          ["Elastic Pendulum.", "rope length l in metres, at most 10 text.", "8."], mark)
            go_round_the_tab_stops(desktop)
            save(desktop)
            velocity, acceleration = run_past_one_period_and_stop(desktop)
            review_results(desktop, velocity, acceleration)
            use_the_graph_menu(desktop)
            walk_the_graph(desktop)
            hear_the_help(desktop)
            run_out_of_control(desktop)
            run_at_the_fastest_speed(desktop)
            use_the_pendulum_menu(desktop)
            switch_the_sound(desktop)
            hear_the_commentary(desktop)
            check_orca_log(desktop)
    except CheckFailed as failure:
        print("FAILED:", failure)
        return 1
    print("Orca heard the whole session.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
