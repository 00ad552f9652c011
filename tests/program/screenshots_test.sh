# The README's pictures come from tools/screenshots.sh: two runs give the same
# bytes, and the same bytes as the pictures in docs/screenshots/.
source "$(dirname "$0")/lib.sh" "$@"

start_xvfb 1024x768
build=$(dirname "$PROGRAM")
"$SOURCE_DIR/tools/screenshots.sh" "$build" "$WORK/first" >/dev/null || fail "tools/screenshots.sh failed"
"$SOURCE_DIR/tools/screenshots.sh" "$build" "$WORK/second" >/dev/null || fail "tools/screenshots.sh failed the second time"
for picture in "$WORK"/first/*.png; do
    name=$(basename "$picture")
    cmp -s "$picture" "$WORK/second/$name" || fail "$name differs between two runs"
    cmp -s "$picture" "$SOURCE_DIR/docs/screenshots/$name" ||
        fail "docs/screenshots/$name is not what tools/screenshots.sh makes: run it and commit the pictures"
done
pass "tools/screenshots.sh: $(ls "$WORK/first" | wc -l) pictures, the same bytes twice and as in docs/screenshots"
