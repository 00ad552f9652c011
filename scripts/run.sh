#!/usr/bin/env bash
# Installs what is missing, builds Layerfold and starts it from the
# repository root, where its data/ folder is.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

scripts/install-deps.sh run
cmake --preset run >/dev/null
cmake --build --preset run --target layerfold
exec build/layerfold
