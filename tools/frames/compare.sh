#!/usr/bin/env bash
# Shows that two builds of Layerfold draw the same: the same OpenGL calls from
# start-up to teardown (call numbers and pointer values aside, the frame-rate
# figure masked) and the same pixels in every state of record_states.sh.
#   tools/frames/compare.sh BEFORE_PROGRAM AFTER_PROGRAM [OUTDIR]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out=${3:-/tmp/layerfold-frames}
rm -rf "$out/before" "$out/after"
"$here/record_states.sh" "$1" "$out/before" || exit 1
"$here/record_states.sh" "$2" "$out/after" || exit 1
status=0
if diff -q "$out/before/calls.txt" "$out/after/calls.txt" >/dev/null; then
    echo "same OpenGL calls ($(wc -l <"$out/after/calls.txt") lines)"
else
    echo "the OpenGL calls differ: diff $out/before/calls.txt $out/after/calls.txt"
    status=1
fi
for picture in "$out"/before/*.png; do
    name=$(basename "$picture")
    if cmp -s <(convert "$picture" rgb:-) <(convert "$out/after/$name" rgb:-); then
        echo "same pixels: $name"
    else
        echo "different pixels: $name"
        status=1
    fi
done
exit $status
