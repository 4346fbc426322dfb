#!/usr/bin/env python3
"""The frame time of a court in the browser build against the desktop build, on this machine, in
one run: the practice court S1 with the game shooting by itself (--bot), 459x817 (the page's
canvas in a 540x960 headless window), 1200 frames each; the figure is the game's own mean time of
a frame's work (HOOPFLICK_FRAME_TIMES=1), so the display's pace is left out. The desktop build
draws with the system's GL (Mesa) on SDL's offscreen driver, the browser's with WebGL 2 on
SwiftShader. Needs ./web --build-only and build/release/hoopflick.

Usage: bench/web_frame_time.py
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import http.server
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
import browser_test  # noqa: E402

PATTERN = re.compile(r"^frame time: ([0-9.]+) ms a frame .*scene S1\)")


def browser_ms():
    report = browser_test.Report(tempfile.mkdtemp(prefix="hoopflick-bench-"))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             browser_test.make_handler(os.path.join(ROOT, "build", "web"), report))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    query = urllib.parse.urlencode({"report": "1", "frametimes": "1", "args": "--scene S1 --bot"})
    profile = tempfile.mkdtemp(prefix="hoopflick-chromium-")
    cmd = [shutil.which("chromium"), "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--window-size=540,960",
           f"--user-data-dir={profile}"] + (["--no-sandbox"] if os.geteuid() == 0 else [])
    cmd.append(f"http://127.0.0.1:{server.server_port}/index.html?{query}")
    browser = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        # The first 300 frames include the court's start; the next three windows are measured.
        report.wait_for(lambda: sum(bool(PATTERN.match(l)) for l in report.lines) >= 4, 180)
    finally:
        os.killpg(browser.pid, 15)
        browser.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    values = [float(PATTERN.match(l).group(1)) for l in report.lines if PATTERN.match(l)]
    pace = [l for l in report.lines if "between animation frames" in l]
    return values[1:4], pace[-1:] if pace else []


def desktop_ms():
    env = dict(os.environ, HOOPFLICK_FRAME_TIMES="1", SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
    saves = tempfile.mkdtemp(prefix="hoopflick-bench-saves-")
    out = subprocess.run([os.path.join(ROOT, "build", "release", "hoopflick"), "--scene", "S1", "--bot",
                          "--frames", "1200", "--size", "459x817", "--data-dir", saves],
                         env=env, capture_output=True, text=True, timeout=300)
    shutil.rmtree(saves, ignore_errors=True)
    values = [float(m.group(1)) for l in out.stderr.splitlines() if (m := PATTERN.match(l))]
    return values[1:4]


def main():
    b, pace = browser_ms()
    d = desktop_ms()
    if not b or not d:
        print(f"web_frame_time: no figures (browser {b}, desktop {d})", file=sys.stderr)
        return 1
    mb, md = sum(b) / len(b), sum(d) / len(d)
    print(f"court S1 --bot, 459x817: browser {mb:.2f} ms of the game's work a frame {b}, desktop "
          f"{md:.2f} ms a frame {d}, ratio {mb / md:.2f}")
    # In the browser the drawing itself runs in chromium's GPU process (SwiftShader), outside the
    # game's own timing; the page's pace between animation frames (capped at 60 a second) holds it.
    if pace and (m := re.search(r"page: ([0-9.]+) ms", pace[0])):
        p = float(m.group(1))
        print(f"browser {p:.2f} ms between animation frames against desktop {md:.2f} ms: ratio {p / md:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
