#!/usr/bin/python3
"""The page's time per frame in headless Chromium (SwiftShader) beside the
desktop program's shader renderer on llvmpipe, measured in one run, for the
three views at each size:

    tools/bench/web_frame_time.py [--desktop-build build] [--site build-web/site]
                                  [--frames 300] [--sizes 800x600,1280x960] [--keep DIR]

The page: Emscripten's main loop calls Module.preMainLoop and
Module.postMainLoop around each frame's call; performance.now() around it is
the frame's time in our code and WebGL's command submission ("call"). The
interval between the calls shows whether requestAnimationFrame caps the rate
(then the time per call is the figure, not frames per second). A second page
of each case runs with Chromium's rate limit and vsync off; the interval
between its calls ("uncapped interval") is as long as the slower of the
page's thread and the GPU process (SwiftShader) drawing the frames. Neither
gl.finish() nor a pixel read back times SwiftShader's drawing here: the first
returns at once, the second waits for the display's next frame (about 17 ms)
in any state. The first frames of a page (its programs built) are left out.
The site is served here with the headers that isolate a page, so that
performance.now() counts in microseconds, not in steps of 0.1 ms.

The desktop: bench/layerfold_frame_bench (configure with
-DLAYERFOLD_BUILD_BENCHMARKS=ON) at the same size under Xvfb, shaders,
inspector off, unlit: frameSubmission (drawFrame, glFinish not timed) beside
"call" and frameUntilDrawn (drawFrame and glFinish), each the median of 3
repetitions. Both run on the cores this script may use (run it with taskset
as the machine asks).
"""
import argparse
import functools
import http.server
import json
import os
import statistics
import subprocess
import sys
import tempfile
import threading

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# name on the page's address, the frame benchmark's view number
VIEWS = [("combinations", 0), ("grid", 1), ("combine", 2)]

# Chromium without its rate limit: animation frames as often as they are done.
UNCAPPED = ["--browser-flag=--disable-frame-rate-limit", "--browser-flag=--disable-gpu-vsync"]

# Times `frames` calls of the main loop after `settle` untimed ones.
PROBE = """
((settle, frames) => new Promise(finish => {
  const calls = [], starts = [];
  let seen = 0, start = 0;
  const stop = (stalled) => {
    Module.preMainLoop = Module.postMainLoop = undefined;
    finish({ stalled, isolated: crossOriginIsolated, seen, calls, starts });
  };
  const stall = setTimeout(() => stop(true), 25000);
  Module.preMainLoop = () => { start = performance.now(); };
  Module.postMainLoop = () => {
    const called = performance.now();
    if (++seen <= settle) return;
    calls.push(called - start);
    starts.push(start);
    if (calls.length === frames) { clearTimeout(stall); stop(false); }
  };
}))(%d, %d)
"""


class IsolatingHandler(http.server.SimpleHTTPRequestHandler):
    """The site's files with the headers that make the page cross-origin isolated."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, *arguments):
        pass


def percentile(values, share):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(share * len(ordered)))]


def page_times(port, view, size, settle, frames, keep, flags):
    """The page's call times and the intervals between the calls, in ms."""
    width, height = (int(side) for side in size.split("x"))
    shot = os.path.join(keep, f"{view}-{size}{'-uncapped' if flags else ''}.png")
    run = subprocess.run(
        ["/usr/bin/python3", os.path.join(ROOT, "scripts/look-at-web-page.py"),
         f"http://127.0.0.1:{port}/?view={view}&size={size}", shot, "--size", f"{width + 100}x{height + 100}",
         "--wait", "2", "--evaluate", PROBE % (settle, frames), *flags],
        capture_output=True, text=True)
    evaluated = [line for line in run.stdout.splitlines() if line.startswith("evaluated: ")]
    seen = json.loads(evaluated[0][len("evaluated: "):]) if evaluated else None
    if run.returncode != 0 or not isinstance(seen, dict) or seen["stalled"]:
        sys.exit(f"the page did not give its times ({view}, {size}):\n{run.stdout}{run.stderr}")
    if not seen["isolated"]:
        sys.exit("the page was not isolated: its clock counts in steps of 0.1 ms")
    starts = seen["starts"]
    return seen["calls"], [later - earlier for earlier, later in zip(starts, starts[1:])]


def desktop_times(bench, size):
    """The frame benchmark's median ms per frame, by view number and benchmark."""
    width, height = (int(side) for side in size.split("x"))
    run = subprocess.run(
        ["xvfb-run", "-a", "-s", f"-screen 0 {width + 64}x{height + 64}x24 -nolisten tcp", bench,
         "--benchmark_filter=frame(UntilDrawn|Submission)/view:[012]/inspector:0/shaders/",
         "--benchmark_min_time=1", "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true",
         "--benchmark_format=json"],
        capture_output=True, text=True, env=dict(os.environ, LAYERFOLD_BENCH_WINDOW=size))
    if run.returncode != 0:
        sys.exit(f"the desktop benchmark failed at {size}:\n{run.stderr}")
    times = {}
    for entry in json.loads(run.stdout)["benchmarks"]:
        if entry.get("error_occurred"):
            sys.exit(f"the desktop benchmark failed: {entry['name']}: {entry.get('error_message')}")
        if entry.get("aggregate_name") == "median":
            kind, view = entry["run_name"].split("/")[:2]
            times[(int(view.split(":")[1]), kind)] = entry["real_time"] / 1000.0  # from microseconds
    return times


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--desktop-build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web/site"))
    parser.add_argument("--frames", type=int, default=300)
    parser.add_argument("--settle", type=int, default=30, help="untimed first frames of each page")
    parser.add_argument("--sizes", default="800x600,1280x960")
    parser.add_argument("--keep", help="folder for the pages' screenshots")
    options = parser.parse_args()
    bench = os.path.join(options.desktop_build, "bench/layerfold_frame_bench")
    if not os.access(bench, os.X_OK):
        sys.exit(f"no {bench}: configure {options.desktop_build} with -DLAYERFOLD_BUILD_BENCHMARKS=ON and build it")
    if not os.path.isfile(os.path.join(options.site, "layerfold.wasm")):
        sys.exit(f"no {options.site}: run scripts/build-web.sh")
    keep = options.keep or tempfile.mkdtemp(prefix="layerfold-web-frame-time-")
    os.makedirs(keep, exist_ok=True)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(IsolatingHandler, directory=options.site))
    port = server.server_address[1]
    threading.Thread(target=server.serve_forever, daemon=True).start()
    rows = []
    capped = []
    try:
        for size in options.sizes.split(","):
            desktop = desktop_times(bench, size)
            for view, number in VIEWS:
                calls, intervals = page_times(port, view, size, options.settle, options.frames, keep, [])
                capped += intervals
                _, uncapped = page_times(port, view, size, options.settle, options.frames, keep, UNCAPPED)
                rows.append((view, size, calls, uncapped, desktop[(number, "frameSubmission")],
                             desktop[(number, "frameUntilDrawn")]))
    finally:
        server.shutdown()

    print(f"ms per frame; the page over {options.frames} frames after {options.settle}, the desktop the median "
          "of 3 repetitions of 1 s")
    print("%-13s %-9s | %-20s | %-17s | %-12s %s" % ("view", "size", "page call", "uncapped interval",
                                                       "desktop call", "desktop + glFinish"))
    print("%-13s %-9s | %-20s | %-17s | %-12s %s" % ("", "", "median 90th   mean", "median 90th", "median",
                                                       "median"))
    for view, size, calls, uncapped, submission, drawn in rows:
        print("%-13s %-9s | %6.2f %6.2f %6.2f | %6.2f %6.2f     | %6.2f       %6.2f" % (
            view, size, statistics.median(calls), percentile(calls, 0.9), statistics.mean(calls),
            statistics.median(uncapped), percentile(uncapped, 0.9), submission, drawn))
    print("with Chromium's rate limit the page's calls came every %.2f ms (median; 10th %.2f, 90th %.2f), "
          "%.1f per second" % (statistics.median(capped), percentile(capped, 0.1), percentile(capped, 0.9),
                               1000.0 / statistics.median(capped)))
    print(f"screenshots of the pages: {keep}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
