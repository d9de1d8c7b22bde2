#!/usr/bin/python3
"""The browser build, played in headless Chromium as a person would on a phone.

Serves the built folder on 127.0.0.1, opens it in a fresh Chromium profile through the DevTools
protocol and, with touches only: taps the start cover, closes the menu ad, taps Play, plays a match
by tapping the arena on its kick turns, leaves its result screen, then reloads the page and opens it
again in a new tab (the old one closed) and finds the progress kept each time. On the way it
screenshots the arena and checks it the way the desktop window test checks its own (sky above, a
lit arena below), shows the page in a phone's portrait screen, and measures the download, the time
to the first frame and to the menu, and the arena's frame times (against the desktop build's when
one is given). Prints one line per check; exits 0 when all pass, 77 when Chromium is missing.
"""
import argparse
import base64
import functools
import hashlib
import http.server
import json
import os
import shutil
import ssl
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

try:
    import websocket  # Debian's python3-websocket
except ImportError:  # pragma: no cover - scripts/deps installs it
    print("skipped: python3-websocket is missing (scripts/deps installs it)")
    sys.exit(77)

SKIP = 77
APP_GROUPS = ("download", "app", "storage", "life", "figures")  # tests/web/app_checks.py
# The one limit on the wall clock, for the whole run: a software renderer on a busy machine may be
# many times slower than usual, so every wait below is on the game (its frames, its state) instead,
# and this only turns a hang into a failure. It passes in 2.5 min on a quiet machine and took 35 min
# at a load of 100 (30 busy loops and four builds), where the page drew a frame a second.
OVERALL_LIMIT = 3600.0
FPS = 60  # the game's fixed steps a second of game time
WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "with_xvfb.sh")


class Failure(Exception):
    pass


class Done(Exception):
    """Only some groups were asked for, and they ran."""


class Deadline:
    at = time.time() + OVERALL_LIMIT

    @classmethod
    def check(cls, what):
        if time.time() > cls.at:
            raise Failure("still waiting for %s when the run's overall limit of %d s was reached" % (what, OVERALL_LIMIT))


# Errors of a call into a page that is between documents: the next call reaches the new one.
TRANSIENT = ("Inspected target navigated or closed", "Cannot find context with specified id",
             "Execution context was destroyed", "Cannot find default execution context")


# --- a quiet local web server -------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                             ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def send_head(self):
        # As a server set up for the site would: the pre-compressed copy the browser accepts.
        path = self.translate_path(self.path)
        accepted = [e.strip().split(";")[0] for e in self.headers.get("Accept-Encoding", "").split(",")]
        for coding, ext in (("br", ".br"), ("gzip", ".gz")):
            if coding in accepted and os.path.isfile(path) and os.path.isfile(path + ext):
                f = open(path + ext, "rb")
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Encoding", coding)
                self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
                self.send_header("Vary", "Accept-Encoding")
                self.end_headers()
                return f
        return super().send_head()

    def end_headers(self):
        # Every load is a fresh one: the reload must get the page from here, not from a cache.
        self.send_header("Cache-Control", "no-store")
        # Readable from the game's page on another port (the redirect test ends here).
        self.send_header("Access-Control-Allow-Origin", "*")
        super().end_headers()


def serve(folder, port=0):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class CatalogueHandler(QuietHandler):
    """The catalogue over HTTPS, as a site that lets the game's page read it (CORS), with two
    addresses that must fail: a body past the catalogue's cap, and a redirect that leaves https."""

    plain_port = 0

    def do_GET(self):
        if self.path == "/big.xml":
            body = b"<apps>" + b" " * (3 << 20) + b"</apps>"
            self.send_response(200)
            self.send_header("Content-Type", "application/xml")
            self.end_headers()
            try:
                self.wfile.write(body)
            except OSError:
                pass  # the page gave up on it, as it should
            return
        if self.path == "/to-plain.xml":
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.1:%d/Apps.xml" % self.plain_port)
            self.end_headers()
            return
        super().do_GET()


def https_server(folder, out, plain_port):
    """The catalogue's folder on https://127.0.0.1 with a certificate made now; returns the server
    and the certificate's key hash, which Chromium is told to trust (and nothing else)."""
    key, cert = os.path.join(out, "tls.key"), os.path.join(out, "tls.crt")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert,
                    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, capture_output=True)
    pub = subprocess.run(["openssl", "x509", "-in", cert, "-pubkey", "-noout"], check=True,
                         capture_output=True).stdout
    der = subprocess.run(["openssl", "pkey", "-pubin", "-outform", "der"], input=pub, check=True,
                         capture_output=True).stdout
    spki = base64.b64encode(hashlib.sha256(der).digest()).decode()
    CatalogueHandler.plain_port = plain_port
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(CatalogueHandler, directory=folder))
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(cert, key)
    server.socket = ctx.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, spki


# --- the DevTools protocol ----------------------------------------------------------------------

class Browser:
    """Headless Chromium with a fresh profile, driven over its DevTools socket."""

    def __init__(self, profile, width, height, trusted_key=None):
        exe = shutil.which("chromium") or shutil.which("chromium-browser")
        if not exe:
            print("skipped: chromium is missing (scripts/deps installs it)")
            sys.exit(SKIP)
        args = [exe, "--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-gpu-sandbox", "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--no-first-run", "--no-default-browser-check", "--mute-audio",
                "--autoplay-policy=user-gesture-required", "--remote-debugging-port=0",
                "--user-data-dir=" + profile, "--window-size=%d,%d" % (width, height), "about:blank"]
        if trusted_key:
            # The test's own certificate, by its key, and no other.
            args.insert(1, "--ignore-certificate-errors-spki-list=" + trusted_key)
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium's sandbox refuses to run as root
        self.log_path = os.path.join(profile, "..", "chromium.log")
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(args, stdout=self.log, stderr=subprocess.STDOUT)
        port_file = os.path.join(profile, "DevToolsActivePort")
        while not os.path.exists(port_file) or len(open(port_file).read().split()) < 2:
            if self.proc.poll() is not None:
                raise self.died()
            Deadline.check("Chromium to start")
            time.sleep(0.1)
        port, path = open(port_file).read().split()[:2]
        self.port = int(port)
        self.ws = websocket.create_connection("ws://127.0.0.1:%s%s" % (port, path), suppress_origin=True,
                                              timeout=10)
        self.next_id = 1
        self.events = []
        self.console = []
        self.console_levels = []  # (level, text) of the page's console calls
        self.crashed = None

    def died(self):
        """A Failure naming how the browser went, in one line, with the end of its log."""
        code = self.proc.poll()
        self.log.flush()
        try:
            tail = open(self.log_path, "rb").read()[-600:].decode("utf-8", "replace").replace("\n", " | ")
        except OSError:
            tail = ""
        how = "exited with code %s" % code if code is not None else "stopped answering its DevTools socket"
        return Failure("Chromium %s (log %s): %s" % (how, os.path.abspath(self.log_path), tail))

    def recv(self):
        """The next message; waits as long as the browser lives and the run's limit allows."""
        while True:
            try:
                return json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                if self.proc.poll() is not None:
                    raise self.died()
                Deadline.check("an answer from Chromium")
            except (websocket.WebSocketConnectionClosedException, ConnectionError, OSError):
                raise self.died()

    def close(self):
        try:
            self.ws.close()
        finally:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
            self.log.close()

    def send(self, method, params=None, session=None):
        msg_id = self.next_id
        self.next_id += 1
        msg = {"id": msg_id, "method": method, "params": params or {}}
        if session:
            msg["sessionId"] = session
        try:
            self.ws.send(json.dumps(msg))
        except (websocket.WebSocketConnectionClosedException, ConnectionError, OSError):
            raise self.died()
        while True:
            reply = self.recv()
            if reply.get("id") == msg_id:
                if "error" in reply:
                    raise Failure("%s: %s" % (method, reply["error"]))
                return reply.get("result", {})
            self.note(reply)
            if self.crashed:
                raise Failure(self.crashed)

    def note(self, event):
        method = event.get("method", "")
        params = event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(text)
            self.console_levels.append((params.get("type", ""), text))
        elif method in ("Inspector.targetCrashed", "Target.targetCrashed"):
            # A renderer the system ended (memory) or that crashed: say so, not "timed out".
            self.crashed = "the page's renderer process ended (%s, %s); see %s" % (
                method, params.get("status", "crashed"), os.path.abspath(self.log_path))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append("EXCEPTION " + text)
        self.events.append(event)
        del self.events[:-200]


class Page:
    """One tab."""

    def __init__(self, browser, width, height):
        self.b = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.target = target
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for m in ("Page.enable", "Runtime.enable", "Inspector.enable"):
            self.send(m)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        self.resize(width, height, 1, False)

    def send(self, method, params=None):
        return self.b.send(method, params, self.session)

    def resize(self, width, height, scale, mobile):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": mobile})

    def close(self):
        self.b.send("Target.closeTarget", {"targetId": self.target})

    def go(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": True})

    def eval(self, expression):
        try:
            r = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        except Failure as e:
            if any(t in str(e) for t in TRANSIENT):
                return None  # the page is between documents
            raise
        if "exceptionDetails" in r:
            return None
        return r.get("result", {}).get("value")

    def frame(self):
        """The game's step count (1/60 s of game time each), or None while it is not running."""
        return self.eval("window.kickduel && kickduel.ready() ? kickduel.screen().frame : null")

    def frames(self, n, what="the game to go on"):
        """Waits until the game has stepped n more frames."""
        start = None
        while True:
            f = self.frame()
            if f is not None:
                if start is None:
                    start = f
                elif f - start >= n:
                    return
            Deadline.check(what)
            time.sleep(0.02)

    def tap(self, x, y):
        # A finger down and up, as the phone reports a tap: lifted once the game has seen a frame
        # with it down (a press and a release in one frame would be no tap).
        self.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        if self.frame() is not None:
            self.frames(1, "a frame with the finger down")
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def screenshot(self, path):
        data = base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])
        with open(path, "wb") as f:
            f.write(data)
        return data

    def wait(self, expression, what, game_seconds=None):
        """Until `expression` is true. With `game_seconds`, it must come within that much of the
        game's own time (how long that takes on the wall clock does not matter)."""
        start = None
        while True:
            v = self.eval(expression)
            if v:
                return v
            if game_seconds is not None:
                f = self.frame()
                if f is not None:
                    if start is None:
                        start = f
                    elif f - start > game_seconds * FPS:
                        raise Failure("%s did not come within %g s of game time" % (what, game_seconds))
            Deadline.check(what)
            time.sleep(0.02)


# --- pictures -----------------------------------------------------------------------------------

def decode_png(data):
    """8-bit RGB or RGBA, not interlaced (what Chromium writes) → (width, height, rows of RGB)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure("unexpected PNG format")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def check_arena_picture(data):
    """The desktop window test's reading of an arena screenshot: sky above, a lit arena below."""
    w, h, rows = decode_png(data)
    if (w, h) != (1280, 720):
        raise Failure("the arena screenshot is %dx%d, not 1280x720" % (w, h))

    def mean(y0, y1):
        px = [rows[y][x] for y in range(y0, y1) for x in range(0, w, 2)]
        return tuple(sum(p[i] for p in px) / len(px) for i in range(3))

    sky = mean(0, 20)
    if not (sky[2] > sky[0] + 20 and sky[2] > 150):
        raise Failure("the top rows are not sky: %s" % (sky,))
    # Lighter towards the horizon: a gradient, not a flat clear colour. The stands and the crowd
    # cover much of it lower down, so only the pixels there that are still sky count.
    below = [rows[y][x] for y in range(130, 160) for x in range(0, w, 2)
             if rows[y][x][2] > rows[y][x][0] + 20 and rows[y][x][2] >= 150]
    if len(below) <= 200:
        raise Failure("no sky left below the top rows")
    if not sum(sum(p) for p in below) / len(below) > sum(sky) + 10:
        raise Failure("the sky has no gradient towards the horizon")
    sky_like, total, colours = 0, 0, set()
    for y in range(360, 720, 2):
        for x in range(0, 1280, 2):
            c = rows[y][x]
            total += 1
            if sum((c[i] - sky[i]) ** 2 for i in range(3)) ** 0.5 < 30:
                sky_like += 1
            colours.add((c[0] // 16, c[1] // 16, c[2] // 16))
    if sky_like >= total / 10:
        raise Failure("the lower half looks like sky")
    if len(colours) <= 60:
        raise Failure("the arena has only %d colours" % len(colours))
    return len(colours)


# --- the play-through ---------------------------------------------------------------------------

def screen(page):
    s = page.eval("window.kickduel && kickduel.ready() ? JSON.stringify(kickduel.screen()) : ''")
    return json.loads(s) if s else None


def button(s, name):
    for b in s.get("buttons", []):
        if b["name"] == name:
            return b
    return None


def progress(page):
    return page.eval("kickduel.progress()")


def diff(before, after):
    b, a = (before or "").splitlines(), (after or "").splitlines()
    return "; ".join("%s -> %s" % (x, y) for x, y in zip(b, a) if x != y) or "%d vs %d lines" % (len(b), len(a))


def watch_video(page, out, check):
    """On the first kick turn: the free health upgrade, paid with a test video watched to its end."""
    s = page.wait("(function(){var s=kickduel.screen();return s.kickTurn&&s.buttons.some(function(b){"
                  "return b.name=='Increasehealthbutton'})?JSON.stringify(s):''})()", "the first kick turn", 60)
    before = progress(page)
    page.tap(*[(b["x"], b["y"]) for b in json.loads(s)["buttons"] if b["name"] == "Increasehealthbutton"][0])
    page.wait("kickduel.screen().buttons.some(function(b){return b.name=='Testvideoclose'})",
              "the test video", 10)
    page.frames(FPS, "the test video's first second")
    page.screenshot(os.path.join(out, "web-test-video.png"))
    # Five seconds of game time, and the reward is paid as it closes.
    page.wait("!kickduel.screen().buttons.some(function(b){return b.name=='Testvideoclose'})",
              "the test video to end", 30)
    try:
        after = page.wait("(function(){var t=kickduel.progress();return t.indexOf('Playerhealthlevel = 2')>=0?t:''})()",
                          "the health upgrade in the stored progress", 3)
    except Failure:
        after = progress(page)
    rewarded = "Playerhealthlevel = 2" in (after or "")
    check("a test video watched to its end pays the health upgrade", rewarded,
          "" if rewarded else diff(before, after))


def play_match(page, out, report):
    """From the arena to its result screen, tapping like a player; returns the result. However
    the taps land (a slow page moves the pin further between a look and a tap), the match ends:
    weak kicks lose it."""
    shot = None
    kicks = 0
    first = None
    last_tap = -FPS
    while True:
        Deadline.check("the match's end")
        s = screen(page)
        if s is None:
            time.sleep(0.02)
            continue
        if first is None:
            first = s["frame"]
        if s["frame"] - first > 600 * FPS:
            raise Failure("the match did not end in 10 minutes of game time (%d kicks)" % kicks)
        if s["result"]:
            return s["result"], kicks, shot
        # The first turn brings the roster as an upgrade page now and then: close it.
        close = button(s, "Closebutton")
        if close and s["frame"] - last_tap > FPS // 2:
            page.tap(close["x"], close["y"])
            last_tap = s["frame"]
            continue
        if s["kickTurn"] and "free" in s and s["frame"] - last_tap > FPS // 3:
            if shot is None:
                shot = page.screenshot(os.path.join(out, "web-arena.png"))
                continue  # the picture took a while: look at the pin again
            # The nearer the pin to the gauge's centre, the harder the kick. The tap is read in the
            # next frame, after at most one more move of the pin (7.5 a physics step).
            ahead = s.get("pin", 0) + 6.0 * s.get("pinDirection", 0)
            if abs(ahead - 80.0) < 8.0:
                page.tap(s["free"]["x"], s["free"]["y"])
                last_tap = s["frame"]
                kicks += 1
        time.sleep(0.005)


# --- an upright phone ----------------------------------------------------------------------------

PHONE = (390, 844, 3)  # CSS px and device pixel ratio
PHONE_INSETS = {"top": 47, "bottom": 34, "left": 0, "right": 0}  # a notch above, a home bar below
THUMB = 44.0  # the smallest control a thumb hits reliably, CSS px
# The game takes a second tap within 0.35 s of game time as part of a double tap.
DOUBLE_TAP_FRAMES = 20


def page_tabs(browser):
    return [t for t in browser.send("Target.getTargets")["targetInfos"] if t["type"] == "page"]


def control_faults(s):
    """The controls on screen that are smaller than a thumb or reach into the safe-area insets.
    The screen report's units are the page's CSS px."""
    faults = []
    safe = s.get("safe", {})
    lo_x, lo_y = safe.get("left", 0), safe.get("top", 0)
    hi_x, hi_y = s["width"] - safe.get("right", 0), s["height"] - safe.get("bottom", 0)
    for b in s.get("buttons", []):
        if b["w"] < THUMB - 0.5 or b["h"] < THUMB - 0.5:
            faults.append("%s is %.0fx%.0f" % (b["name"], b["w"], b["h"]))
        if (b["left"] < lo_x - 0.5 or b["top"] < lo_y - 0.5 or b["left"] + b["w"] > hi_x + 0.5
                or b["top"] + b["h"] > hi_y + 0.5):
            faults.append("%s at %.0f,%.0f %.0fx%.0f reaches into the safe area" % (
                b["name"], b["left"], b["top"], b["w"], b["h"]))
    return faults


def same_layout(a, b):
    """Whether two screen reports show the same controls in the same places. A control that
    breathes (the fighters page's Select grows and shrinks by a few px about its centre) is still:
    only a move of its centre or a change of size beyond a breath counts as sliding. Where in its
    breath a report catches it depends on how many frames the page drew between two looks, which a
    busy machine changes."""
    if a is None or b is None or [x["name"] for x in a] != [x["name"] for x in b]:
        return False
    for p, q in zip(a, b):
        if (abs((p["left"] + p["w"] / 2) - (q["left"] + q["w"] / 2)) > 1.0
                or abs((p["top"] + p["h"] / 2) - (q["top"] + q["h"] / 2)) > 1.0):
            return False
        if abs(p["w"] - q["w"]) > max(2.0, 0.05 * p["w"]) or abs(p["h"] - q["h"]) > max(2.0, 0.05 * p["h"]):
            return False
    return True


def settled(page, name, game_seconds=120, gone=None):
    """The screen once the control `name` is on it and two reports half a second of game time
    apart agree (nothing slides any more); it must come within `game_seconds` of game time."""
    start, last = None, None
    while True:
        Deadline.check("%s on the phone" % name)
        s = screen(page)
        if s and start is None:
            start = s["frame"]
        if s and s["frame"] - start > game_seconds * FPS:
            raise Failure("%s did not settle on the phone within %g s of game time" % (name, game_seconds))
        if s and button(s, name) and (gone is None or not button(s, gone)):
            shape = s["buttons"]
            if same_layout(shape, last):
                return s
            last = shape
            page.frames(FPS // 2, "%s to settle" % name)
            continue
        last = None
        time.sleep(0.02)


def phone_checks(browser, url, out, check):
    """An upright phone with a notch and a home bar, by touch: a double tap on the cover opens
    nothing, and on each screen every control is thumb-sized and clear of the safe-area insets."""
    page = Page(browser, PHONE[0], PHONE[1])
    try:
        page.resize(PHONE[0], PHONE[1], PHONE[2], True)
        try:
            page.send("Emulation.setSafeAreaInsetsOverride", {"insets": PHONE_INSETS})
            insets = PHONE_INSETS
        except Failure as e:  # an older Chromium: no notch to emulate
            print("note: no safe-area emulation (%s)" % e, flush=True)
            insets = {"top": 0, "bottom": 0, "left": 0, "right": 0}
        # Low quality: the software renderer draws a 3x phone's pixels, and only the layout counts here.
        page.go(url + "&quality=low")
        page.wait("window.kickduel && kickduel.ready() && kickduel.stats().firstFrameMs !== null", "the page on the phone")
        # Under the cover the start scene's ad comes up; double-tap the cover right over its button.
        s = page.wait("(function(){var s=kickduel.screen();return s.buttons.some(function(b){"
                      "return b.name.indexOf('Promobutton')==0})?JSON.stringify(s):''})()",
                      "the menu ad under the cover")
        s = json.loads(s)
        got = s.get("safe", {})
        check("the page passes the safe-area insets to the game",
              all(abs(got.get(k, -1) - v) < 0.5 for k, v in insets.items()), json.dumps(got))
        ad = [b for b in s["buttons"] if b["name"].startswith("Promobutton")][0]
        before = set(t["targetId"] for t in page_tabs(browser))
        # A double tap is quick in the game's time too: a person's two taps come a fraction of a
        # second apart. On a slow, busy machine the second one may reach the game much later in game
        # time, and then it is a second tap, which may press what it lands on: so the frames between
        # the two are counted, and the check only judges a double tap that was one.
        first = page.frame()
        for _ in range(2):
            page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": ad["x"], "y": ad["y"]}]})
            page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        apart = (page.frame() or 0) - (first or 0)
        # A tab the tap opened would leave this one in the background, where it draws no frames:
        # such tabs are counted and closed while the game steps on.
        frames = page.eval("kickduel.stats().frames") or 0
        opened = 0
        while True:
            Deadline.check("ten frames after the double tap")
            for t in page_tabs(browser):
                if t["targetId"] not in before:
                    opened += 1
                    before.add(t["targetId"])
                    browser.send("Target.closeTarget", {"targetId": t["targetId"]})
                    browser.send("Target.activateTarget", {"targetId": page.target})
            if (page.eval("kickduel.stats().frames") or 0) > frames + 10:
                break
            time.sleep(0.05)
        if apart <= DOUBLE_TAP_FRAMES:
            check("a double tap on the cover opens no tab", opened == 0,
                  "%d tabs opened (taps %d frames apart)" % (opened, apart))
        else:
            print("note: the double tap took %d frames of game time on this machine, more than a person's "
                  "double tap (%d); not judged (%d tabs opened)" % (apart, DOUBLE_TAP_FRAMES, opened), flush=True)

        def visit(what, s):
            page.screenshot(os.path.join(out, "web-phone-%s.png" % what))
            faults = control_faults(s)
            check("on the phone, %s: every control is at least 44x44 CSS px and clear of the safe area" % what,
                  not faults, "; ".join(faults[:4]))

        def tap(s, name):
            b = button(s, name)
            page.tap(b["x"], b["y"])

        visit("menu ad", settled(page, "Closemenuadbutton", 120))
        tap(settled(page, "Closemenuadbutton"), "Closemenuadbutton")
        menu = settled(page, "Playbutton", 60, gone="Closemenuadbutton")
        visit("menu", menu)
        for opener, what in (("Settingsbutton", "settings"), ("Rosterbutton", "fighters")):
            tap(settled(page, opener, 30), opener)
            visit(what, settled(page, "Closebutton", 60))
            tap(settled(page, "Closebutton"), "Closebutton")
        if button(menu, "Testvideobutton"):
            tap(settled(page, "Testvideobutton", 30), "Testvideobutton")
            visit("test video", settled(page, "Testvideoclose", 120))
            page.wait("!kickduel.screen().buttons.some(function(b){return b.name=='Testvideoclose'})",
                      "the test video to end")
        tap(settled(page, "Playbutton", 60), "Playbutton")
        # The first kick turn, or a lesson holding it until an upgrade is bought (the stored level
        # may be a lesson's): either way the fight's controls are up.
        arena = page.wait("(function(){var s=kickduel.screen();return s.kickTurn||s.buttons.some(function(b){"
                          "return b.name=='Increasehealthbutton'||b.name=='Increasepowerbutton'})"
                          "?JSON.stringify(s):''})()", "the fight's controls on the phone")
        page.frames(FPS, "the fight's first second on the phone")
        arena = screen(page) or json.loads(arena)
        visit("arena", arena)
        if button(arena, "Settingsbutton"):  # a lesson's overlay leaves only the taught button
            tap(arena, "Settingsbutton")
            visit("pause", settled(page, "Closebutton", 60))
            tap(settled(page, "Closebutton"), "Closebutton")
    except Failure as e:
        check("the phone's play-through", False, str(e))
    finally:
        page.close()


def catalogue_checks(browser, site_url, https_port, check):
    """The catalogue read over HTTPS through the browser's fetch, and the two refusals."""
    cases = [
        ("the catalogue and its pictures come over https through the browser's fetch", "Apps.xml",
         lambda lines: any(l.endswith("Loading Menu Ad") for l in lines)
         and not any("not fetched" in l or "not shown" in l for l in lines)),
        ("a catalogue past its cap is refused", "big.xml",
         lambda lines: any("Catalogue not fetched" in l and "larger than" in l for l in lines)),
        ("a redirect away from https is refused", "to-plain.xml",
         lambda lines: any("Catalogue not fetched" in l and "not https" in l for l in lines)),
    ]
    for name, path, ok in cases:
        seen = len(browser.console)
        page = Page(browser, 1280, 720)
        page.go("%s&catalogue=https://127.0.0.1:%d/%s" % (site_url, https_port, path))
        # The catalogue's request ends within its 30 s of game time, answered or not.
        start, lines = None, []
        while True:
            Deadline.check("the catalogue's outcome")
            f = page.frame()  # also pumps the page's console events
            lines = browser.console[seen:]
            if any("Loading Menu Ad" in l or "Catalogue not" in l for l in lines):
                break
            if f is not None:
                start = f if start is None else start
                if f - start > 40 * FPS:
                    break
            time.sleep(0.05)
        page.frames(2 * FPS, "the pictures that follow the catalogue")
        lines = browser.console[seen:]
        check(name, ok(lines), "; ".join(l for l in lines if "atalogue" in l or "Menu ad" in l)[:300])
        page.close()


def desktop_frame_ms(app, out):
    """The desktop build's arena, frame by frame under Xvfb: (ms per frame, frames) or None."""
    if not app or not os.path.exists(app) or not shutil.which("Xvfb"):
        return None

    def run(frames):
        data = tempfile.mkdtemp(dir=out)
        t = time.time()
        subprocess.run([WITH_XVFB, app, "--seed", "2", "--scene",
                        "Levelentry", "--frames", str(frames), "--data-dir", data],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        return time.time() - t

    # The difference of two runs leaves out the start-up both share.
    short, long_ = run(30), run(150)
    return (long_ - short) * 1000.0 / 120.0


def gzip_size(path):
    return len(zlib.compress(open(path, "rb").read(), 9))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--site", required=True, help="the built folder (index.html and kickduel.*)")
    ap.add_argument("--desktop", default="", help="the desktop kickduel, to compare frame times")
    ap.add_argument("--out", default="", help="where to leave screenshots and logs")
    ap.add_argument("--catalogue", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                         "content", "catalogue"),
                    help="the catalogue's folder, served over https")
    ap.add_argument("--only", default="", help="only these of the web app's groups, without the play-through: "
                    "a comma list of " + ",".join(APP_GROUPS))
    a = ap.parse_args()
    only = [g for g in a.only.split(",") if g]
    out = a.out or tempfile.mkdtemp(prefix="kickduel-web-")
    os.makedirs(out, exist_ok=True)
    failures = []
    passed = []

    def check(name, ok, detail=""):
        (passed if ok else failures).append(name)
        print("%s %s%s" % ("ok  " if ok else "FAIL", name, (": " + detail) if detail else ""), flush=True)

    # The program's files carry their content's hash in their names (kickduel.<hash>.wasm).
    named = {os.path.splitext(f)[1]: f for f in os.listdir(a.site) if f.startswith("kickduel.") and
             f.endswith((".wasm", ".data", ".js"))}
    sizes = {"kickduel" + e: os.path.getsize(os.path.join(a.site, named[e])) for e in (".wasm", ".data", ".js")}
    packed = {"kickduel" + e: gzip_size(os.path.join(a.site, named[e])) for e in (".wasm", ".data", ".js")}
    print("download: wasm %.2f MB (%.2f MB compressed), data %.2f MB (%.2f MB compressed), js %.0f kB "
          "(%.0f kB compressed), total compressed %.2f MB" % (
              sizes["kickduel.wasm"] / 1e6, packed["kickduel.wasm"] / 1e6, sizes["kickduel.data"] / 1e6,
              packed["kickduel.data"] / 1e6, sizes["kickduel.js"] / 1e3, packed["kickduel.js"] / 1e3,
              sum(packed.values()) / 1e6), flush=True)

    # The web app's checks import this file's helpers by its name.
    sys.modules.setdefault("web_test", sys.modules[__name__])
    import app_checks

    server = serve(a.site)
    url = "http://127.0.0.1:%d/index.html?seed=2" % server.server_address[1]
    catalogue, spki = https_server(a.catalogue, out, server.server_address[1])
    profile = tempfile.mkdtemp(prefix="profile-", dir=out)
    browser = Browser(profile, 1280, 720, trusted_key=spki)
    try:
        if only:
            app_checks.run(browser, a.site, out, check, only)
            raise Done()
        page = Page(browser, 1280, 720)
        page.go(url)
        page.wait("window.kickduel && kickduel.ready() && kickduel.stats().firstFrameMs !== null",
                  "the first frame")
        cover = page.eval("getComputedStyle(document.getElementById('cover')).display !== 'none'")
        check("the page opens under a tap-to-play cover", bool(cover))
        page.screenshot(os.path.join(out, "web-cover.png"))
        page.tap(640, 360)
        hidden = page.wait("getComputedStyle(document.getElementById('cover')).display === 'none'",
                           "the cover to go", 5)
        check("a tap on the cover opens the game", bool(hidden))
        defaults = progress(page)

        # The start scene's ad, then the menu: tap what a player taps (the ad's close control
        # comes after 5 s of game time).
        start = page.frame() or 0
        while True:
            Deadline.check("the arena")
            s = screen(page)
            if s and s["scene"] not in ("AdManager", "Menu"):
                break
            if s and s["frame"] - start > 60 * FPS:
                break
            target = s and (button(s, "Closemenuadbutton") or button(s, "Playbutton"))
            if target:
                if target["name"] == "Playbutton":
                    page.screenshot(os.path.join(out, "web-menu.png"))
                page.tap(target["x"], target["y"])
                page.frames(FPS // 2, "the screen after a tap")
            time.sleep(0.02)
        s = screen(page)
        check("tapping Play enters the arena", bool(s) and s["scene"] not in ("AdManager", "Menu"),
              "scene " + (s["scene"] if s else "?"))

        watch_video(page, out, check)
        result, kicks, shot = play_match(page, out, check)
        check("a match tapped through ends on its result screen", result in ("complete", "fail"),
              "%s after %d kicks" % (result, kicks))
        if shot:
            try:
                colours = check_arena_picture(shot)
                check("the arena screenshot shows sky above and a lit arena below", True, "%d colours" % colours)
            except Failure as e:
                check("the arena screenshot shows sky above and a lit arena below", False, str(e))
        else:
            check("the arena screenshot shows sky above and a lit arena below", False, "no kick turn seen")
        page.screenshot(os.path.join(out, "web-result.png"))
        stats = json.loads(page.eval("JSON.stringify(kickduel.stats())"))
        arena = [v for k, v in stats["scenes"].items() if k not in ("AdManager", "Menu")]

        # Leave the result screen as a player would, so the next level is written.
        nxt = None
        start = page.frame() or 0
        while nxt is None:
            Deadline.check("a button on the result screen")
            s = screen(page)
            nxt = s and (button(s, "Claimbutton") or button(s, "Nextbutton") or button(s, "Retrybutton")
                         or button(s, "retrybutton"))
            if nxt:
                page.tap(nxt["x"], nxt["y"])
            elif s and s["frame"] - start > 30 * FPS:
                break
            time.sleep(0.02)
        page.frames(FPS, "the next screen")
        played = progress(page)
        check("the match changed the stored progress", played != defaults)

        # The old document answers until the new one replaces it: wait for the one without the mark.
        page.eval("window.kdBeforeReload = true")
        played = progress(page)
        page.reload()
        page.wait("!window.kdBeforeReload && window.kickduel && kickduel.ready()", "the reloaded page")
        kept = progress(page)
        check("progress survives a reload", kept == played, "" if kept == played else diff(played, kept))
        played = kept

        # A closed tab: a new one opens the game again from storage.
        page.close()
        page = Page(browser, 390, 844)
        page.resize(390, 844, 2, True)  # a phone, held upright
        page.go(url)
        page.wait("window.kickduel && kickduel.ready() && kickduel.stats().firstFrameMs !== null",
                  "the page in a new tab")
        kept = progress(page)
        check("progress survives a closed tab", kept == played, "" if kept == played else diff(played, kept))
        page.tap(195, 422)
        page.frames(3 * FPS, "the portrait screen")
        page.screenshot(os.path.join(out, "web-portrait.png"))
        fills = page.eval("(function(){var c=document.getElementById('canvas').getBoundingClientRect();"
                          "return c.width===innerWidth&&c.height===innerHeight&&"
                          "document.scrollingElement.scrollHeight<=innerHeight;})()")
        check("the canvas fills a portrait phone screen and the page does not scroll", bool(fills))
        page.close()
        phone_checks(browser, url, out, check)
        catalogue_checks(browser, url, catalogue.server_address[1], check)
        app_checks.run(browser, a.site, out, check, APP_GROUPS)
        app_checks.console_checks(browser, check)
        silent = [c for c in browser.console if "No audio" in c]
        check("the sound device opened (Web Audio through SDL2)", not silent, "; ".join(silent[:2]))
        errors = [c for c in browser.console if c.startswith("EXCEPTION") or "GL_INVALID" in c]
        check("no script exception or WebGL error on the way", not errors, "; ".join(errors[:3]))

        first = stats.get("firstFrameMs")
        menu = stats.get("menuMs")
        print("start: first frame %.0f ms, menu %.0f ms after the page began to load" % (first or -1, menu or -1))
        if arena:
            a0 = max(arena, key=lambda v: v["frames"])
            print("arena (browser): a game step median %.2f ms; a frame's work (steps and drawing) median %.2f ms, "
                  "p95 %.2f ms; animation frames median %.2f ms (%d frames)" % (
                      a0["stepMs"]["median"], a0["workMs"]["median"], a0["workMs"]["p95"],
                      a0["intervalMs"]["median"], a0["frames"]), flush=True)
        desk = desktop_frame_ms(a.desktop, out)  # only when asked: a measurement, not a check
        if desk is not None:
            print("arena (desktop, same machine, Xvfb + Mesa): %.2f ms per frame" % desk, flush=True)
    except Done:
        pass
    except Failure as e:
        check("the play-through", False, str(e))
    finally:
        with open(os.path.join(out, "console.log"), "w") as f:
            f.write("\n".join(browser.console))
        browser.close()
        server.shutdown()
        catalogue.shutdown()
    print("screenshots and logs in " + out)
    print("%d passed, %d failed" % (len(passed), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
