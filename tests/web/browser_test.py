#!/usr/bin/env python3
"""The browser build in a real browser: serves build/web on 127.0.0.1, opens it in Debian's
chromium headless (WebGL 2 on SwiftShader), waits for the start screen in the game's log, checks
the game's own picture of it is not blank, then plays start_and_play.txt (PLAY, a shot on the
tutorial's court, skip to the menu) and checks the scenes that follow in the log. No server is
named there, so the page plays offline and says so in one line.

Then the page online: a game server of its own (hoopflick-server on SQLite in a temporary
folder, a free port), the page opened with ?server= on a NOT_MISS game (online_game.txt). The game
must come back "verified" on its result screen (its picture kept as verified.png), be on the
server's board with the player's id and its score, and the secret key never be in the page's log.
(The server replays it with the desktop build: the two compute with the same math and record the
size the game plays at, so the replay ends on the page's state.) The page is opened once more in
the same browser profile: the identity must come back from the IndexedDB saves.

The page posts its log lines and the pictures the game writes to this server (?report=1), so
nothing depends on the browser's own logging. Exit 0 when every check held.

Usage: tests/web/browser_test.py [--web DIR] [--out DIR] [--timeout S] [--server-bin PATH]
"""
import argparse
import http.server
import json
import os
import re
import socket
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = "start_and_play.txt"
ONLINE = "online_game.txt"
AGAIN = "online_again.txt"


class Report:
    def __init__(self, out):
        self.out = out
        self.lines = []
        self.files = {}
        self.cond = threading.Condition()

    def add_line(self, text):
        with self.cond:
            self.lines.append(text)
            self.cond.notify_all()
        print("page| " + text, flush=True)

    def add_file(self, name, data):
        path = os.path.join(self.out, name)
        with open(path, "wb") as f:
            f.write(data)
        with self.cond:
            self.files[name] = path
            self.cond.notify_all()

    def wait_for(self, pred, timeout):
        end = time.monotonic() + timeout
        with self.cond:
            while not pred():
                left = end - time.monotonic()
                if left <= 0:
                    return False
                self.cond.wait(left)
        return True

    def has(self, text):
        return any(text in l for l in self.lines)


def make_handler(web_dir, state):
    """state["report"]: the page run's Report; state["scripts"]: name -> text served beside the page."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=web_dir, **k)

        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                              **{".wasm": "application/wasm", ".js": "text/javascript"})

        def log_message(self, *a):
            pass

        def do_GET(self):
            name = urllib.parse.urlparse(self.path).path.lstrip("/")
            if name in state["scripts"]:
                body = state["scripts"][name].encode()
                self.send_response(200)
                self.send_header("Content-Type", "text/plain")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

        def do_POST(self):
            url = urllib.parse.urlparse(self.path)
            body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
            report = state["report"]
            if url.path == "/log":
                report.add_line(body.decode("utf-8", "replace"))
            elif url.path == "/file":
                name = os.path.basename(urllib.parse.parse_qs(url.query).get("name", ["x"])[0])
                if name.endswith(".png") and len(body) < 32 << 20:
                    report.add_file(name, body)
            self.send_response(204)
            self.end_headers()

    return Handler


def png_pixels(path):
    """(width, height, bytes per pixel, rows) of an 8-bit non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, w = 8, b"", 0
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            if depth != 8 or interlace:
                raise ValueError("unexpected PNG layout")
            bpp = {2: 3, 6: 4, 0: 1, 4: 2}[ctype]
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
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
        rows.append(bytes(line))
        prev = line
    return w, h, bpp, rows


def not_blank(path):
    """Why the picture looks blank, or None: it needs many colours and no colour on most of it."""
    w, h, bpp, rows = png_pixels(path)
    counts = {}
    for y in range(0, h, 4):
        row = rows[y]
        for x in range(0, w, 4):
            px = row[x * bpp:x * bpp + 3]
            counts[px] = counts.get(px, 0) + 1
    total = sum(counts.values())
    top = max(counts.values())
    if len(counts) < 16:
        return f"only {len(counts)} colours"
    if top > 0.9 * total:
        return f"one colour covers {100 * top // total} % of it"
    return None


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def get_json(url, timeout=5):
    with urllib.request.urlopen(url, timeout=timeout) as r:
        return json.loads(r.read())


def get_json_text(url, timeout=5):
    with urllib.request.urlopen(url, timeout=timeout) as r:
        return r.read().decode()


class Browser:
    """Headless chromium on one page, in a profile folder that may outlive it."""

    def __init__(self, chromium, profile, url, log_path):
        cmd = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--window-size=540,960",
               "--autoplay-policy=no-user-gesture-required", "--enable-logging=stderr", "--v=0",
               f"--user-data-dir={profile}"]
        if os.geteuid() == 0:
            cmd.append("--no-sandbox")  # chromium refuses to run its sandbox as root
        cmd.append(url)
        print("browser test: " + url, flush=True)
        with open(log_path, "ab") as log:
            self.proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)

    def stop(self):
        try:
            os.killpg(self.proc.pid, 15)
        except ProcessLookupError:
            pass
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.proc.pid, 9)
            self.proc.wait()


def page_url(port, **query):
    return f"http://127.0.0.1:{port}/index.html?" + urllib.parse.urlencode(dict(report="1", **query))


def offline_run(a, chromium, state, port, failures):
    """The page with no server: the start screen, the tutorial's shot, the menu."""
    report = state["report"] = Report(a.out)
    query = {"script": SCRIPT}
    if a.args:
        query["args"] = a.args
    profile = tempfile.mkdtemp(prefix="hoopflick-chromium-")
    started = time.monotonic()
    browser = Browser(chromium, profile, page_url(port, **query), os.path.join(a.out, "chromium.log"))
    try:
        if not report.wait_for(lambda: report.has("scene StartScene shown"), a.timeout):
            failures.append("the start screen never showed (the log ends: %s)" % report.lines[-3:])
            return report
        print(f"browser test: the start screen after {time.monotonic() - started:.1f} s", flush=True)
        report.wait_for(lambda: "start.png" in report.files or browser.proc.poll() is not None, 30)
        if "start.png" not in report.files:
            failures.append("the page sent no picture of the start screen")
        elif (why := not_blank(report.files["start.png"])):
            failures.append(f"the start screen's picture looks blank: {why}")
        ended = report.wait_for(lambda: report.has("the run ended with status"), a.timeout)
        for needed in ("scene LoadingScene shown", "scene S2 shown", "scene MenuScene shown"):
            if not report.has(needed):
                failures.append(f"no '{needed}' in the log after PLAY and HOME")
        if not ended:
            failures.append("the script did not finish")
        elif not report.has("the run ended with status 0"):
            failures.append("the script ended with a failure: " + " | ".join(report.lines[-4:]))
        if "court.png" not in report.files:
            failures.append("the page sent no picture of the court")
        elif (why := not_blank(report.files["court.png"])):
            failures.append(f"the court's picture looks blank: {why}")
        net = [l for l in report.lines if l.startswith("net:")]
        if len(net) != 1 or "plays offline" not in net[0]:
            failures.append(f"with no server the page should say once that it plays offline, not {net}")
    finally:
        browser.stop()
        shutil.rmtree(profile, ignore_errors=True)
        with open(os.path.join(a.out, "page.log"), "w") as f:
            f.write("\n".join(report.lines) + "\n")
    return report


def online_run(a, chromium, state, port, failures):
    """A game sent from the page to a server of its own, found on its board; then the page again."""
    server_bin = a.server_bin
    if not os.path.isfile(server_bin):
        failures.append(f"no game server at {server_bin}: build it (./test)")
        return
    work = tempfile.mkdtemp(prefix="hoopflick-web-server-")
    profile = tempfile.mkdtemp(prefix="hoopflick-chromium-")
    api_port = free_port()
    api = f"http://127.0.0.1:{api_port}"
    server_log = open(os.path.join(a.out, "server.log"), "wb")
    server = subprocess.Popen([server_bin, "--listen", f"127.0.0.1:{api_port}", "--db", os.path.join(work, "server.db"),
                               "--workers", "1", "--quiet"], stdout=server_log, stderr=subprocess.STDOUT)
    browser = None
    try:
        end = time.monotonic() + 20
        while True:
            try:
                get_json(api + "/health", 2)
                break
            except OSError:
                if server.poll() is not None or time.monotonic() > end:
                    failures.append("the game server did not start (see server.log)")
                    return
                time.sleep(0.05)
        for n in ("verified.png",):
            if os.path.exists(os.path.join(a.out, n)):
                os.remove(os.path.join(a.out, n))
        report = state["report"] = Report(a.out)
        started = time.monotonic()
        browser = Browser(chromium, profile, page_url(port, script=ONLINE, server=api, args="--scene S1 --mode NOT_MISS"),
                          os.path.join(a.out, "chromium.log"))
        ended = report.wait_for(lambda: report.has("the run ended with status"), a.timeout + 120)
        print(f"browser test: the online game ended after {time.monotonic() - started:.1f} s", flush=True)
        if not ended:
            failures.append("the online game did not finish (the log ends: %s)" % report.lines[-3:])
            return
        if not report.has("the run ended with status 0"):
            failures.append("the online game ended with a failure: " + " | ".join(report.lines[-4:]))
        player = next((m.group(1) for l in report.lines if (m := re.search(r"net: registered as .*, player (\d+),", l))), None)
        score = next((int(m.group(1)) for l in report.lines if (m := re.search(r"game over NOT_MISS score (\d+)", l))), None)
        if not player or score is None:
            failures.append(f"the page did not register (player {player}) or finish its game (score {score})")
            return
        verdict = next((m.group(1) for l in report.lines if (m := re.match(r"net: game \d+ (verified|refused: \S+)", l))), None)
        sent = get_json_text(api + "/metrics")
        if 'hoopflick_requests_total{route="/v1/games",code="202"} 1' not in sent:
            failures.append("the server did not take the page's game for verification")
        if verdict is None:
            failures.append("no verdict of the server reached the page: " + " | ".join(l for l in report.lines if l.startswith("net:")))
        elif verdict != "verified":
            failures.append(f"the server's verdict on the page's game: {verdict}")
        if "verified.png" not in report.files:
            failures.append("the page sent no picture of the verified result")
        elif (why := not_blank(report.files["verified.png"])):
            failures.append(f"the verified result's picture looks blank: {why}")
        # A secret key is 128 hex digits; the log shows at most the public key's first 16.
        if any(re.search(r"[0-9a-f]{64}", l) for l in report.lines):
            failures.append("a key's hex is in the page's log")
        board = get_json(api + "/v1/boards/NOT_MISS?period=all")
        if not any(str(e.get("id")) == player and e.get("score") == score for e in board.get("entries", [])):
            failures.append(f"player {player}'s {score} is not on the server's NOT_MISS board: {board}")
        # The registration is in the saves once the page has copied them to IndexedDB after it.
        reg = next(i for i, l in enumerate(report.lines) if "net: registered" in l)
        if not report.wait_for(lambda: any("the saves are in IndexedDB" in l for l in report.lines[reg:]), 30):
            failures.append("the page never copied its saves to IndexedDB after registering")
        browser.stop()
        browser = None
        with open(os.path.join(a.out, "online.log"), "w") as f:
            f.write("\n".join(report.lines) + "\n")

        # The page again in the same profile: the same player from the saves, no new identity.
        state["scripts"][AGAIN] = (f"wait-until Canvas/SinglePlay/Main/PauseBtn 30\n"
                                   f"expect-setting Net_Player {player}\nquit\n")
        report = state["report"] = Report(a.out)
        browser = Browser(chromium, profile, page_url(port, script=AGAIN, server=api, args="--scene S1 --mode NOT_MISS"),
                          os.path.join(a.out, "chromium.log"))
        if not report.wait_for(lambda: report.has("the run ended with status"), a.timeout):
            failures.append("the page opened again did not finish (the log ends: %s)" % report.lines[-3:])
        elif not report.has("the run ended with status 0") or report.has("net: a new identity") or report.has("net: registered"):
            failures.append("the page opened again did not find its identity in the saves: " +
                            " | ".join(l for l in report.lines if l.startswith("net:") or "expect-setting" in l))
        with open(os.path.join(a.out, "online_again.log"), "w") as f:
            f.write("\n".join(report.lines) + "\n")
    finally:
        if browser:
            browser.stop()
        server.terminate()
        try:
            server.wait(10)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        server_log.close()
        shutil.rmtree(work, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--args", default="", help="extra game flags for the offline page (?args=)")
    ap.add_argument("--server-bin", default=os.path.join(ROOT, "build", "release", "hoopflick-server"),
                    help="the game server to start (it plays the games again with the hoopflick beside it)")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.web, "hoopflick.wasm")):
        print(f"browser test: no page in {a.web}: run ./web --build-only first", file=sys.stderr)
        return 1
    chromium = shutil.which("chromium")
    if not chromium:
        print("browser test: chromium is missing: scripts/deps.sh --web installs it", file=sys.stderr)
        return 1
    os.makedirs(a.out, exist_ok=True)
    for n in ("start.png", "court.png", "chromium.log"):
        if os.path.exists(os.path.join(a.out, n)):
            os.remove(os.path.join(a.out, n))
    with open(os.path.join(HERE, SCRIPT)) as f1, open(os.path.join(HERE, ONLINE)) as f2:
        state = {"report": Report(a.out), "scripts": {SCRIPT: f1.read(), ONLINE: f2.read()}}
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(a.web, state))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    failures = []
    try:
        offline_run(a, chromium, state, server.server_port, failures)
        online_run(a, chromium, state, server.server_port, failures)
    finally:
        server.shutdown()
    for f in failures:
        print("browser test: FAILED: " + f, file=sys.stderr)
    print(f"browser test: pictures and logs in {a.out}")
    print(f"{1 if not failures else 0} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
