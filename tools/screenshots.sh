#!/usr/bin/env bash
# Renders the README's pictures in docs/screenshots/ with the program's own
# --render, so they are made again by one command and come out byte for byte
# the same every time (the HUD's frame rate is a fixed figure in rendered
# frames). The Windows picture (windows-wine.png) is a screenshot under Wine
# and is not made here.
#   tools/screenshots.sh [BUILD_DIR [OUT_DIR]]   (from anywhere; needs an X server, or xvfb-run)
set -euo pipefail
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$0" "$@"
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
program=$(realpath "${1:-$root/build}")/layerfold
out=$(realpath -m "${2:-$root/docs/screenshots}")
[ -x "$program" ] || { echo "no program at $program: build it first (scripts/run.sh builds build/)" >&2; exit 1; }
mkdir -p "$out"

# name, then the options of its state
shots=(
    "combinations-en|"
    "combinations-sk|--language sk"
    "grid-en|--view grid"
    "grid-sk|--view grid --language sk"
    "help-en|--help-overlay"
    "help-sk|--help-overlay --language sk"
    "inspector-grid-en|--view grid --inspect 450,369"
    "inspector-combinations-sk|--language sk --inspect 640,179"
    "combine-en|--view combine"
    "combine-sk|--view combine --language sk --colour 1,0.8,0.6,1"
    "inspector-shader-en|--view grid --inspect 450,369 --renderer shaders"
    "inspector-shader-sk|--view combine --inspect 470,370 --renderer shaders --language sk --lighting"
)

render_all() {
    cd "$root"
    local shot name options
    for shot in "${shots[@]}"; do
        name=${shot%%|*}
        options=${shot#*|}
        # shellcheck disable=SC2086
        "$program" --render "$out/$name.png" $options >/dev/null
        echo "$out/$name.png"
    done
}

# The check's picture of a wrong square, from a driver that draws GL_BLEND as
# GL_MODULATE (the tests' preloaded module, built beside the program).
check_picture() {
    local module report runtime
    module=$(dirname "$program")/tests/wrong_driver/liblayerfold_wrong_texture_env.so
    [ -f "$module" ] || { echo "no $module: build the tests to make check-blend-as-modulate.png" >&2; return; }
    report=$(mktemp -d)
    cd "$root"
    # A sanitized program needs its runtime first.
    runtime=$(ldd "$program" | awk '/libasan/ {print $3}')
    LAYERFOLD_WRONG_TEXTURE_ENV=blend-as-modulate LD_PRELOAD="${runtime:+$runtime }$module" \
        "$program" --check --check-report "$report" >/dev/null || true
    cp "$report/combinations-subtraction-unlit-catalogue.png" "$out/check-blend-as-modulate.png"
    rm -rf "$report"
    echo "$out/check-blend-as-modulate.png"
}

render_all
check_picture
