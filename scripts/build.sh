#!/usr/bin/env bash
# Installs what is missing, then builds the native tests (plain and with sanitizers), the fuzz
# targets and both Windows builds.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in native asan fuzz x86_64 i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
