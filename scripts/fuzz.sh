#!/usr/bin/env bash
# Runs the libFuzzer targets of tests/fuzz. Usage: scripts/fuzz.sh SECONDS [TARGET...]
# TARGET: facebook_scores, facebook_user_info, image_decoder, script_parser, replay_parser, data_tables,
# settings_text, server_request (default: all, one after another). data_tables is seeded with the shipped tables in data/ as well.
# Builds them with clang into build/fuzz unless HF_FUZZ_BIN names a folder where they are built
# (./test does that). New inputs found go to build/fuzz-corpus/TARGET; the seed corpus in
# tests/fuzz/corpus (for the script parser also the e2e scripts) is only read. A crash leaves its input in build/fuzz-crashes and fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
[ $# -ge 1 ] || { echo "usage: $0 SECONDS [TARGET...]" >&2; exit 2; }
seconds="$1"; shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(facebook_scores facebook_user_info image_decoder script_parser replay_parser data_tables settings_text server_request)
bin="${HF_FUZZ_BIN:-}"
if [ -z "$bin" ]; then
  bin="$root/build/fuzz"
  if [ ! -f "$bin/build.ninja" ]; then
    cmake -S "$root/tests/fuzz" -B "$bin" -G Ninja -DHF_FUZZ_BUILD=ON -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$bin"
fi
work="${HF_FUZZ_WORK:-$root/build}"
for t in "${targets[@]}"; do
  corpus="$work/fuzz-corpus/$t"; crashes="$work/fuzz-crashes/$t"
  mkdir -p "$corpus" "$crashes"
  seeds=("$root/tests/fuzz/corpus/$t")
  [ "$t" != data_tables ] || seeds+=("$root/data")
  [ "$t" != script_parser ] || seeds+=("$root/tests/e2e/scripts")
  echo "fuzz $t: ${seconds}s"
  "$bin/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=70000 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" "${seeds[@]}" 2>&1 \
    | grep -E "^(#[0-9]+ *DONE|stat::number_of_executed_units|stat::new_units_added|==[0-9]+==|SUMMARY|INFO: seed corpus)" || true
  # libFuzzer's own status is lost in the pipe; a crash always leaves an artifact.
  if compgen -G "$crashes/*" >/dev/null; then
    echo "fuzz $t: found a failing input: $(ls "$crashes")" >&2
    exit 1
  fi
done
