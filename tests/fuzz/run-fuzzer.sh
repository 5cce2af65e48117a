#!/usr/bin/env bash
# Runs a libFuzzer target from its seed corpus for a few seconds, or for
# three minutes under the soak (BENDWAY_SOAK=1). New inputs go to a scratch
# folder, so the seeds stay as committed; a finding is kept in the scratch
# folder and the run fails.
# Usage: run-fuzzer.sh BINARY SEED_FOLDER
set -euo pipefail
seconds=5
[ "${BENDWAY_SOAK:-0}" = 1 ] && seconds=180
binary="$(realpath "$1")" seeds="$(realpath "$2")"
scratch="$(mktemp -d /tmp/bendway-fuzz-XXXXXX)"
cd "$scratch"
if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=3 \
     -print_final_stats=1 "$scratch" "$seeds" 2> "$scratch.log"; then
  grep -E "stat::number_of_executed_units|Done" "$scratch.log" || true
  rm -rf "$scratch" "$scratch.log"
else
  tail -40 "$scratch.log"
  echo "finding kept in $scratch" >&2
  exit 1
fi
