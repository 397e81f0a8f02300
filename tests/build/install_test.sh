#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks what the desktop sees:
# the command on the PATH, the Templates folder beside the executable, the
# icon, a desktop entry and MIME type that the desktop's tools take without a
# warning.
#   install_test.sh BUILD_DIR SCRATCH_DIR
set -uo pipefail
build="$1"
prefix="$2/prefix"
rm -rf "$2"
mkdir -p "$2"
status=0
fail() { echo "FAIL: $*"; status=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }

[ -L "$prefix/bin/velmora" ] || fail "bin/velmora is not a link"
[ -x "$prefix/bin/velmora" ] || fail "bin/velmora does not lead to an executable"
case "$(readlink "$prefix/bin/velmora")" in
    /*) fail "bin/velmora is an absolute link; the prefix could not be moved" ;;
esac
[ -f "$prefix/lib/velmora/Templates/Standard.html" ] || fail "no Templates/Standard.html beside the executable"

icon="$prefix/share/icons/hicolor/scalable/apps/velmora.svg"
[ -s "$icon" ] || fail "no scalable icon"
desktop="$prefix/share/applications/velmora.desktop"
grep -qx 'Icon=velmora' "$desktop" || fail "the desktop entry names no icon"

# Each tool must stay silent: any output is a warning.
check_quiet() {
    local out
    out="$("$@" 2>&1)" || fail "$* failed: $out"
    [ -z "$out" ] || fail "$*: $out"
}
export XDG_DATA_DIRS="$prefix/share:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
check_quiet update-mime-database "$prefix/share/mime"
grep -q 'application/x-velmora' "$prefix/share/mime/globs2" || fail "the .velmora type is not in the MIME database"
if command -v update-desktop-database >/dev/null; then
    check_quiet update-desktop-database "$prefix/share/applications"
    check_quiet desktop-file-validate "$desktop"
else
    echo "update-desktop-database is not installed; the desktop entry is not checked"
fi
[ $status -eq 0 ] && echo "installed layout OK"
exit $status
