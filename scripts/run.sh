#!/usr/bin/env bash
# Installs what is missing, builds what it runs (the application, the
# command-line renderer and the templates; not the tests), and starts Velmora.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" velmora velmora-render velmora_templates
exec "$root/build/velmora" "$@"
