#!/bin/sh
# Plays the whole tour by following the hand with a pause drawn at random (0.6 to 60 s) before
# each step, as a player who reads the screen, looks away or fetches a drink; the tour must
# end with its step gone and the daily gift given. Usage: tour_pauses.sh FARMISLE SEED LANG
set -eu
bin=$1 seed=$2 lang=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
awk -v seed="$seed" -v lang="$lang" 'BEGIN {
  srand(seed)
  print "clock 2026-04-02 10:00:00"
  print "lang " lang
  print "seed " seed
  print "start"
  # The tour takes some 48 follows (45 steps and the level-ups on the way); the last few
  # follows, without pauses, only say it is over.
  for (i = 0; i < 62; i++) {
    if (i < 52) printf "wait %.1f\n", 0.6 + rand() * 59.4
    print "follow"
  }
  print "expect huongdan <missing>"
  print "expect tutorial_start false"
}' > "$dir/tour.fis"
if ! "$bin" --headless --script "$dir/tour.fis" --save "$dir/save.db" > "$dir/out" 2> "$dir/err"; then
  echo "seed $seed, $lang:" >&2
  tail -n 5 "$dir/out" >&2
  cat "$dir/err" >&2
  exit 1
fi
