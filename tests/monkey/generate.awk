# Writes one monkey run as a driver script: seeded random taps, pokes at what is within reach,
# drags, holds, pinches, zooms, waits of 0.1 to 35 s, closes, restarts and language changes,
# with the save's checks at every close and at the end.
# Variables: seed, actions, tour (1: the run plays inside the tour, following the hand now
# and then; 0: the tour is followed to its end first), lang (en or vi), ads (1: advertising on),
# nofollow (1: a run inside the tour never follows the hand, nor checks that it ends the tour).
# The random numbers are the generator's own (Park-Miller), so a seed gives the same script
# whatever awk runs it.

function rnd() { state = (state * 48271) % 2147483647; return (state - 1) / 2147483646 }
function int_in(a, b) { return a + int(rnd() * (b - a)) }  # [a, b)
function real_in(a, b) { return sprintf("%.2f", a + rnd() * (b - a)) }
function point() { return "screen:" int_in(0, 1280) "," int_in(0, 720) }
function check() { print "key monkey:check"; print "keys \"\""; print "key monkey:end" }
function follow_out(n,   i) { for (i = 0; i < n; ++i) print "follow" }

BEGIN {
  state = (seed % 2147483646) + 1
  for (i = 0; i < 5; ++i) rnd()
  month = int_in(1, 13); day = int_in(1, 29); hour = int_in(0, 24)
  printf "# monkey: seed %d, %d actions, %s, %s%s\n", seed, actions, tour ? "during the tour" : "after the tour",
      lang, ads ? ", ads on" : ""
  printf "clock 2026-%02d-%02d %02d:%02d:00\n", month, day, hour, int_in(0, 60)
  if (ads) print "ads on"
  print "lang " lang
  print "seed " seed
  print "start"
  if (!tour) {
    follow_out(60)
    check()
  }
  for (n = 0; n < actions; ++n) {
    r = int_in(0, 100)
    if (r < 26) print "tap " point()
    else if (r < 44) print "poke " int_in(0, 100000)
    else if (r < 48) print "poke " int_in(0, 100000) " hold " real_in(0.3, 3)
    else if (r < 53) print "poke " int_in(0, 100000) " drag " point()
    else if (r < 59) print "drag " point() " " point() (rnd() < 0.3 ? " " point() : "")
    else if (r < 64) print "hold " point() " " real_in(0.2, 3)
    else if (r < 68) {
      # A finger left down while the game goes on, then moved and lifted.
      print "press " point()
      print "wait " real_in(0.1, 4)
      print "move " point()
      print "release " point()
    } else if (r < 71) print "zoom " real_in(0.6, 1.6)
    else if (r < 73) {
      print "press " point()
      print "pinch " real_in(0.5, 2)
    } else if (r < 88) print "wait " (rnd() < 0.75 ? real_in(0.1, 2) : real_in(2, 35))
    else if (r < 90) {
      check()
      print "close " (rnd() < 0.9 ? int_in(0, 600) : int_in(600, 172800))
    } else if (r < 91) {
      check()
      print "restart"
    } else if (r < 92) {
      lang = lang == "en" ? "vi" : "en"
      check()
      print "lang " lang
      print "restart"
    } else if (tour && !nofollow && r < 98) print "follow"
    else print "tap " point()
  }
  check()
  if (tour && !nofollow) {
    # Following the hand from wherever the player left it ends the tour.
    follow_out(150)
    print "key monkey:tour"
    print "key huongdan"
  }
}
