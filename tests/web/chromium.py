"""Debian's chromium, headless, driven through its debugging protocol; and a page served from a folder.

Only what the browser check needs: open a page, evaluate a script, take the page's picture, click and type.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket  # Debian's python3-websocket


class Folder:
    """Serves a folder over HTTP on a free port of this machine, as long as the object lives."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = f"http://127.0.0.1:{self.server.server_port}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    # A browser compiles WebAssembly as it downloads only when it is served as such.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def log_message(self, *args):
        pass


class Chromium:
    """A headless chromium of its own (a fresh profile), with one page, drawn by software."""

    def __init__(self, width, height):
        self.profile = tempfile.mkdtemp(prefix="chromium-")
        # WebGL (Qt draws its windows with it) from SwiftShader, the software renderer chromium carries; no
        # sandbox, which needs user namespaces that a container may not give.
        self.process = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
             "--disable-extensions", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             f"--window-size={width},{height}", "--remote-debugging-port=0", f"--user-data-dir={self.profile}",
             "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.monotonic() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not open its debugging port")
            time.sleep(0.1)
        with open(port_file) as file:
            port = file.readline().strip()
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            page = next(target for target in json.load(answer) if target["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=120,
                                                  suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.send("Runtime.enable")
        self.send("Page.enable")
        # The page's own size, whatever the headless window keeps for itself.
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, **params):
        """Sends one command and returns its result, keeping what the page wrote to its console meanwhile."""
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message["result"]
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(argument.get("value", argument.get("description", "")))
                                             for argument in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                self.console.append("exception: " + message["params"]["exceptionDetails"].get("text", "") + " " +
                                    str(message["params"]["exceptionDetails"].get("exception", {})
                                        .get("description", "")))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True)
        return result["result"].get("value")

    def picture(self, x=None, y=None, width=None, height=None):
        """The page as it shows now, or the part of it given in CSS pixels, as a Picture."""
        clip = {} if x is None else {"clip": {"x": x, "y": y, "width": width, "height": height, "scale": 1}}
        data = self.send("Page.captureScreenshot", format="png", **clip)["data"]
        return Picture(base64.b64decode(data))

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            pressing = kind != "mouseMoved"
            self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left" if pressing else "none",
                      clickCount=1 if pressing else 0)


class Picture:
    """A PNG as chromium writes it (8 bits a channel, RGB or RGBA, not interlaced), decoded when first read."""

    def __init__(self, png):
        assert png[:8] == b"\x89PNG\r\n\x1a\n"
        self.png = png
        self.rows = None
        self.width = int.from_bytes(png[16:20], "big")
        self.height = int.from_bytes(png[20:24], "big")

    def pixel(self, x, y):
        if self.rows is None:
            self.decode()
        start = x * self.channels
        return tuple(self.rows[y][start:start + 3])

    def colours(self):
        """The set of colours in the picture."""
        return {self.pixel(x, y) for y in range(self.height) for x in range(self.width)}

    def save(self, path):
        with open(path, "wb") as file:
            file.write(self.png)

    def decode(self):
        position = 8
        data = b""
        while position < len(self.png):
            length = int.from_bytes(self.png[position:position + 4], "big")
            kind = self.png[position + 4:position + 8]
            body = self.png[position + 8:position + 8 + length]
            if kind == b"IHDR":
                depth, colour, interlace = body[8], body[9], body[12]
                assert depth == 8 and colour in (2, 6) and interlace == 0, "an unexpected kind of PNG"
                channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                data += body
            position += 12 + length
        raw = zlib.decompress(data)
        stride = self.width * channels
        rows = []
        previous = bytearray(stride)
        for y in range(self.height):
            start = y * (stride + 1)
            kind = raw[start]
            row = bytearray(raw[start + 1:start + 1 + stride])
            # PNG's filters, undone byte by byte (Paeth picks the nearest of left, up, up-left, in that order).
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                up = previous[i]
                if kind == 1:
                    row[i] = (row[i] + left) & 255
                elif kind == 2:
                    row[i] = (row[i] + up) & 255
                elif kind == 3:
                    row[i] = (row[i] + (left + up) // 2) & 255
                elif kind == 4:
                    up_left = previous[i - channels] if i >= channels else 0
                    estimate = left + up - up_left
                    distances = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
                    if distances[0] <= distances[1] and distances[0] <= distances[2]:
                        near = left
                    elif distances[1] <= distances[2]:
                        near = up
                    else:
                        near = up_left
                    row[i] = (row[i] + near) & 255
            rows.append(bytes(row))
            previous = row
        self.channels = channels
        self.rows = rows
