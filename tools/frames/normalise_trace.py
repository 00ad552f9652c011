# Normalises an apitrace dump: the OpenGL calls with call numbers and pointer
# values aside, and each run of frames that differ only in their inputs (the
# frame-rate figure and the cross's position) written once.
import re, sys
lines = open(sys.argv[1]).read().splitlines()
calls = []
for line in lines:
    m = re.match(r'^\d+ (.*)$', line)
    if not m:
        continue
    call = re.sub(r'0x[0-9a-f]+', 'PTR', m.group(1))
    call = re.sub(r'drawable = \d+', 'drawable = X', call)
    calls.append(call)
segments, current = [], []
for call in calls:
    current.append(call)
    if call.startswith('glXSwapBuffers'):
        segments.append(current)
        current = []
teardown = current
# The frame rate and the pointer are the frame's inputs, not its drawing:
# the first text of a frame is the rate, and the lines are the cross at the
# pointer.
def masked(frame):
    out, seen, in_lines = [], False, False
    for call in frame:
        if call.startswith('glCallLists') and not seen:
            out.append('glCallLists(frame rate)')
            seen = True
        elif call.startswith('glBegin(mode = GL_LINES)'):
            in_lines = True
            out.append(call)
        elif call.startswith('glEnd'):
            in_lines = False
            out.append(call)
        elif in_lines and call.startswith('glVertex2i'):
            out.append('glVertex2i(pointer)')
        else:
            out.append(call)
    return out
out = []
previous = None
for index, frame in enumerate(segments):
    # The first segment is the start-up and the first frame.
    key = masked(frame)
    if key == previous:
        continue
    out.append('=== segment (%d calls)' % len(key))
    out.extend(key)
    previous = key
# The last frame, drawn but not shown after Escape, then the teardown.
out.append('=== teardown')
out.extend(masked(teardown))
print('\n'.join(out))
