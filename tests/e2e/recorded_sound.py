"""A sound server of a check's own, whose recording the program's sound is judged from, and the measures the
checks of the Linux and the Windows program share: the pitch of a tone, the tone a speed gives, and the pace a
run lost, found from the pitch. Plain Python: no accessibility bus is needed."""

import array
import os
import signal
import subprocess
import threading
import time

from orca_session import wait_for

RATE = 48000
CHANNELS = 2
FRAME_BYTES = 2 * CHANNELS
WINDOW = RATE // 20  # 50 ms
# Quieter than this is silence; a click stands out above any tone on the louder of the two channels (the
# samples are signed 16-bit).
HEARD = 100
CLICK = 0.4 * 32767


class SoundServer:
    """A PulseAudio server with a null sink in folders of its own, and a recording of the sink's monitor. Its
    clients find it through environment's PULSE_SERVER."""

    def __init__(self, work):
        self.socket = os.path.join(work, "pulse", "native")
        os.makedirs(os.path.dirname(self.socket), mode=0o700)
        home = os.path.join(work, "pulse-home")
        os.makedirs(home)
        self.environment = dict(os.environ, XDG_RUNTIME_DIR=os.path.dirname(self.socket), HOME=home,
                                PULSE_SERVER="unix:" + self.socket)
        self.log = open(os.path.join(work, "pulseaudio.log"), "w")
        # The server and the recorder stand in for a desktop's, and the busy loops beside them are the program's
        # test, not theirs: where the check may, they run in the real-time class, every thread of them.
        real_time = ["chrt", "--rr", "5"] if os.geteuid() == 0 else []
        self.server = subprocess.Popen(
            [*real_time, "pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
             "--disable-shm=yes", "--log-target=stderr",
             "-L", f"module-null-sink sink_name=heard rate={RATE} channels={CHANNELS}",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.environment, stdout=self.log, stderr=subprocess.STDOUT)
        wait_for("the sound server", lambda: subprocess.run(["pactl", "info"], env=self.environment,
                                                             capture_output=True).returncode == 0)
        self.path = os.path.join(work, "heard.raw")
        self.recorder = subprocess.Popen(
            [*real_time, "parec", "-d", "heard.monitor", "--format=s16le", f"--rate={RATE}",
             f"--channels={CHANNELS}", "--latency-msec=10", "--raw", self.path], env=self.environment)
        wait_for("the recording to start", lambda: os.path.exists(self.path) and os.path.getsize(self.path) > 0)
        # The recording's frames against the monotonic clock, looked at every 20 ms: the sink renders in real
        # time (after a stall it renders the time it missed), so frame f was heard at start + f / RATE, and
        # start is the earliest that any look allows.
        self.start_time = time.monotonic()
        self.watching = True
        threading.Thread(target=self._watch_the_clock, daemon=True).start()

    def _watch_the_clock(self):
        while self.watching:
            now = time.monotonic()
            self.start_time = min(self.start_time, now - self.frames() / RATE)
            time.sleep(0.02)

    def time_of(self, frame):
        return self.start_time + frame / RATE

    def frames(self):
        return os.path.getsize(self.path) // FRAME_BYTES

    def channels(self, start, end):
        """Frames [start, end): the left channel and the right."""
        with open(self.path, "rb") as file:
            file.seek(start * FRAME_BYTES)
            samples = array.array("h", file.read((end - start) * FRAME_BYTES))
        return samples[0:len(samples) - 1:2], samples[1::2]

    def sound(self, start, end):
        """Frames [start, end), each as left plus right and as the louder of the two."""
        return mixed(*self.channels(start, end))

    def stop(self):
        self.watching = False
        for process in (self.recorder, self.server):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                process.wait()
        self.log.close()


def recent_loudness(server, seconds):
    """The loudest frame of the last seconds recorded."""
    return max(server.sound(max(0, server.frames() - int(seconds * RATE)), server.frames())[1], default=0)


def mixed(left, right):
    """Each frame as left plus right and as the louder of the two."""
    return [a + b for a, b in zip(left, right)], [max(abs(a), abs(b)) for a, b in zip(left, right)]


def pitch(window):
    """The frequency of a tone from its upward zero crossings, placed between samples by interpolation."""
    crossings = [i - 1 + window[i - 1] / (window[i - 1] - window[i]) for i in range(1, len(window))
                 if window[i - 1] < 0 <= window[i]]
    if len(crossings) < 3:
        return None
    return (len(crossings) - 1) * RATE / (crossings[-1] - crossings[0])


def tone(speed):
    """The pitch the program gives a plotted velocity of this size, in m/s: 220 Hz at rest, 60 Hz more per m/s,
    at most 1760 Hz."""
    return min(220 + 60 * speed, 1760)


def correlation(xs, ys):
    n = len(xs)
    mx, my = sum(xs) / n, sum(ys) / n
    sxy = sum((x - mx) * (y - my) for x, y in zip(xs, ys))
    sxx = sum((x - mx) ** 2 for x in xs)
    syy = sum((y - my) ** 2 for y in ys)
    return sxy / (sxx * syy) ** 0.5


def window_pitches(sound, loudness, windows):
    """The pitch heard in each 50 ms window, None in one with a click or without a tone."""
    return [None if any(sample > CLICK for sample in loudness[k * WINDOW:(k + 1) * WINDOW])
            else pitch(sound[k * WINDOW:(k + 1) * WINDOW]) for k in range(windows)]


def pace_lost(heard_pitches, speeds_between):
    """For each 50 ms window of a run's recording, aligned on its first sound, the seconds the run has fallen
    behind its own time there: a refresh more than one interval late takes up the schedule afresh, and the
    picture and the sound with it fall behind for good. Found from the pitch, one second of the recording at a
    time, never shrinking: the least drift that fits about as well as the best, since a steady pitch fits any.
    speeds_between(since, until) gives the plotted speeds of the rows due in that stretch of the recording, were
    the run never late."""
    windows = len(heard_pitches)

    def misfit(k, drift):
        speeds = speeds_between(k * 0.05 - drift, (k + 1) * 0.05 - drift)
        if heard_pitches[k] is None or not speeds:
            return None
        return abs(heard_pitches[k] - tone(sum(speeds) / len(speeds)))

    drifts = []
    drift = 0.0
    for segment in range(0, windows, 20):
        def segment_misfit(candidate):
            found = [m for m in (misfit(k, candidate) for k in range(segment, min(segment + 20, windows)))
                     if m is not None]
            return sum(found) / len(found) if found else 0
        candidates = [drift + 0.005 * step for step in range(101)]
        best = min(segment_misfit(candidate) for candidate in candidates)
        drift = next(candidate for candidate in candidates if segment_misfit(candidate) <= best + 2)
        drifts += [drift] * min(20, windows - segment)
    return drifts
