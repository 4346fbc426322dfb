#!/usr/bin/env python3
"""The browser build in a real browser: serves build/web on 127.0.0.1, opens it in Debian's
chromium headless (WebGL 2 on SwiftShader), waits for the start screen in the game's log, checks
the game's own picture of it is not blank, then plays start_and_play.txt (PLAY, a shot on the
tutorial's court, skip to the menu) and checks the scenes that follow in the log.

The page posts its log lines and the pictures the game writes to this server (?report=1), so
nothing depends on the browser's own logging. Exit 0 when every check held.

Usage: tests/web/browser_test.py [--web DIR] [--out DIR] [--timeout S]
"""
import argparse
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCRIPT = "start_and_play.txt"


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


def make_handler(web_dir, report):
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=web_dir, **k)

        extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                              **{".wasm": "application/wasm", ".js": "text/javascript"})

        def log_message(self, *a):
            pass

        def do_GET(self):
            if urllib.parse.urlparse(self.path).path == "/" + SCRIPT:
                with open(os.path.join(HERE, SCRIPT), "rb") as f:
                    body = f.read()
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


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--web", default=os.path.join(ROOT, "build", "web"))
    ap.add_argument("--out", default=os.path.join(ROOT, "build", "web-test"))
    ap.add_argument("--timeout", type=float, default=120)
    ap.add_argument("--args", default="", help="extra game flags for the page (?args=)")
    a = ap.parse_args()
    if not os.path.isfile(os.path.join(a.web, "hoopflick.wasm")):
        print(f"browser test: no page in {a.web}: run ./web --build-only first", file=sys.stderr)
        return 1
    chromium = shutil.which("chromium")
    if not chromium:
        print("browser test: chromium is missing: scripts/deps.sh --web installs it", file=sys.stderr)
        return 1
    os.makedirs(a.out, exist_ok=True)
    for n in ("start.png", "court.png"):
        if os.path.exists(os.path.join(a.out, n)):
            os.remove(os.path.join(a.out, n))
    report = Report(a.out)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(a.web, report))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    query = {"report": "1", "script": SCRIPT}
    if a.args:
        query["args"] = a.args
    url = f"http://127.0.0.1:{server.server_port}/index.html?" + urllib.parse.urlencode(query)
    profile = tempfile.mkdtemp(prefix="hoopflick-chromium-")
    cmd = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--window-size=540,960",
           "--autoplay-policy=no-user-gesture-required", "--enable-logging=stderr", "--v=0",
           f"--user-data-dir={profile}"]
    if os.geteuid() == 0:
        cmd.append("--no-sandbox")  # chromium refuses to run its sandbox as root
    cmd.append(url)
    log_path = os.path.join(a.out, "chromium.log")
    print("browser test: " + url, flush=True)
    started = time.monotonic()
    with open(log_path, "wb") as chromium_log:
        browser = subprocess.Popen(cmd, stdout=chromium_log, stderr=subprocess.STDOUT, start_new_session=True)
    failures = []
    try:
        if not report.wait_for(lambda: report.has("scene StartScene shown"), a.timeout):
            failures.append("the start screen never showed (the log ends: %s)" % report.lines[-3:])
        else:
            print(f"browser test: the start screen after {time.monotonic() - started:.1f} s", flush=True)
            report.wait_for(lambda: "start.png" in report.files or browser.poll() is not None, 30)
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
    finally:
        try:
            os.killpg(browser.pid, 15)
        except ProcessLookupError:
            pass
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(browser.pid, 9)
            browser.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    with open(os.path.join(a.out, "page.log"), "w") as f:
        f.write("\n".join(report.lines) + "\n")
    for f in failures:
        print("browser test: FAILED: " + f, file=sys.stderr)
    print(f"browser test: pictures and logs in {a.out}")
    print(f"{1 if not failures else 0} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
