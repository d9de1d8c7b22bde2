"""The page as a web app, for tests/web/web_test.py: what it downloads, that it installs and plays
offline (and that a new version replaces the old one whole), what it says when storage is full or
blocked, when the graphics are lost, without WebGL 2 and without scripts, that its sound stops
while it is hidden, and the figures the README reports (time to playable on a slow link, the
fight's frame time at a 3x screen with and without the scene's pixel cap).

Each group runs on a server of its own, so each is a fresh origin: its own storage, its own kept
files, no worker from another group.
"""
import json
import os
import re
import shutil
import tempfile
import time

import web_test as wt

TARGET_BYTES = 2.0e6  # everything a first visit downloads, compressed
READY = "window.kickduel && kickduel.ready()"
FIRST_FRAME = READY + " && kickduel.stats().firstFrameMs !== null"


def after_reload(page, expression, what):
    """Waits for the reloaded document (calls made while the old one goes come back empty)."""
    return page.wait(expression, what)


def site_files(site):
    return sorted(f for f in os.listdir(site) if not f.endswith((".br", ".gz")))


def download_checks(site, check):
    """The download against its target, and nothing in the data but what the game reads."""
    files = site_files(site)
    raw = sum(os.path.getsize(os.path.join(site, f)) for f in files)
    packed = {}
    for ext in (".gz", ".br"):
        packed[ext] = sum(os.path.getsize(os.path.join(site, f + ext)) if os.path.exists(os.path.join(site, f + ext))
                          else os.path.getsize(os.path.join(site, f)) for f in files)
    missing = [f for f in files if not f.endswith((".png", ".ico"))
               and not (os.path.exists(os.path.join(site, f + ".br")) and os.path.exists(os.path.join(site, f + ".gz")))]
    check("every file but the pictures has its .br and .gz copy", not missing, ", ".join(missing))
    print("download, all files of a first visit: %.2f MB raw, %.2f MB gzip, %.2f MB brotli" % (
        raw / 1e6, packed[".gz"] / 1e6, packed[".br"] / 1e6), flush=True)
    check("the download is at most %.1f MB compressed" % (TARGET_BYTES / 1e6), packed[".br"] <= TARGET_BYTES,
          "%.2f MB brotli" % (packed[".br"] / 1e6))
    hashed = [f for f in files if f.startswith("kickduel.")]
    named = all(re.match(r"kickduel\.[0-9a-f]{12}\.(js|wasm|data)$", f) for f in hashed) and len(hashed) == 3
    check("the program's files are named by their content", named, ", ".join(hashed))
    js = [f for f in hashed if f.endswith(".js")]
    listed = re.findall(r'"filename":"([^"]+)"', open(os.path.join(site, js[0])).read()) if js else []
    code = [f for f in listed if f.endswith((".cpp", ".h", ".py"))]
    check("the data holds no source files", bool(listed) and not code, ", ".join(code[:5]))
    wav = [f for f in listed if f.endswith(".wav")]
    check("the data's sounds are Ogg Vorbis", bool(listed) and not wav and any(f.endswith(".ogg") for f in listed),
          ", ".join(wav[:5]))


def open_page(browser, url, width=390, height=844, scale=2, before=None):
    page = wt.Page(browser, width, height)
    page.resize(width, height, scale, True)
    if before:
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before})
    page.go(url)
    return page


def offline(page, on):
    page.send("Network.enable")
    page.send("Network.emulateNetworkConditions", {"offline": on, "latency": 0, "downloadThroughput": -1,
                                                   "uploadThroughput": -1})


def kept_caches(page):
    return page.eval("window.kdCaches = null; caches.keys().then(function(k){window.kdCaches = k;}); 1") and \
        page.wait("window.kdCaches", "the kept caches")


def app_checks(browser, site, out, check):
    """Installable, plays offline, and a new version replaces the kept one whole."""
    folder = tempfile.mkdtemp(prefix="site-", dir=out)
    shutil.rmtree(folder)
    shutil.copytree(site, folder)
    server = wt.serve(folder)
    port = server.server_address[1]
    url = "http://127.0.0.1:%d/index.html?seed=2" % port
    page = open_page(browser, url)
    try:
        page.wait(FIRST_FRAME, "the page")
        errors = page.send("Page.getInstallabilityErrors").get("installabilityErrors", [])
        check("the page is installable (no installability errors)", not errors,
              "; ".join(e.get("errorId", "?") for e in errors))
        manifest = page.send("Page.getAppManifest")
        check("the manifest reads without errors", manifest.get("url") and not manifest.get("errors"),
              json.dumps(manifest.get("errors"))[:200])
        icons = page.eval("Promise.all(['favicon.ico','apple-touch-icon.png','icon-192.png','icon-512.png']"
                          ".map(function(f){return fetch(f).then(function(r){return r.ok})}))"
                          ".then(function(a){window.kdIcons=a.every(Boolean)}); 1")
        check("the favicon and the icons are there", bool(icons) and bool(page.wait("window.kdIcons !== undefined", "the icons")
                                                                         and page.eval("window.kdIcons")))
        page.wait("navigator.serviceWorker.controller && navigator.serviceWorker.controller.state === 'activated'", "the offline keeper to take the page")
        first = kept_caches(page)

        # No network at all: the server is gone and the tab is offline.
        server.shutdown()
        server.server_close()
        offline(page, True)
        page.eval("window.kdBeforeReload = true")
        page.reload()
        after_reload(page, "!window.kdBeforeReload && " + FIRST_FRAME, "the page offline")
        page.tap(195, 422)
        plays = page.wait("(function(){var s=kickduel.screen();return s.scene && s.buttons.length > 0})()",
                          "the game offline")
        check("a reload without network plays", bool(plays))

        # A new version at the same address: the page shows it at once, its worker keeps it whole and
        # drops the old one; offline, the new one plays.
        with open(os.path.join(folder, "index.html")) as f:
            html = f.read()
        with open(os.path.join(folder, "index.html"), "w") as f:
            f.write(html.replace("<title>", '<meta name="kd-version" content="2">\n<title>', 1))
        for z in ("index.html.br", "index.html.gz"):
            os.remove(os.path.join(folder, z))
        with open(os.path.join(folder, "sw.js")) as f:
            worker = f.read()
        with open(os.path.join(folder, "sw.js"), "w") as f:
            f.write(re.sub(r'const VERSION = "([0-9a-f]+)"', r'const VERSION = "\1b"', worker, count=1))
        for z in ("sw.js.br", "sw.js.gz"):
            os.remove(os.path.join(folder, z))
        server = wt.serve(folder, port)
        offline(page, False)
        page.eval("window.kdBeforeReload = true")
        page.reload()
        after_reload(page, "!window.kdBeforeReload && " + READY, "the new version")
        fresh = page.eval("!!document.querySelector('meta[name=kd-version]')")
        check("a new version shows at the next load", bool(fresh))
        page.wait("(function(){caches.keys().then(function(k){window.kdNew = k;}); var k = window.kdNew;"
                  "return k && k.length === 1 && k[0] !== %s})()" % json.dumps(first[0]), "the new version to be kept")
        kept = kept_caches(page)
        check("the new version replaces the kept one whole", len(kept) == 1 and kept != first,
              "%s -> %s" % (first, kept))
        server.shutdown()
        server.server_close()
        offline(page, True)
        page.eval("window.kdBeforeReload = true")
        page.reload()
        after_reload(page, "!window.kdBeforeReload && " + READY, "the new version offline")
        check("offline, the new version plays", bool(page.eval("!!document.querySelector('meta[name=kd-version]')")))
    finally:
        offline(page, False)
        page.close()
        try:
            server.shutdown()
            server.server_close()
        except Exception:
            pass


# Fills the origin's storage to the last character, as a full disk or quota would.
FILL = """(function(){
  var size = 1 << 20, i = 0;
  while (size >= 1) {
    try { localStorage.setItem('kdFiller' + i, 'x'.repeat(size)); i++; }
    catch (e) { size = Math.floor(size / 2); }
  }
  return i;
})()"""

BLOCK = """Object.defineProperty(window, 'localStorage', {configurable: true,
  get: function () { throw new DOMException('The operation is insecure.', 'SecurityError'); }});"""


def notice(page):
    return page.eval("(function(){var n=document.getElementById('notice');"
                     "return n && getComputedStyle(n).display !== 'none' ? n.textContent : ''})()") or ""


def storage_checks(browser, site, check):
    """Full storage and blocked storage are said on screen; progress stays in memory meanwhile, and
    full storage that frees up saves it again."""
    for case in ("full", "blocked"):
        server = wt.serve(site)
        base = "http://127.0.0.1:%d/" % server.server_address[1]
        page = open_page(browser, base + "manifest.webmanifest", before=BLOCK if case == "blocked" else None)
        try:
            if case == "full":
                page.wait("document.readyState === 'complete'", "a page of the site")
                page.eval(FILL)
            page.go(base + "index.html?seed=2")
            page.wait(FIRST_FRAME, "the page with storage " + case)
            page.tap(195, 422)
            # A player's first write: the drawing quality changed on the settings page (past the
            # start scene's ad); the store cannot keep it.
            said, changed = "", False
            while not (said and changed):
                wt.Deadline.check("a notice of storage " + case)
                said = notice(page)
                sc = wt.screen(page)
                target = sc and (wt.button(sc, "Qualitybutton") or wt.button(sc, "Closemenuadbutton")
                                 or wt.button(sc, "Settingsbutton"))
                if target and not changed:
                    page.tap(target["x"], target["y"])
                    changed = target["name"] == "Qualitybutton"
                    page.frames(wt.FPS // 2, "the screen after a tap")  # past a double tap's reach
                time.sleep(0.02)
            check("storage %s is said on screen" % case, case in said, said)
            if case == "full":
                page.eval("Object.keys(localStorage).forEach(function(k){"
                          "if (k.indexOf('kdFiller') === 0) localStorage.removeItem(k)})")
                # The store tries again at the end of every frame: what was kept in memory meanwhile
                # is what lands.
                saved = page.wait("(function(){var e = localStorage.getItem('kickduel.progress');"
                                  "return e && JSON.parse(e).Drawquality && getComputedStyle("
                                  "document.getElementById('notice')).display === 'none'})()",
                                  "the progress saved again")
                check("what was changed while storage was full is saved once it frees up, and the notice goes",
                      bool(saved))
        finally:
            page.close()
            server.shutdown()
            server.server_close()


def life_checks(browser, site, check):
    """A lost WebGL context, the page hidden and shown, no WebGL 2, scripts off."""
    server = wt.serve(site)
    base = "http://127.0.0.1:%d/index.html?seed=2" % server.server_address[1]
    try:
        page = open_page(browser, base)
        page.wait(FIRST_FRAME, "the page")
        page.tap(195, 422)
        page.wait("Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === 'running'",
                  "the sound to start")
        page.eval("Object.defineProperty(document, 'visibilityState', {configurable: true, get: function(){"
                  "return 'hidden'}}); document.dispatchEvent(new Event('visibilitychange'))")
        paused = page.wait("Module.SDL2.audioContext.state === 'suspended'", "the sound to pause")
        page.eval("Object.defineProperty(document, 'visibilityState', {configurable: true, get: function(){"
                  "return 'visible'}}); document.dispatchEvent(new Event('visibilitychange'))")
        resumed = page.wait("Module.SDL2.audioContext.state === 'running'", "the sound to go on")
        check("the sound pauses while the page is hidden and goes on after", bool(paused and resumed))

        before = page.eval("kickduel.progress()")
        seen = len(browser.console)
        page.eval("document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context')"
                  ".loseContext()")
        page.wait("getComputedStyle(document.getElementById('cover')).display !== 'none'",
                  "the cover after the context loss")
        time.sleep(1.0)
        page.eval("1")
        said = page.eval("document.getElementById('status').textContent + ' / ' + "
                         "document.getElementById('tap').textContent")
        errors = [c for c in browser.console[seen:] if "GL_INVALID" in c or "WebGL" in c and "error" in c.lower()]
        check("a lost context is said, with a reload button, and the loop stops drawing",
              "graphics" in said and said.endswith("Reload") and not errors, said + " " + "; ".join(errors[:2]))
        page.eval("window.kdBeforeReload = true")
        box = page.eval("JSON.stringify(document.getElementById('tap').getBoundingClientRect())")
        r = json.loads(box)
        page.tap(r["x"] + r["width"] / 2, r["y"] + r["height"] / 2)
        after_reload(page, "!window.kdBeforeReload && " + READY, "the page after the reload button")
        check("its button reloads the game with the progress kept", page.eval("kickduel.progress()") == before)
        page.close()

        no_webgl2 = ("var kdGet = HTMLCanvasElement.prototype.getContext; HTMLCanvasElement.prototype.getContext = "
                     "function (kind) { return kind === 'webgl2' ? null : kdGet.apply(this, arguments); };")
        page = open_page(browser, base, before=no_webgl2)
        said = page.wait("(function(){var c=document.getElementById('cover');return c.classList.contains('stopped')"
                         " && document.getElementById('status').textContent})()", "the page without WebGL 2")
        button = page.eval("getComputedStyle(document.getElementById('tap')).display")
        check("without WebGL 2 the page says so plainly, with no button", "WebGL 2" in said and button == "none", said)
        page.close()

        page = wt.Page(browser, 390, 844)
        page.send("Emulation.setScriptExecutionDisabled", {"value": True})
        page.go(base)
        # No script runs to ask the page how far it is: read its document until it holds the text.
        while True:
            doc = page.send("DOM.getDocument", {"depth": -1})
            try:
                html = page.send("DOM.getOuterHTML", {"nodeId": doc["root"]["nodeId"]})["outerHTML"]
            except wt.Failure as e:
                # The document was replaced between the two questions (the page still loading): ask again.
                if "Could not find node" not in str(e):
                    raise
                html = ""
            if "turn on JavaScript" in html or "</noscript>" in html:
                break
            wt.Deadline.check("the page without scripts")
            time.sleep(0.1)
        shot = page.screenshot(os.path.join(tempfile.gettempdir(), "kd-noscript.png"))
        check("with scripts off the page says to turn them on", "turn on JavaScript" in html and bool(shot))
        page.close()
    finally:
        server.shutdown()
        server.server_close()


def run(browser, site, out, check, groups):
    if "download" in groups:
        download_checks(site, check)
    for name, group in (("app", app_checks), ("storage", storage_checks), ("life", life_checks)):
        if name not in groups:
            continue
        try:
            if name == "app":
                group(browser, site, out, check)
            else:
                group(browser, site, check)
        except wt.Failure as e:
            check("the %s checks" % name, False, str(e))
    if "figures" in groups:
        try:
            figures(browser, site, check)
        except wt.Failure as e:
            print("figures not measured: %s" % e, flush=True)


def console_checks(browser, check):
    """The page's console gets the log's levels: info lines are not warnings."""
    infos = [lvl for lvl, text in browser.console_levels if text.startswith("[info]")]
    errors = [lvl for lvl, text in browser.console_levels if text.startswith("[error]")]
    wrong = [lvl for lvl in infos if lvl != "info"] + [lvl for lvl in errors if lvl != "error"]
    check("the console's levels are the log's", bool(infos) and not wrong,
          "%d info lines, wrong: %s" % (len(infos), wrong[:3]))


def figures(browser, site, check):
    """The loading bar on a 1.6 Mbit/s, 150 ms link (a tap during it leaves the cover), and the
    README's figures, printed and never a pass or a fail: the time to playable on that link, and the
    fight's frames on a 3x phone with and without the scene's pixel cap."""
    server = wt.serve(site)
    base = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        page = wt.Page(browser, 390, 844)
        page.resize(390, 844, 3, True)
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", {"cacheDisabled": True})
        page.send("Network.emulateNetworkConditions", {"offline": False, "latency": 150,
                                                       "downloadThroughput": 1.6e6 / 8, "uploadThroughput": 1.6e6 / 8})
        t0 = time.time()
        page.go(base + "?seed=2")
        # The bar on the way, and a tap in the middle of the download (it must leave the cover).
        seen, tapped = [], False
        while not page.eval(READY):
            wt.Deadline.check("the page on the slow link")
            pct = page.eval("(function(){var m=/(\\d+)%/.exec(document.getElementById('status').textContent);"
                            "return m ? Number(m[1]) : -1})()")
            if pct is not None and pct >= 0 and (not seen or seen[-1] != pct):
                seen.append(pct)
            if not tapped and pct is not None and 20 <= pct <= 80:
                page.tap(195, 422)
                tapped = True
            time.sleep(0.05)
        print("slow link (1.6 Mbit/s, 150 ms): playable %.1f s after the page was asked for" % (time.time() - t0),
              flush=True)
        covered = page.eval("getComputedStyle(document.getElementById('cover')).display !== 'none'")
        check("a tap during the download leaves the cover up", tapped and bool(covered),
              "tapped" if tapped else "no tap: the bar went " + str(seen[:8]))
        full = page.eval("document.getElementById('bar').getAttribute('aria-valuenow')")
        check("the bar counts every file, from its start to 100%", len(seen) > 3 and seen == sorted(seen)
              and full == "100", "%s ... %s, at the end %s" % (seen[:6], seen[-3:], full))
        page.close()

        page = wt.Page(browser, 390, 844)
        page.resize(390, 844, 3, True)
        page.go(base + "?seed=2&scene=Levelentry&autoplay&quality=high")
        page.wait(FIRST_FRAME, "the arena")
        page.tap(195, 422)
        page.wait("kickduel.screen().kickTurn !== undefined", "the fight")
        results = {}
        for label, cap in (("the cap (2x)", 2), ("3x", 3)):
            page.eval("kickduel.scenePixelRatio(%d)" % cap)
            page.eval("window.kdFrames = []; (function f(t){ kdFrames.push(t); if (kdFrames.length < 21) "
                      "requestAnimationFrame(f); })(performance.now())")
            page.wait("kdFrames.length >= 21", "frames at " + label)
            ts = page.eval("kdFrames")
            gaps = sorted(b - a for a, b in zip(ts[1:], ts[2:]))
            results[label] = gaps[len(gaps) // 2]
        print("fight frame (390x844 at 3x, high quality, median of 19): %s" % ", ".join(
            "%.0f ms at %s" % (v, k) for k, v in results.items()), flush=True)
        page.close()
    finally:
        server.shutdown()
        server.server_close()
