#!/usr/bin/env bash
# Configures and builds into build/ at the repository root.
#   scripts/build.sh [-DOPTION=VALUE]... [TARGET]...
# Options go to the configure step; with target names only those targets (and
# what they need) are built, otherwise everything, the tests included.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="$(nproc 2>/dev/null || echo 2)"
options=()
targets=()
for arg in "$@"; do
    case "$arg" in
        -*) options+=("$arg") ;;
        *) targets+=(--target "$arg") ;;
    esac
done
cmake -S . -B build -G Ninja "${options[@]}" >/dev/null
cmake --build build -j "$jobs" "${targets[@]}"
