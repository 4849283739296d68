#!/usr/bin/env bash
# Times a whole run of resume-omm on a synthetic month of 1-minute records (4 ISS stations,
# a greenhouse and a barometer) beside `wc -l` over the same three exports, best of 15 each.
# Usage: bench/whole_run.sh   (after cmake --preset release && cmake --build --preset release)
set -euo pipefail
cd "$(dirname "$0")/.."
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
build/release/genere-exports "$dossier" 3 2024 1 4
cp build/release/resume-omm "$dossier/"
cd "$dossier"
cat WLL_*.txt > /dev/null  # the files in the page cache, for both

meilleur() {  # prints the best wall time in ms of 15 runs of "$@"
  local best=999999 debut fin ms
  for _ in $(seq 15); do
    debut=$(date +%s%N)
    "$@" > /dev/null
    fin=$(date +%s%N)
    ms=$(((fin - debut) / 1000))
    ((ms < best)) && best=$ms
  done
  printf '%d.%03d ms' $((best / 1000)) $((best % 1000))
}

echo "resume-omm (March 2024):        $(meilleur sh -c 'printf "3\n2024\n" | ./resume-omm')"
echo "wc -l over the three exports:   $(meilleur wc -l WLL_2024-02.txt WLL_2024-03.txt WLL_2024-04.txt)"
echo "wc -l over February and March:  $(meilleur wc -l WLL_2024-02.txt WLL_2024-03.txt)"
