#!/usr/bin/env bash
# The monkey's save checks catch each broken rule and pass a sound save: one dump per case.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
status=0
# case NAME TOUR EXPECTED LINES... [:: AFTER...]: the dump made of LINES, followed by the lines
# AFTER, must give EXPECTED ("" when sound).
case_() {
  local name=$1 tour=$2 expected=$3 dump=() after=()
  shift 3
  while (($#)) && [[ "$1" != "::" ]]; do dump+=("$1"); shift; done
  (($#)) && shift && after=("$@")
  local got
  got=$(printf '%s\n' "monkey:check=<missing>" "${dump[@]}" "monkey:end=<missing>" "${after[@]}" |
    awk -v tour="$tour" -f "$here/check.awk")
  if [[ "$got" != "$expected" ]]; then
    echo "$name: expected \"$expected\", got \"$got\""
    status=1
  fi
}
sound=(usd=10 coin=0 slkho=5 slnongsan0=2 slvp3=1 slvpoto0=1 slvpthuyen2=1 slvp0nhadan00=4 slnhadan0=1
       xnhadan00=1.5 ynhadan00=-2 slnhadacbiet0=2 slnhadacbiet1=0)
case_ sound 0 "" "${sound[@]}"
case_ "load off by one" 0 "dump 1: slkho is 6 but the stock counts add up to 5" "${sound[@]}" slkho=6
case_ "money below 0" 0 "dump 1: usd is negative (-1)" "${sound[@]}" usd=-1
case_ "a count below 0" 0 "dump 1: slvpoto0 is negative (-1)" "${sound[@]}" slvpoto0=-1 slkho=3
case_ "a building counted but not placed" 0 "dump 1: slnhadan0 is 2 but nhadan01 has no position" "${sound[@]}" slnhadan0=2
case_ "half a position" 0 "dump 1: xtrangtri0_12 without ytrangtri0_12" "${sound[@]}" xtrangtri0_12=3
case_ "the tour left on" 1 "the tour is still on after following the hand (huongdan=7)" "${sound[@]}" :: "monkey:tour=<missing>" huongdan=7
case_ "the tour over" 1 "" "${sound[@]}" :: "monkey:tour=<missing>" "huongdan=<missing>"
case_ "the tour not followed out" 1 "the tour's end was not checked" "${sound[@]}"
# The monkey's own lines between dumps are not part of the save.
case_ "output around dumps" 0 "" "${sound[@]}" :: "poke: tap Canvas/GUI/btnShop (screen:82,638)"
exit $status
