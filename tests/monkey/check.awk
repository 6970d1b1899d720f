# Reads a monkey run's output and prints the first broken rule ("" when the run is sound).
# Each save dump lies between the lines monkey:check=... and monkey:end=...; in every dump
# money, gold and every count are at least 0, the warehouse load slkho is the sum of the stock
# counts, and every building the save counts as placed has both position keys. A run played
# inside the tour ends with monkey:tour=... and then huongdan, which following the hand must
# have deleted (variable tour=1 checks it).

function fail(why) { if (!failed) print why; failed = 1 }
function is_int(v) { return v ~ /^-?[0-9]+$/ }
function is_num(v) { return v ~ /^-?[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$/ }

function check_dump(   k, v, sum, stock, cat, id, rest, n, j, name, first, p, c) {
  sum = 0
  for (k in kv) {
    v = kv[k]
    if ((k == "usd" || k == "coin" || k == "level" || k == "kinhnghiem" || k ~ /^sl/) && is_num(v) && v + 0 < 0)
      fail("dump " dumps ": " k " is negative (" v ")")
    if (k ~ /^(slnongsan|slvp|slvpoto|slvpthuyen)[0-9]+$/) sum += v
    if (k ~ /^[xy](nhadan|nhacongdong|nhathuongmai|nhadacbiet|trangtri)[0-9_]+$/) {
      other = (substr(k, 1, 1) == "x" ? "y" : "x") substr(k, 2)
      if (!(other in kv)) fail("dump " dumps ": " k " without " other)
    }
    if (k ~ /^sl(nhadan|nhacongdong|nhathuongmai|nhadacbiet|trangtri)[0-9]+$/ && is_int(v)) {
      rest = substr(k, 3)
      for (c = 1; c <= 5; ++c) {
        p = cats[c]
        if (substr(rest, 1, length(p)) == p && substr(rest, length(p) + 1) ~ /^[0-9]+$/) {
          id = substr(rest, length(p) + 1) + 0
          # The first two field plots stand on the island from the start.
          first = (p == "nhadacbiet" && id == 0) ? 2 : 0
          for (j = first; j < v + 0; ++j) {
            name = p id (j >= 10 ? "_" : "") j
            if (!(("x" name) in kv) || !(("y" name) in kv))
              fail("dump " dumps ": " k " is " v " but " name " has no position")
          }
        }
      }
    }
  }
  if ("slkho" in kv && kv["slkho"] + 0 != sum)
    fail("dump " dumps ": slkho is " kv["slkho"] " but the stock counts add up to " sum)
}

BEGIN { split("nhadan nhacongdong nhathuongmai nhadacbiet trangtri", cats, " ") }
/^monkey:check=/ { inside = 1; dumps++; split("", kv); next }
/^monkey:end=/ { inside = 0; check_dump(); next }
/^monkey:tour=/ { tourline = 1; next }
inside {
  eq = index($0, "=")
  if (eq > 0) kv[substr($0, 1, eq - 1)] = substr($0, eq + 1)
  next
}
tourline && /^huongdan=/ {
  tourline = 0
  sawtour = 1
  if ($0 != "huongdan=<missing>") fail("the tour is still on after following the hand (" $0 ")")
}
END {
  if (!dumps) fail("no save dump in the output")
  if (tour && !sawtour) fail("the tour's end was not checked")
}
