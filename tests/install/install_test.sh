#!/bin/sh
# Installs the game into a fresh prefix and plays it from there: the files a desktop needs are
# in place and valid, and the installed program runs on its installed content alone (it never
# reaches back into the tree it was built from: without its installed content it refuses).
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -eu
build="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
id=org.farmisle.FarmIsle
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null
for f in bin/farmisle share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/farmisle/content/island.json share/farmisle/content/translations.json; do
  [ -f "$prefix/$f" ] || fail "$f was not installed"
done
desktop-file-validate "$prefix/share/applications/$id.desktop" || fail "the desktop entry is not valid"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/as.txt" 2>&1 ||
  { cat "$work/as.txt" >&2; fail "the metainfo is not valid"; }
for n in 64 128 256; do
  png="$prefix/share/icons/hicolor/${n}x$n/apps/$id.png"
  [ -f "$png" ] || fail "the ${n}px icon was not installed"
  # PNG signature, then the header's width and height (big-endian, bytes 16 to 23).
  [ "$(od -An -tx1 -N8 "$png" | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
  size="$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')"
  [ "$size" = "${n}x$n" ] || fail "$png is $size, not ${n}x$n"
done

# From elsewhere, with a home of its own: the installed content is the one it reads.
mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
run() { env -u XDG_DATA_HOME HOME="$work/home" LC_ALL=C "$prefix/bin/farmisle" "$@"; }
run --check-content >"$work/check.txt" || fail "the installed content does not pass its check"
[ "$(head -n 1 "$work/check.txt")" = "content: $prefix/share/farmisle/content" ] ||
  fail "the installed game reads $(head -n 1 "$work/check.txt"), not its installed content"
cat >"$work/play.fis" <<'FIS'
start
wait 5
expect usd 2000
shown NhaKho
shot shot.png
FIS
run --headless --script "$work/play.fis" >/dev/null || fail "the installed game does not play"
[ -s shot.png ] || fail "no screenshot from the installed game"
[ -f "$work/home/.local/share/farmisle/save.db" ] || fail "the installed game kept no save in its data folder"

# The sources' content out of reach (an empty folder mounted over it, seen by this run alone),
# where the system lets a test have a mount namespace of its own.
if unshare -m true 2>/dev/null; then
  mkdir -p "$work/empty"
  unshare -m sh -c "mount --bind '$work/empty' '$source_dir/content' && cd '$work/elsewhere' &&
    env -u XDG_DATA_HOME HOME='$work/home' LC_ALL=C '$prefix/bin/farmisle' --headless --script '$work/play.fis'" \
    >/dev/null || fail "the installed game does not play with the sources' content out of reach"
else
  echo "install test: no mount namespace here; the sources' content stays in reach (the check below still holds)"
fi

# The installed content taken away: refused with one line, though the sources' content exists.
mv "$prefix/share/farmisle/content" "$work/moved"
if run --headless --script "$work/play.fis" >/dev/null 2>"$work/err.txt"; then
  fail "the installed game ran without its content"
else
  code=$?
fi
[ "$code" = 2 ] || fail "without its content the game exits $code, not 2"
grep -q "cannot find the game's content" "$work/err.txt" || fail "without its content: $(cat "$work/err.txt")"
mv "$work/moved" "$prefix/share/farmisle/content"
run --content "$prefix/share/farmisle/content" --check-content >/dev/null || fail "--content is not followed"
echo "install test: ok"
