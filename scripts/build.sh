#!/usr/bin/env bash
# Configures and builds into build/ at the repository root.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build -j "$jobs"
