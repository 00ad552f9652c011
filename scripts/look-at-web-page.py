#!/usr/bin/python3
"""Opens the browser program's page in headless Chromium and reports what it
did: the console's lines and uncaught errors, the load time, whether its main
loop runs (the canvas's frames), every address it asked for, and a screenshot.

    scripts/look-at-web-page.py URL SCREENSHOT.png [--size WxH] [--wait SECONDS]
                                [--press KEY]... [--hold CODE] [--mouse X,Y]
                                [--pixel X,Y] [--canvas] [--downloads DIR]
                                [--evaluate EXPRESSION]... [--browser-flag FLAG]...
                                [--language TAG] [--auto-repeat] [--stopped-clock]
                                [--drop FILE...]... [--drop-text TEXT]
                                [--drop-as NAME=FILE...] [--choose FILE...]

--press taps keys by their DOM code (KeyG, F1, Escape; OTHER_KEYS below
names the others it knows) after the wait, in order; a key may carry
modifiers and a time held, Control+KeyL or KeyG@1.5 (held 1.5 s instead of
0.1); with --auto-repeat a key held over 0.5 s repeats its key-down every
0.05 s, as a keyboard does. --hold presses a key after those and keeps it
down over the screenshot. --mouse moves the pointer over the canvas first
(X, Y from its top left). --pixel prints the canvas's pixel there after that,
read from the canvas. --downloads lets the page save files into DIR;
--evaluate prints the value of a JavaScript expression at the end (awaited
when it is a promise), as JSON; given again, the next is evaluated a second
later (as loseContext() and then restoreContext()), the screenshot taken
after the last. --browser-flag starts Chromium with a flag more
(--disable-webgl). --language is the browser's language the page reads
(navigator.language). --stopped-clock stops the page's clock
(performance.now() and Date.now() give the time the page started at), as a
virtual clock that no frame moves on. The page may write to the clipboard and
read it.

--drop drags the files (or folders) onto the canvas's middle and drops them
there, as the browser's own drag from the desktop does (given again: a drop
more); --drop-text drops a text, no files; --drop-as dispatches a drop
event made in the page, of File objects with the bytes of the files and the
names given, which the browser's own drag would not give (two of one name);
--choose gives the files to the page's file button (#picture-files). These come after the wait and before
--mouse and the keys; then the script waits for the page to take the files
in (Module.pageFiles.queue) and counts the frames drawn over half a second.
The bytes the page read from files (Blob.arrayBuffer) are reported.

Serve the page first (scripts/serve-web.sh). Ends with status 1 when the page
threw an error, its program stopped or it drew no frame; 0 otherwise.
"""
import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

# Counts the animation frames the program's loop draws: a frame of the
# program is an animation frame in which its WebGL context was drawn to.
FRAME_COUNTER = """
(() => {
  window.layerfoldFramesSeen = 0;
  const draw = WebGLRenderingContext.prototype.drawArrays;
  let drawnThisFrame = false;
  WebGLRenderingContext.prototype.drawArrays = function (...args) { drawnThisFrame = true; return draw.apply(this, args); };
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (...args) { drawnThisFrame = true; return clear.apply(this, args); };
  const tick = () => {
    if (drawnThisFrame) {
      // Milliseconds from the navigation's start, as performance.now() counts.
      window.layerfoldFirstFrameAt = window.layerfoldFirstFrameAt || performance.now();
      window.layerfoldFramesSeen++;
      drawnThisFrame = false;
    }
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
"""

# The page's clocks held at the time it started: no time passes between its frames.
STOPPED_CLOCK = """
(() => {
  const monotonic = performance.now();
  const wall = Date.now();
  performance.now = () => monotonic;
  Date.now = () => wall;
})();
"""

# Counts the bytes the page reads from files (Blob.arrayBuffer).
FILE_READ_COUNTER = """
(() => {
  window.layerfoldFileBytesRead = 0;
  const read = Blob.prototype.arrayBuffer;
  Blob.prototype.arrayBuffer = function () {
    return read.call(this).then(bytes => { window.layerfoldFileBytesRead += bytes.byteLength; return bytes; });
  };
})();
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class DevTools:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=30)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        self.socket.settimeout(30)
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self.events.append(message)

    def wait_for(self, method, seconds):
        end = time.monotonic() + seconds
        for index, event in enumerate(self.events):
            if event.get("method") == method:
                return self.events.pop(index)
        self.socket.settimeout(seconds)
        while time.monotonic() < end:
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                break
            self.events.append(message)
            if message.get("method") == method:
                return message
        return None

    def pump(self, seconds):
        self.wait_for("-", seconds)


def console_lines(events):
    lines = []
    for event in events:
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params["args"])
            lines.append(f"console.{params['type']}: {text}")
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            lines.append("uncaught: " + details.get("exception", {}).get("description", details.get("text", "")))
        elif method == "Log.entryAdded":
            lines.append(f"browser {params['entry']['level']}: {params['entry']['text']}")
    return lines


def evaluate(tools, expression):
    return tools.call("Runtime.evaluate", expression=expression, returnByValue=True)["result"].get("value")


def key_of(code):
    """The DOM key and Windows key code of a key named by its DOM code."""
    if code.startswith("Key") and len(code) == 4:
        return code[3].lower(), ord(code[3])
    if code.startswith("Digit") and len(code) == 6:
        return code[5], ord(code[5])
    if code[0] == "F" and code[1:].isdigit():
        return code, 0x70 + int(code[1:]) - 1
    named = {"Escape": 0x1B, "Enter": 0x0D, "Space": 0x20, "Tab": 0x09}
    if code in named:
        return (" " if code == "Space" else code), named[code]
    return OTHER_KEYS[code]


# Keys the program has no action for, by their DOM code: the DOM key and the
# Windows key code a browser gives them.
OTHER_KEYS = {"Numpad5": ("5", 0x65), "NumpadDecimal": (".", 0x6E), "IntlBackslash": ("\\", 0xE2),
              "MediaPlayPause": ("MediaPlayPause", 0xB3), "AudioVolumeUp": ("AudioVolumeUp", 0xAF),
              "MetaLeft": ("Meta", 0x5B)}


# DevTools' modifier bits and the keys that carry them.
MODIFIERS = {"Alt": (1, "AltLeft", "Alt", 0x12), "Control": (2, "ControlLeft", "Control", 0x11),
             "Meta": (4, "MetaLeft", "Meta", 0x5B), "Shift": (8, "ShiftLeft", "Shift", 0x10)}
# A key held longer than this repeats its key-down, as a keyboard does, with --auto-repeat.
REPEAT_DELAY, REPEAT_INTERVAL = 0.5, 0.05


def send_key(tools, kind, code, key, virtual_key, modifiers, repeat=False):
    tools.call("Input.dispatchKeyEvent", type=kind, code=code, key=key, windowsVirtualKeyCode=virtual_key,
               modifiers=modifiers, autoRepeat=repeat)


def parse_press(text):
    """The modifiers, DOM code and seconds held of a --press KEY."""
    held = 0.1
    if "@" in text:
        text, seconds = text.split("@")
        held = float(seconds)
    *modifiers, code = text.split("+")
    return modifiers, code, held


def tap(tools, text, release=True, auto_repeat=False):
    modifiers, code, held = parse_press(text)
    bits = 0
    for name in modifiers:
        bit, modifier_code, modifier_key, modifier_virtual = MODIFIERS[name]
        bits |= bit
        send_key(tools, "keyDown", modifier_code, modifier_key, modifier_virtual, bits)
    key, virtual_key = key_of(code)
    send_key(tools, "keyDown", code, key, virtual_key, bits)
    if auto_repeat and held > REPEAT_DELAY:
        tools.pump(REPEAT_DELAY)
        for _ in range(int((held - REPEAT_DELAY) / REPEAT_INTERVAL)):
            send_key(tools, "keyDown", code, key, virtual_key, bits, repeat=True)
            tools.pump(REPEAT_INTERVAL)
    else:
        tools.pump(held)
    if not release:
        return
    send_key(tools, "keyUp", code, key, virtual_key, bits)
    for name in reversed(modifiers):
        bit, modifier_code, modifier_key, modifier_virtual = MODIFIERS[name]
        bits &= ~bit
        send_key(tools, "keyUp", modifier_code, modifier_key, modifier_virtual, bits)
    tools.pump(0.1)


# The canvas's pixel at (x, y) from the top left, as "r g b a".
PIXEL_READER = """
(() => {
  const canvas = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = canvas.width; copy.height = canvas.height;
  const context = copy.getContext('2d');
  context.drawImage(canvas, 0, 0);
  return Array.from(context.getImageData(%d, %d, 1, 1).data).join(' ');
})()
"""


def drop_on_canvas(tools, files=(), text=None):
    """A drag over the canvas's middle that ends in a drop, of files or a text."""
    box = evaluate(tools, "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                          " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
    items = [{"mimeType": "text/plain", "data": text}] if text is not None else []
    data = {"items": items, "files": [os.path.abspath(path) for path in files], "dragOperationsMask": 1}
    for kind in ("dragEnter", "dragOver", "drop"):
        tools.call("Input.dispatchDragEvent", type=kind, x=box[0], y=box[1], data=data)


def drop_made_files(tools, named_files):
    files = []
    for named in named_files:
        name, path = named.split("=", 1)
        with open(path, "rb") as content:
            files.append([name, base64.b64encode(content.read()).decode()])
    evaluate(tools, """(() => {
      const carried = new DataTransfer();
      for (const [name, bytes] of %s) {
        carried.items.add(new File([Uint8Array.from(atob(bytes), c => c.charCodeAt(0))], name));
      }
      const drop = new DragEvent('drop', {dataTransfer: carried, bubbles: true, cancelable: true});
      document.getElementById('canvas').dispatchEvent(drop);
    })()""" % json.dumps(files))


def choose_files(tools, files):
    button = tools.call("Runtime.evaluate", expression="document.getElementById('picture-files')")["result"]
    if "objectId" not in button:
        raise RuntimeError("the page has no file button #picture-files")
    tools.call("DOM.setFileInputFiles", files=[os.path.abspath(path) for path in files],
               objectId=button["objectId"])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("url")
    parser.add_argument("screenshot")
    parser.add_argument("--size", default="800x600")
    parser.add_argument("--wait", type=float, default=3.0)
    parser.add_argument("--press", action="append", default=[])
    parser.add_argument("--hold")
    parser.add_argument("--mouse")
    parser.add_argument("--pixel")
    parser.add_argument("--canvas", action="store_true", help="the screenshot of the canvas alone")
    parser.add_argument("--downloads")
    parser.add_argument("--evaluate", action="append", default=[])
    parser.add_argument("--browser-flag", action="append", default=[])
    parser.add_argument("--language")
    parser.add_argument("--auto-repeat", action="store_true")
    parser.add_argument("--stopped-clock", action="store_true")
    parser.add_argument("--drop", action="append", nargs="+", default=[], metavar="FILE")
    parser.add_argument("--drop-text")
    parser.add_argument("--drop-as", nargs="+", metavar="NAME=FILE")
    parser.add_argument("--choose", nargs="+", metavar="FILE")
    options = parser.parse_args()
    width, height = (int(side) for side in options.size.split("x"))

    profile = tempfile.mkdtemp(prefix="layerfold-chromium-")
    port = free_port()
    browser = subprocess.Popen(
        ["chromium", "--headless", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
         f"--user-data-dir={profile}", f"--window-size={width},{height}",
         "--remote-debugging-address=127.0.0.1", f"--remote-debugging-port={port}", *options.browser_flag,
         "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        targets = None
        for _ in range(100):
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json") as answer:
                    targets = [target for target in json.load(answer) if target["type"] == "page"]
                if targets:
                    break
            except OSError:
                pass
            time.sleep(0.1)
        if not targets:
            print("Chromium offered no page to drive", file=sys.stderr)
            return 1
        tools = DevTools(targets[0]["webSocketDebuggerUrl"])
        for domain in ("Page", "Runtime", "Log", "DOM", "Network"):
            tools.call(f"{domain}.enable")
        # The page's viewport is the size asked for, whatever the window around it.
        tools.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                   mobile=False)
        tools.call("Page.addScriptToEvaluateOnNewDocument", source=FRAME_COUNTER)
        tools.call("Page.addScriptToEvaluateOnNewDocument", source=FILE_READ_COUNTER)
        if options.stopped_clock:
            tools.call("Page.addScriptToEvaluateOnNewDocument", source=STOPPED_CLOCK)
        if options.language:
            tools.call("Page.addScriptToEvaluateOnNewDocument",
                       source=f"Object.defineProperty(navigator, 'language', {{ get: () => {json.dumps(options.language)} }});")
        tools.call("Browser.grantPermissions", permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        if options.downloads:
            tools.call("Browser.setDownloadBehavior", behavior="allow", downloadPath=os.path.abspath(options.downloads))
        started = time.monotonic()
        tools.call("Page.navigate", url=options.url)
        loaded = tools.wait_for("Page.loadEventFired", 30)
        load_seconds = time.monotonic() - started
        ready = None
        while time.monotonic() - started < 30:
            ready = evaluate(tools, "window.layerfoldReadyAfter")
            if ready is not None:
                break
            tools.pump(0.05)
        frames_before = evaluate(tools, "window.layerfoldFramesSeen") or 0
        tools.pump(options.wait)
        frames = (evaluate(tools, "window.layerfoldFramesSeen") or 0) - frames_before
        # The wait is the least: a loaded machine may take longer to draw
        # the first frame (its programs compile), and the page is not looked
        # at before it has drawn one, or five seconds more have passed (a
        # page without WebGL draws none). Input waits for that frame up to
        # thirty seconds: the page drops keys that come before the program's
        # window.
        sends_input = bool(options.press or options.hold or options.mouse)
        first_frame_deadline = time.monotonic() + (30 if sends_input else 5)
        while not frames and time.monotonic() < first_frame_deadline:
            tools.pump(0.1)
            frames = (evaluate(tools, "window.layerfoldFramesSeen") or 0) - frames_before
        if sends_input and not frames:
            print(f"no key or mouse input sent: the page drew no frame within {options.wait:g} + 30 s"
                  f" (program started: {'after %.2f s' % (ready / 1000) if ready else 'not within 30 s'});"
                  " console:", file=sys.stderr)
            for line in console_lines(tools.events):
                print("  " + line, file=sys.stderr)
            return 1
        gives_files = options.drop or options.drop_text is not None or options.drop_as or options.choose
        for files in options.drop:
            drop_on_canvas(tools, files)
        if options.drop_text is not None:
            drop_on_canvas(tools, text=options.drop_text)
        if options.drop_as:
            drop_made_files(tools, options.drop_as)
        if options.choose:
            choose_files(tools, options.choose)
        frames_after_files = None
        if gives_files:
            tools.pump(0.2)
            tools.call("Runtime.evaluate", expression="Module.pageFiles ? Module.pageFiles.queue : null",
                       awaitPromise=True)
            before = evaluate(tools, "window.layerfoldFramesSeen") or 0
            tools.pump(0.5)
            frames_after_files = (evaluate(tools, "window.layerfoldFramesSeen") or 0) - before
        if options.mouse:
            x, y = (int(side) for side in options.mouse.split(","))
            box = evaluate(tools, "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                  " return [r.left, r.top]; })()")
            tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=box[0] + x, y=box[1] + y)
        for text in options.press:
            tap(tools, text, auto_repeat=options.auto_repeat)
        if options.hold:
            tap(tools, options.hold, release=False)
        tools.pump(0.3)
        pixel = None
        if options.pixel:
            x, y = (int(side) for side in options.pixel.split(","))
            pixel = evaluate(tools, PIXEL_READER % (x, y))
        evaluated = []
        for number, expression in enumerate(options.evaluate):
            if number:
                tools.pump(1.0)
            answer = tools.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
            evaluated.append(answer.get("exceptionDetails", {}).get("text") or answer["result"].get("value"))
        if options.evaluate:
            tools.pump(0.3)
        title = evaluate(tools, "document.title")
        file_bytes_read = evaluate(tools, "window.layerfoldFileBytesRead")
        clip = {}
        if options.canvas:
            box = evaluate(tools, "(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                                  " return [r.left, r.top, r.width, r.height]; })()")
            clip = {"clip": {"x": box[0], "y": box[1], "width": box[2], "height": box[3], "scale": 1}}
        shot = tools.call("Page.captureScreenshot", format="png", **clip)
        with open(options.screenshot, "wb") as out:
            out.write(base64.b64decode(shot["data"]))

        lines = console_lines(tools.events)
        print(f"load event: {'after %.2f s' % load_seconds if loaded else 'none within 30 s'}")
        print(f"program started: {'after %.2f s' % (ready / 1000) if ready else 'not within 30 s'}")
        first_frame = evaluate(tools, "window.layerfoldFirstFrameAt")
        print(f"first frame drawn: {'after %.2f s' % (first_frame / 1000) if first_frame else 'none'}")
        print(f"title: {title}")
        print(f"frames drawn in {options.wait:g} s after the start: {frames}")
        print(f"screenshot: {options.screenshot}")
        if gives_files:
            print(f"frames drawn in 0.5 s after the files were taken in: {frames_after_files}")
            print(f"bytes the page read from files: {file_bytes_read}")
        if options.pixel:
            print(f"pixel at {options.pixel}: {pixel}")
        for expression, value in zip(options.evaluate, evaluated):
            print(f"evaluated: {json.dumps(value)}")
            print(f"value of {expression}: {json.dumps(value)}")
        # Every address the page asked for, in order, data: ones aside.
        for event in tools.events:
            if event.get("method") == "Network.requestWillBeSent":
                url = event["params"]["request"]["url"]
                if not url.startswith("data:"):
                    print(f"requested: {url}")
        print("console:")
        for line in lines:
            print("  " + line)
        stopped = any(line.startswith("uncaught:") or "Aborted" in line or "ended with status" in line
                      for line in lines)
        return 1 if stopped or not frames or frames_after_files == 0 else 0
    finally:
        browser.terminate()
        browser.wait(timeout=10)
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
