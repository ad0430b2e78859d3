#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native unit tests and
# the end-to-end tests of the Windows programs under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset native --output-on-failure
