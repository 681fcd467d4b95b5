#!/usr/bin/python3
"""The program built for WebAssembly, in Debian's chromium, headless: the page loads and draws the window, RUN
starts a run that draws while the page still answers, and STOP stops it. Prints what it measured: the time to
the first frame, how long the page's script waited for its turn during the run, and the run's pace (simulated
seconds per real second, read off the graph, which spans 20 simulated seconds).

usage: browser_check.py PAGE-FOLDER PICTURES-FOLDER
"""

import os
import sys
import time

import chromium
import layout

# The page's size in CSS pixels: a laptop's screen.
WIDTH, HEIGHT = 1280, 800


def wait_for(what, test, seconds):
    deadline = time.monotonic() + seconds
    while True:
        value = test()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def main():
    page_folder, pictures = sys.argv[1], sys.argv[2]
    os.makedirs(pictures, exist_ok=True)
    folder = chromium.Folder(page_folder)
    browser = chromium.Chromium(WIDTH, HEIGHT)
    try:
        check(browser, folder.url + "elastic-pendulum.html", pictures)
    except BaseException:
        print("The page's console:", *browser.console, sep="\n  ", file=sys.stderr)
        browser.picture().save(os.path.join(pictures, "failed.png"))
        raise
    finally:
        browser.close()
        folder.close()


def check(browser, url, pictures):
    started = time.monotonic()
    browser.send("Page.navigate", url=url)
    status = wait_for("Qt's loader to start the program",
                      lambda: browser.evaluate("typeof qtLoader != 'undefined' && qtLoader.status != 'Loading' && "
                                               "qtLoader.status"), 300)
    assert status == "Running", f"the program did not start: {status}"
    running = time.monotonic() - started
    wait_for("the window", lambda: layout.window_drawn(browser), 120)
    first_frame = time.monotonic() - started
    window = layout.Window(browser.picture())
    loaded = browser.evaluate("JSON.stringify(performance.getEntriesByType('resource').map(entry => "
                              "[entry.name.split('/').pop(), entry.transferSize, entry.duration]))")
    browser.picture().save(os.path.join(pictures, "started.png"))
    print(f"The program started {running:.1f} s after the page was asked for, and its window showed after "
          f"{first_frame:.1f} s (downloads, name, bytes, ms: {loaded})")

    graph = window.graph(browser.picture(*window.graph_area()))
    browser.click(*window.run_button())
    clicked = time.monotonic()
    # Throughout the run the page must answer at once: the run's pump gives the browser its turn.
    answers = []
    frames = []
    swings = set()
    while time.monotonic() - clicked < 8:
        asked = time.monotonic()
        browser.evaluate("1")
        answers.append(time.monotonic() - asked)
        if not frames or time.monotonic() - frames[-1][0] > 1:
            frames.append((time.monotonic(), browser.picture(*window.graph_area())))
            swings.add(browser.picture(*window.pendulum_area()).png)
        time.sleep(0.1)
    browser.picture().save(os.path.join(pictures, "running.png"))
    assert len(swings) >= 3, "the pendulum did not move"
    print(f"During the run the page answered in {1000 * max(answers):.0f} ms at worst, "
          f"{1000 * sorted(answers)[len(answers) // 2]:.0f} ms in the median ({len(answers)} questions)")
    # The pictures are read once the run has been watched: reading one takes longer than taking it.
    reached = [(moment - clicked, graph.drawn_until(picture)) for moment, picture in frames]
    drawn = [(real, simulated) for real, simulated in reached if simulated is not None]
    assert len(drawn) >= 3, f"the run drew nothing on the graph: {frames}"
    (first_real, first_simulated), (last_real, last_simulated) = drawn[1], drawn[-1]
    pace = (last_simulated - first_simulated) / (last_real - first_real)
    print(f"The run's pace: {pace:.2f} simulated seconds per real second (1.00 keeps pace); the graph reached "
          + ", ".join(f"{simulated:.1f} s at {real:.1f} s" for real, simulated in drawn))

    browser.click(*window.stop_button())

    def at_rest():
        before = browser.picture(*window.pendulum_area())
        time.sleep(0.5)
        return before.png == browser.picture(*window.pendulum_area()).png

    wait_for("the pendulum to come to rest after STOP", at_rest, 10)
    rest = browser.picture(*window.pendulum_area())
    time.sleep(2)
    assert browser.picture(*window.pendulum_area()).png == rest.png, "the pendulum moves again after STOP"
    browser.picture().save(os.path.join(pictures, "stopped.png"))
    print(f"STOP stopped the run; the pictures are in {pictures}")


if __name__ == "__main__":
    main()
