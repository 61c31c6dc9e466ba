"""Headless Chromium driven through its DevTools protocol, for the browser tests.

The protocol runs over a pipe (--remote-debugging-pipe: commands on the
browser's fd 3, answers and events on its fd 4, each message JSON ended by a
NUL byte), so it needs no port and no websocket client. Chromium is found as
$CHROMIUM or on PATH (chromium, chromium-browser).
"""

import base64
import fcntl
import json
import os
import select
import shutil
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path


class DevToolsError(Exception):
    pass


# The closed network refuses the browser's own connections unless its
# background services are off; WebGL without a GPU needs SwiftShader.
FLAGS = (
    "--headless",
    "--disable-gpu",
    "--enable-unsafe-swiftshader",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-extensions",
    "--mute-audio",
    "--remote-debugging-pipe",
)


def find_chromium():
    for candidate in (os.environ.get("CHROMIUM"), "chromium", "chromium-browser"):
        if candidate and shutil.which(candidate):
            return shutil.which(candidate)
    raise DevToolsError("no Chromium: install Debian's chromium or set CHROMIUM")


@dataclass
class ConsoleMessage:
    kind: str  # log, info, warning, error, ... or "exception"
    text: str
    at: float = 0.0  # when the page said it: ms since the epoch


class Browser:
    """One Chromium process with a fresh profile, for as long as its context lasts."""

    def __init__(self, executable=None, timeout=30.0):
        self.executable = executable or find_chromium()
        self.timeout = timeout

    def __enter__(self):
        self._profile = tempfile.TemporaryDirectory(prefix="kelvara-chromium-")
        commands_read, self._commands = os.pipe()
        self._answers, answers_write = os.pipe()
        flags = list(FLAGS) + [f"--user-data-dir={self._profile.name}"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # Chromium refuses to sandbox as root

        def wire_pipes():
            # Above 4 first, so that placing one end cannot close the other.
            high = [
                fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (commands_read, answers_write)
            ]
            os.dup2(high[0], 3)
            os.dup2(high[1], 4)

        self._log = open(Path(self._profile.name) / "chromium.log", "w+")
        self._process = subprocess.Popen(
            [self.executable, *flags, "about:blank"],
            stdin=subprocess.DEVNULL,
            stdout=self._log,
            stderr=self._log,
            preexec_fn=wire_pipes,
            close_fds=False,
        )
        os.close(commands_read)
        os.close(answers_write)
        self._buffer = b""
        self._next_id = 0
        self._events = []
        return self

    def __exit__(self, *_):
        try:
            self.call("Browser.close", timeout=5)
        except (DevToolsError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._commands)
        os.close(self._answers)
        self._log.close()
        self._profile.cleanup()

    def call(self, method, params=None, session=None, timeout=None):
        """Sends one command and returns its result; events that arrive
        meanwhile are kept for the pages."""
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            data = data[os.write(self._commands, data) :]
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            answer = self._receive(deadline)
            if answer is None:
                raise DevToolsError(f"{method}: no answer from Chromium in time")
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise DevToolsError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
            self._events.append(answer)

    def wait(self, condition, timeout):
        """Takes in events until condition() holds; False when time runs out."""
        deadline = time.monotonic() + timeout
        while not condition():
            answer = self._receive(deadline)
            if answer is None:
                return condition()
            self._events.append(answer)
        return True

    def take_events(self, session):
        mine = [event for event in self._events if event.get("sessionId") == session]
        self._events = [event for event in self._events if event.get("sessionId") != session]
        return mine

    def _receive(self, deadline):
        while b"\0" not in self._buffer:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                return None
            ready, _, _ = select.select([self._answers], [], [], remaining)
            if not ready:
                return None
            chunk = os.read(self._answers, 1 << 20)
            if not chunk:
                self._log.seek(0)
                said = self._log.read().strip().splitlines()[-10:]
                raise DevToolsError(
                    f"Chromium ended (status {self._process.poll()}):\n" + "\n".join(said)
                )
            self._buffer += chunk
        message, _, self._buffer = self._buffer.partition(b"\0")
        return json.loads(message)

    def open_page(self):
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})
        page = Page(self, session["sessionId"])
        for domain in ("Page", "Runtime", "Log"):
            page.call(f"{domain}.enable")
        return page


class Page:
    """One tab: its console, script evaluation, touch input, device metrics
    and screenshots."""

    def __init__(self, browser: Browser, session: str):
        self.browser = browser
        self.session = session
        self.console: list[ConsoleMessage] = []
        self._loaded = False

    def call(self, method, params=None, timeout=None):
        result = self.browser.call(method, params, self.session, timeout)
        self._take_events()
        return result

    def wait(self, condition, timeout=30.0):
        def taken():
            self._take_events()
            return condition()

        return self.browser.wait(taken, timeout)

    def _take_events(self):
        for event in self.browser.take_events(self.session):
            method, params = event.get("method"), event.get("params", {})
            if method == "Runtime.consoleAPICalled":
                text = " ".join(
                    str(arg.get("value", arg.get("description", ""))) for arg in params["args"]
                )
                self.console.append(ConsoleMessage(params["type"], text, params["timestamp"]))
            elif method == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text")
                self.console.append(ConsoleMessage("exception", text))
            elif method == "Log.entryAdded":
                entry = params["entry"]
                self.console.append(ConsoleMessage(entry["level"], entry["text"]))
            elif method == "Page.loadEventFired":
                self._loaded = True

    def emulate_phone(self, width, height, pixel_ratio, touch_points=5):
        self.call(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": True},
        )
        self.call(
            "Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": touch_points}
        )

    def navigate(self, url, timeout=30.0):
        self._loaded = False
        result = self.call("Page.navigate", {"url": url})
        if "errorText" in result:
            raise DevToolsError(f"{url}: {result['errorText']}")
        if not self.wait(lambda: self._loaded, timeout):
            raise DevToolsError(f"{url}: not loaded in {timeout:.0f} s")

    def evaluate(self, expression, timeout=30.0):
        """The value of a JavaScript expression (a promise is awaited)."""
        result = self.call(
            "Runtime.evaluate",
            {"expression": expression, "awaitPromise": True, "returnByValue": True},
            timeout=timeout,
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            raise DevToolsError(f"{expression}: {text}")
        return result["result"].get("value")

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: the
        fingers still down after it, each (id, x, y) in CSS pixels."""
        self.call(
            "Input.dispatchTouchEvent",
            {
                "type": kind,
                "touchPoints": [{"id": id, "x": x, "y": y} for id, x, y in points],
            },
        )

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))

    def console_lines(self, prefix):
        return [message.text for message in self.console if message.text.startswith(prefix)]
