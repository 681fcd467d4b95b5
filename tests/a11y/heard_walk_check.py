"""The steps of the Orca session that explore the graph by ear: walking its samples with the arrow keys, Page Up
and Home, each heard with its time and values, and F1's help heard as it opens, with where the program stands,
the focus heard back on the graph once it closes. Imported by heard_run_check.py, whose desktop it works on.
"""

import re

from orca_session import CheckFailed

# A sample as the walk tells it: its time, then the plotted velocity and acceleration with their units.
SAMPLE = re.compile(r"notification t (\d+\.\d\d) s, horizontal velocity (-?\d+\.\d\d) m/s, "
                    r"horizontal acceleration (-?\d+\.\d\d) m/s²(, turning point)?\.?")


def hear_sample(desktop, key, what):
    """Presses key on the graph and returns the sample Orca hears told: time, velocity, acceleration, and
    whether it is a turning point."""
    mark = desktop.log.mark()
    desktop.keys(key)
    heard = desktop.log.wait_for_utterance(what, lambda text: text.startswith("notification t "), mark)
    sample = SAMPLE.fullmatch(heard.text)
    if not sample:
        raise CheckFailed(f"{what}: Orca said {heard.text!r}")
    t, velocity, acceleration, turning = sample.groups()
    return t, velocity, acceleration, turning is not None


def walk_the_graph(desktop):
    """From the first input after the default run: Tab to the graph, then Home, Right, Page Up, Left and End,
    each heard as the sample it reaches; the run was stopped past 7 s."""
    for _ in range(7):
        desktop.keys("Tab")
    mark = desktop.log.mark()
    desktop.keys("Tab")
    desktop.log.wait_for_utterance("Tab to the graph to walk it",
                                   lambda text: text == "graph of velocity and acceleration chart.", mark)
    # The first sample holds the release's turning mark, but the bob only started from rest there.
    walked = [("Home", ("0.01", "-0.04", "-6.77", False)),
              ("Right", ("0.02", None, None, False)),
              ("Page_Up", ("1.02", None, None, False)),
              ("Left", ("1.01", "-6.45", "-7.92", False))]
    for key, (t, velocity, acceleration, turning) in walked:
        heard = hear_sample(desktop, key, f"{key} on the graph")
        expected = (t, velocity or heard[1], acceleration or heard[2], turning)
        if heard != expected:
            raise CheckFailed(f"{key} on the graph: Orca heard {heard}, not {expected}")
    last = hear_sample(desktop, "End", "End on the graph")
    if float(last[0]) < 7:
        raise CheckFailed(f"End on the graph went to {last}, before the run's end")


def hear_the_help(desktop):
    """F1 on the graph after the run: Orca reads the help as it opens, with the last run's results; Return
    closes it and the focus is heard back on the graph. Then back to the first input."""
    mark = desktop.log.mark()
    desktop.keys("F1")
    desktop.log.wait_for_utterance("the help's title", lambda text: text.startswith("alert Help"), mark)
    standing = desktop.log.wait_for_utterance(
        "the help's summary", lambda text: "The last run ended at " in text, mark)
    if not re.search(r"The last run ended at \d+\.\d\d seconds: period 6\.09 seconds, largest horizontal "
                     r"velocity \d+\.\d\d metres per second, largest horizontal acceleration \d+\.\d\d metres "
                     r"per second squared\.", standing.text):
        raise CheckFailed(f"the help was heard as {standing.text!r}")
    if "Keys: " not in standing.text or "Left and Right step through the plotted samples" not in standing.text:
        raise CheckFailed(f"the help was heard without its keys: {standing.text!r}")
    mark = desktop.log.mark()
    desktop.keys("Return")
    desktop.log.wait_for_utterance("the focus back on the graph",
                                   lambda text: text == "graph of velocity and acceleration chart.", mark)
    for _ in range(7):
        desktop.keys("shift+Tab")
    mark = desktop.log.mark()
    desktop.keys("shift+Tab")
    desktop.log.wait_for_utterance("back to the first input",
                                   lambda text: text == "rope length l in metres, at most 10 text.", mark)
