#!/usr/bin/env bash
# Runs one fuzz target of a fuzz build (see the README's "Fuzzing" section).
#
#   fuzz/run.sh TARGET [SECONDS] [LIBFUZZER OPTIONS...]
#
# TARGET is project, template, plist or document; SECONDS defaults to 600.
# New inputs go to <build>/fuzz/work/TARGET (kept between runs), findings to
# <build>/fuzz/findings/TARGET/, the log to <build>/fuzz/TARGET.log. The seeds
# made from the fixtures are read from <build>/fuzz/corpus/TARGET; the project
# target also reads the sample projects of ../shared/corpus when present.
# BUILD (default build-fuzz) names the build folder.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target="${1:?usage: fuzz/run.sh project|template|plist|document [SECONDS] [OPTIONS...]}"
seconds="${2:-600}"
shift $(( $# >= 2 ? 2 : 1 ))
build="$root/${BUILD:-build-fuzz}"
out="$build/fuzz"
exe="$out/velmora_fuzz_$target"
[[ -x "$exe" ]] || { echo "no $exe: build with -DVELMORA_BUILD_FUZZ=ON first" >&2; exit 2; }
mkdir -p "$out/work/$target" "$out/findings/$target"
extra=()
if [[ "$target" == project && -d "$root/../shared/corpus" ]]; then extra+=("$root/../shared/corpus"); fi
options=()
# Qt fills caches of its own (fonts, styles) at different inputs; libFuzzer's
# leak check after each such input would stop the run every few inputs. The
# document target leaves leaks to the sanitizer's check at exit.
if [[ "$target" == document ]]; then options+=(-detect_leaks=0); fi
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export QT_QPA_PLATFORM=offscreen
exec "$exe" -max_total_time="$seconds" -rss_limit_mb=4096 -timeout=30 -print_final_stats=1 \
    -dict="$root/fuzz/$target.dict" -artifact_prefix="$out/findings/$target/" "${options[@]}" "$@" \
    "$out/work/$target" "$out/corpus/$target" "${extra[@]}" 2>&1 | tee "$out/$target.log"
