#!/usr/bin/env bash
# Runs each fuzz target for a while on its seed corpus: fuzz/run.sh <seconds-per-target>
# [libFuzzer options...]. New inputs go to a scratch folder, not to fuzz/corpus; a failure
# leaves its input in build/fuzz/artifacts/ and ends the script with a non-zero status.
# REQUIRES: cmake --workflow --preset fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
secondes=${1:-30}
shift || true
artefacts=build/fuzz/artifacts
mkdir -p "$artefacts"
for cible in decoding run; do
  travail=$(mktemp -d)
  echo "-- fuzz_$cible, ${secondes} s"
  # The target's status is read from the pipeline itself: the filter's own status, or a
  # command run after it, would hide a failure.
  set +e
  build/fuzz/fuzz/fuzz_$cible -dict=fuzz/export.dict -max_total_time="$secondes" -timeout=10 \
    -artifact_prefix="$artefacts/$cible-" -print_final_stats=1 "$@" \
    "$travail" "fuzz/corpus/$cible" 2>&1 | grep -E '^(#[0-9]+[[:space:]]+(INITED|DONE)|stat::|==|SUMMARY|FUZZ)'
  status=${PIPESTATUS[0]}
  set -e
  rm -rf "$travail"
  if ((status != 0)); then
    echo "fuzz_$cible failed (status $status); input kept in $artefacts/"
    exit 1
  fi
done
