#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the native unit tests and
# the end-to-end tests of the Windows programs under wine, the unit tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset native --output-on-failure
ctest --preset asan --output-on-failure
scripts/fuzz.sh -t 10
