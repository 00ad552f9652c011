#!/usr/bin/env bash
# Builds the browser program with Emscripten (WebAssembly on WebGL 1) and
# assembles the page in build-web/site/: index.html, layerfold.js,
# layerfold.wasm and layerfold.data (the data folder). Serve it with
# scripts/serve-web.sh. Extra arguments go to CMake.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"

scripts/install-deps.sh web
# Emscripten's optimiser needs Debian's node modules, which a node of
# another origin does not look for.
export NODE_PATH=/usr/share/nodejs
build=$root/build-web
libraries=$build/libraries
scripts/web-build-libraries.sh "$libraries"

emcmake cmake -S . -B "$build/program" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAYERFOLD_WERROR=ON -DLAYERFOLD_BUILD_TESTS=OFF -DLAYERFOLD_OWN_MIPMAPS=ON \
    -DZLIB_INCLUDE_DIR="$libraries/include" -DZLIB_LIBRARY="$libraries/lib/libz.a" \
    -DPNG_PNG_INCLUDE_DIR="$libraries/include" -DPNG_LIBRARY="$libraries/lib/libpng.a" \
    -DJPEG_INCLUDE_DIR="$libraries/include" -DJPEG_LIBRARY="$libraries/lib/libjpeg.a" "$@" >/dev/null
cmake --build "$build/program"

site=$build/site
rm -rf "$site"
install -d "$site"
install -m 644 web/index.html "$build/program/layerfold.js" "$build/program/layerfold.wasm" \
    "$build/program/layerfold.data" "$site/"
echo "== $site"
ls -l "$site"
