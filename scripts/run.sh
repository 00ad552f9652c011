#!/usr/bin/env bash
# Installs what is missing, builds Layerfold and starts it from the
# repository root, where its data/ folder is.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DLAYERFOLD_BUILD_TESTS=OFF >/dev/null
cmake --build build --target layerfold
exec build/layerfold
