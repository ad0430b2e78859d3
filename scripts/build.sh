#!/usr/bin/env bash
# Installs what is missing, then builds the native tests (plain and with sanitizers), the fuzz
# targets and both Windows builds, and makes the release from the i686 build
# (scripts/release.sh: build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
for preset in native asan fuzz x86_64 i686; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done
scripts/release.sh
