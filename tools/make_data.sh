#!/usr/bin/env bash
# Builds the data generator out of the source tree and regenerates every
# data file (data/ and res/) in place. The output is byte-identical from
# run to run, so regenerating only shows up in git when a picture changed.
set -euo pipefail

repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="${LAYERFOLD_DATAGEN_BUILD_DIR:-/tmp/layerfold-datagen-build}"

cmake -S "$repo_root/tools" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel >/dev/null
"$build_dir/layerfold_datagen" "$repo_root"
