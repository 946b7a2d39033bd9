#!/usr/bin/env bash
# Checks the install tree and the Debian package of a built tree:
#   - `cmake --install` into a temporary DESTDIR (prefix /usr), and once more under another prefix
#     to show that every destination is relative;
#   - the files there, the menu entry (desktop-file-validate), the metainfo (appstreamcli), the
#     icons, and the fontconfig substitutes as fontconfig itself resolves them;
#   - the manual page (rendered by man-db when it is installed) and the Debian changelog;
#   - `cpack -G DEB`, then the package's control fields (dpkg-deb -I) and files (dpkg-deb -c), and
#     lintian's verdict on it when lintian is installed: any error or warning fails.
#
#   packaging/check-install.sh BUILD_DIR SOURCE_DIR APP_ID VERSION MODULE
# MODULE: the schedule window's module, as installed below the prefix (lib/morvelin/modules/...).
# Needs desktop-file-utils, appstream, dpkg-dev (dpkg-shlibdeps, dpkg-parsechangelog), fontconfig
# and the fonts of the layout: fonts-liberation2, fonts-urw-base35, fonts-dejavu-core; uses
# man-db and lintian when they are there.
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 BUILD_DIR SOURCE_DIR APP_ID VERSION MODULE" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
source_dir=$(cd "$2" && pwd)
id=$3
version=$4
module=$5

passed=0
failed=0
ok() { passed=$((passed + 1)); echo "ok   - $*"; }
fail() { failed=$((failed + 1)); echo "FAIL - $*"; }
check() { # check DESCRIPTION COMMAND...
  local what=$1
  shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}
need() {
  command -v "$1" >/dev/null 2>&1 || { echo "FAIL - $1 is not installed (package $2)"; exit 1; }
}
need desktop-file-validate desktop-file-utils
need appstreamcli appstream
need update-mime-database shared-mime-info
need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need dpkg-parsechangelog dpkg-dev
need fc-match fontconfig
need cpack cmake

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- the install tree ---
root="$work/root"
echo "# cmake --install into DESTDIR, prefix /usr"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; exit 1; }
ok "cmake --install"

usr="$root/usr"
expected=(
  "bin/morvelin"
  "$module"
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/mime/packages/$id.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  "share/icons/hicolor/48x48/apps/$id.png"
  "share/morvelin/fontconfig/60-morvelin-substitutes.conf"
  "share/doc/morvelin/copyright"
  "share/doc/morvelin/changelog.Debian.gz"
  "share/man/man1/morvelin.1.gz"
  "share/lintian/overrides/morvelin"
)

for f in "${expected[@]}"; do
  check "installed: $f" test -f "$usr/$f"
done
check "bin/morvelin is executable" test -x "$usr/bin/morvelin"
# The program loads the schedule window's module by a path relative to its own folder (in UTF-16).
check "bin/morvelin looks for its module at ../$module" grep -qxF "/../$module" <(strings -el "$usr/bin/morvelin")

# Nothing outside the prefix, and nothing in it that is neither expected nor allowed.
outside=$(cd "$root" && find . -mindepth 1 -maxdepth 1 ! -name usr)
check "nothing installed outside the prefix" test -z "$outside"
unexpected=$(cd "$usr" && find . -type f -o -type l | sed 's|^\./||' | sort |
  grep -vxF -f <(printf '%s\n' "${expected[@]}") || true)
if [ -z "$unexpected" ]; then ok "no unexpected files"; else fail "unexpected files: $unexpected"; fi

# The headless scenario driver is a developer's tool: only its own component installs it.
if [ -f "$build/tools/morvelin-script" ]; then
  DESTDIR="$work/tools" cmake --install "$build" --prefix /usr --component tools >/dev/null 2>&1 || true
  check "the tools component installs bin/morvelin-script" test -x "$work/tools/usr/bin/morvelin-script"
  check "the tools component installs nothing else" \
    test "$(cd "$work/tools" && find . -type f -o -type l)" = ./usr/bin/morvelin-script
fi

# Relative destinations: under another prefix, the same files land below it.
DESTDIR="$work/relocated" cmake --install "$build" --prefix /opt/morvelin >/dev/null 2>&1 || true
missing=""
for f in "${expected[@]}"; do [ -f "$work/relocated/opt/morvelin/$f" ] || missing="$missing $f"; done
if [ -z "$missing" ]; then ok "every destination follows the prefix"; else fail "not under the prefix:$missing"; fi

# --- the manual page and the changelog: gzip -9n, as Debian wants them ---
# A gzip header without a file name or a time stamp: flags byte 0 (no FNAME), mtime bytes 0.
check_gzip() { # check_gzip FILE
  local f=$1
  check "$f is gzip data" gzip -t "$usr/$f"
  check "$f has no name or time stamp inside (gzip -n)" \
    test "$(od -An -tx1 -j3 -N5 "$usr/$f" | tr -d ' \n')" = 0000000000
  check "$f is compressed at the best level (gzip -9)" test "$(od -An -tu1 -j8 -N1 "$usr/$f" | tr -d ' ')" = 2
}
page="share/man/man1/morvelin.1.gz"
check_gzip "$page"
check "manual page is morvelin(1), version $version" \
  grep -qE "^\.TH MORVELIN 1 \"[0-9]{4}-[0-9]{2}-[0-9]{2}\" \"morvelin $version\"" <(gzip -dc "$usr/$page")
for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS"; do
  check "manual page has $section" grep -qxF ".SH $section" <(gzip -dc "$usr/$page")
done
# Every option that `morvelin --help` lists (it needs no display) is a bold word of the page.
options=$("$usr/bin/morvelin" --help | grep -oE '^  -[^ ]+(, -[^ ]+)*' | grep -oE -- '-[-a-z]+' || true)
check "morvelin --help lists options" test -n "$options"
gzip -dc "$usr/$page" | sed 's/\\-/-/g' >"$work/page.txt"
for option in $options; do
  check "manual page tells of $option" grep -qE -- "^\.BR? (.*[ \"])?$option([ \",]|\$)" "$work/page.txt"
done
if command -v man >/dev/null 2>&1; then
  if out=$(MANWIDTH=80 man --warnings -l "$usr/$page" 2>&1 >"$work/man.txt") && [ -z "$out" ] &&
    grep -q 'morvelin - calculator' "$work/man.txt"; then
    ok "man renders the manual page without warnings"
  else
    fail "man --warnings -l $page: $out"
  fi
fi

changelog="share/doc/morvelin/changelog.Debian.gz"
check_gzip "$changelog"
gzip -dc "$usr/$changelog" >"$work/changelog"
check "changelog names the package morvelin" test "$(dpkg-parsechangelog -l "$work/changelog" -S Source)" = morvelin
check "changelog's newest version is ${version}-1" \
  test "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "${version}-1"
released=$(sed -n 's/.*<release version="[^"]*" date="\([^"]*\)".*/\1/p' "$usr/share/metainfo/$id.metainfo.xml" | head -n 1)
check "changelog's date is the newest release's in the metainfo ($released)" \
  test "$(date -u -d "$(dpkg-parsechangelog -l "$work/changelog" -S Date)" +%F)" = "$released"

# --- the menu entry ---
desktop="$usr/share/applications/$id.desktop"
if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
  ok "desktop-file-validate $id.desktop"
else
  fail "desktop-file-validate: $out"
fi
entry() { sed -n "s/^$1=//p" "$desktop" | head -n 1; }
check "Exec= runs the installed program" test "$(entry Exec | cut -d' ' -f1)" = morvelin
check "Icon= names the installed icons" test "$(entry Icon)" = "$id"
check "Exec= takes a file" test "$(entry Exec)" = "morvelin %f"
check "MimeType= names the plan files' type" test "$(entry MimeType)" = "application/x-morvelin-plan;"

# --- the type of plan files ---
mime="share/mime/packages/$id.xml"
check "the plan files' type is installed ($mime)" test -f "$usr/$mime"
mkdir -p "$work/mime/packages"
cp "$usr/$mime" "$work/mime/packages/"
# (It notes on stderr that the folder is not one the desktop searches.)
if update-mime-database "$work/mime" 2>"$work/mime.err" &&
  grep -q ':application/x-morvelin-plan:\*\.morvelin$' "$work/mime/globs2"; then
  ok "update-mime-database reads it: *.morvelin is application/x-morvelin-plan"
else
  fail "update-mime-database: $(cat "$work/mime.err")"
fi

# --- the metainfo ---
metainfo="$usr/share/metainfo/$id.metainfo.xml"
echo "# appstreamcli validate --no-net --strict --pedantic"
if appstreamcli validate --no-net --strict --pedantic "$metainfo"; then
  ok "appstreamcli validate $id.metainfo.xml"
else
  fail "appstreamcli validate $id.metainfo.xml"
fi
check "metainfo <id> is $id" grep -q "<id>$id</id>" "$metainfo"
check "metainfo launches $id.desktop" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
newest=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n 1)
check "newest release in the metainfo ($newest) is the project's version ($version)" test "$newest" = "$version"

# --- the icons ---
check "scalable icon is the window's SVG" cmp -s "$usr/share/icons/hicolor/scalable/apps/$id.svg" "$source_dir/ui/morvelin.svg"
png="$usr/share/icons/hicolor/48x48/apps/$id.png"
signature=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
size=$(od -An -tu1 -j16 -N8 "$png" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
check "48x48 icon is a PNG" test "$signature" = 89504e470d0a1a0a
check "48x48 icon is 48x48 (is $size)" test "$size" = 48x48

# --- the fontconfig substitutes, as fontconfig resolves them ---
fonts_conf="$usr/share/morvelin/fontconfig/60-morvelin-substitutes.conf"
system_conf=""
for c in /etc/fonts/fonts.conf /usr/share/fontconfig/fonts.conf; do [ -f "$c" ] && { system_conf=$c; break; }; done
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">$system_conf</include>
  <include>$fonts_conf</include>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
EOF
while IFS='|' read -r asked given; do
  got=$(FONTCONFIG_FILE="$work/fonts.conf" fc-match -f '%{family[0]}' "$asked" 2>"$work/fc.err" || true)
  if [ "$got" = "$given" ] && [ ! -s "$work/fc.err" ]; then
    ok "fontconfig: \"$asked\" -> $given"
  else
    fail "fontconfig: \"$asked\" -> \"$got\", not $given $(cat "$work/fc.err")"
  fi
done <<'EOF'
MS Serif|Liberation Serif
MS Sans Serif|Liberation Sans
Verdana|DejaVu Sans
Book Antiqua|P052
Courier New|Liberation Mono
EOF

# --- the Debian package ---
echo "# cpack -G DEB"
# Under a group-writable umask, as many desktops set it: the package's modes must not follow it.
if (umask 0002 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/cpack") >"$work/cpack.log" 2>&1; then
  ok "cpack -G DEB"
else
  cat "$work/cpack.log"
  fail "cpack -G DEB"
  echo "$passed passed, $failed failed"
  exit 1
fi
deb=$(find "$work/cpack" -maxdepth 1 -name '*.deb' | head -n 1)
arch=$(dpkg --print-architecture)
check "package file is morvelin_${version}-1_${arch}.deb" test "$(basename "$deb")" = "morvelin_${version}-1_${arch}.deb"

dpkg-deb -I "$deb" >"$work/info.txt"
echo "# dpkg-deb -I $(basename "$deb")"
sed -n '/^ [A-Z][A-Za-z-]*:/,$p' "$work/info.txt"
field() { dpkg-deb -f "$deb" "$1"; }
check "Package: morvelin" test "$(field Package)" = morvelin
check "Version: ${version}-1" test "$(field Version)" = "${version}-1"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
check "Section: math" test "$(field Section)" = math
check "Maintainer is set" test -n "$(field Maintainer)"
check "Description has a summary and a long text" test "$(field Description | wc -l)" -ge 2
check "Description lines fit in 80 columns" test -z "$(field Description | awk 'length > 80')"
depends=$(field Depends)
# The package names alone, one a line.
depends_names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
for d in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6charts6 libqt6printsupport6; do
  check "Depends (dpkg-shlibdeps) has $d" grep -qxF "$d" <<<"$depends_names"
done
for d in libqt6svg6 fonts-liberation2 fonts-urw-base35 fonts-dejavu-core; do
  check "Depends has $d" grep -qxF "$d" <<<"$depends_names"
done
recommends_names=$(field Recommends | tr ',' '\n' | sed 's/(.*//; s/[[:space:]]//g')
for d in hicolor-icon-theme qt6-wayland; do
  check "Recommends has $d" grep -qxF "$d" <<<"$recommends_names"
done

# The package holds exactly the install tree.
dpkg-deb -c "$deb" >"$work/contents.txt"
echo "# dpkg-deb -c $(basename "$deb") (files)"
awk '$1 !~ /^d/ { print $6 }' "$work/contents.txt" | sed 's|^\./||' | sort >"$work/deb-files.txt"
sed 's/^/  /' "$work/deb-files.txt"
(cd "$root" && find . -type f -o -type l) | sed 's|^\./||' | sort >"$work/tree-files.txt"
if diff -u "$work/tree-files.txt" "$work/deb-files.txt" >"$work/diff.txt"; then
  ok "package files = install tree files"
else
  fail "package files differ from the install tree: $(cat "$work/diff.txt")"
fi
check "package leaves out bin/morvelin-script" test -z "$(grep -xF usr/bin/morvelin-script "$work/deb-files.txt")"
check "package has the manual page" grep -qxF "usr/$page" "$work/deb-files.txt"
check "package has the changelog" grep -qxF "usr/$changelog" "$work/deb-files.txt"
check "package's bin/morvelin is executable" grep -qE '^-rwxr-xr-x .* \./usr/bin/morvelin$' "$work/contents.txt"
check "package's folders are rwxr-xr-x" test -z "$(awk '$1 ~ /^d/ && $1 != "drwxr-xr-x"' "$work/contents.txt")"
check "package's other files are rw-r--r--" \
  test -z "$(awk '$1 !~ /^d/ && $1 != "-rw-r--r--" && $6 != "./usr/bin/morvelin"' "$work/contents.txt")"
check "package's files belong to root" test -z "$(awk '$2 != "root/root"' "$work/contents.txt")"
mkdir "$work/extracted"
dpkg-deb -x "$deb" "$work/extracted"
if command -v readelf >/dev/null 2>&1; then
  for f in bin/morvelin "$module"; do
    check "package's $f is stripped, .comment too" \
      test -z "$(readelf -S "$work/extracted/usr/$f" | grep -E '\.(debug_info|symtab|comment)')"
  done
fi

# --- lintian: no error and no warning; its overrides each say why ---
if command -v lintian >/dev/null 2>&1; then
  echo "# lintian --display-info --pedantic $(basename "$deb")"
  # Its tags are the verdict (--fail-on none: a status other than 0 means lintian itself failed);
  # on standard error it only says more, as that it runs as root.
  status=0
  lintian --fail-on none --display-info --pedantic "$deb" >"$work/lintian.txt" 2>"$work/lintian.err" ||
    status=$?
  sed 's/^/  /' "$work/lintian.txt"
  if [ "$status" -ne 0 ]; then
    fail "lintian did not run (status $status): $(cat "$work/lintian.err")"
  else
    flagged=$(grep -E '^[EW]: ' "$work/lintian.txt" || true)
    if [ -z "$flagged" ]; then ok "lintian: no errors or warnings"; else fail "lintian: $flagged"; fi
  fi
else
  echo "# lintian is not installed (scripts/install-deps installs it): the package is not linted"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
