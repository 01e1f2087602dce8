#!/usr/bin/env bash
# The installed program as a user gets it: `cmake --install` into a prefix,
# then the Debian package built by CPack, unpacked into a scratch root. Checks
# the launcher entry, the AppStream metadata, the manual pages, the installed
# tools on an installed sample, the installed program's first start, and
# lintian's verdict on the package.
# Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== cmake --install"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
p=$work/prefix
for f in bin/T52-000 bin/hy3tool bin/tptool \
         share/mireka/samples/12.hy3 share/mireka/samples/101tp.csv share/mireka/samples/yomi.txt \
         share/mireka/samples/sounds/step.wav share/mireka/samples/plugins/barcode.4SP \
         share/applications/org.mireka.Mireka.desktop share/metainfo/org.mireka.Mireka.metainfo.xml \
         share/icons/hicolor/scalable/apps/org.mireka.Mireka.svg \
         share/icons/hicolor/48x48/apps/org.mireka.Mireka.png \
         share/icons/hicolor/256x256/apps/org.mireka.Mireka.png \
         share/man/man1/T52-000.1.gz share/man/man1/hy3tool.1.gz share/man/man1/tptool.1.gz \
         share/doc/mireka/copyright share/doc/mireka/changelog.gz share/doc/mireka/fare-data.md; do
  [ -e "$p/$f" ] || fail "cmake --install did not install $f"
done
[ ! -e "$p/share/mireka/samples/remake" ] || fail "the build-folder script samples/remake was installed"

echo "== launcher entry and metadata"
desktop-file-validate "$p/share/applications/org.mireka.Mireka.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$p/share/metainfo/org.mireka.Mireka.metainfo.xml" || fail "appstreamcli validate"
for size in 16 48 256; do
  png=$p/share/icons/hicolor/${size}x${size}/apps/org.mireka.Mireka.png
  # The PNG header's width and height, big-endian at bytes 16 and 20.
  got=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $got"
done

echo "== manual pages"
for page in T52-000 hy3tool tptool; do
  text=$(MANWIDTH=80 man -l "$p/share/man/man1/$page.1.gz" 2>/dev/null | col -b)
  grep -q "^NAME" <<<"$text" || fail "man $page has no NAME section"
  grep -q -- "--version" <<<"$text" || fail "man $page does not mention --version"
  # Each page leads to the other programs of the package.
  for other in T52-000 hy3tool tptool; do
    [ "$other" = "$page" ] || sed -n '/^SEE ALSO/,$p' <<<"$text" | grep -q "$other(1)" \
      || fail "man $page does not name $other in SEE ALSO"
  done
done

echo "== installed programs"
# No display at all: --help and --version must not try to open one.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$p/bin/T52-000" --version)
[[ "$version" == *"@PROJECT_VERSION@"* ]] || fail "T52-000 --version printed '$version'"
env -u DISPLAY QT_QPA_PLATFORM=xcb "$p/bin/T52-000" --help | grep -q -- "--version" || fail "T52-000 --help"
"$p/bin/hy3tool" check "$p/share/mireka/samples/12.hy3" | grep -q "^OK" || fail "installed hy3tool check on sample 12"

echo "== Debian package"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >/dev/null) || fail "cpack -G DEB"
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb --field "$deb" Package Version Depends
depends=$(dpkg-deb --field "$deb" Depends)
# FluidSynth and SDL2 are opened at run time, out of dpkg-shlibdeps' sight.
for d in libqt6widgets6 libfluidsynth3 libsdl2-2.0-0 fonts-dseg fonts-ipafont-gothic espeak-ng-data mecab-ipadic-utf8 libzip4; do
  [[ "$depends" == *"$d"* ]] || fail "the package does not depend on $d"
done
# The options dialog opens folders with xdg-open.
[[ "$(dpkg-deb --field "$deb" Recommends)" == *xdg-utils* ]] || fail "the package does not recommend xdg-utils"
root=$work/root
dpkg -x "$deb" "$root"
"$root/usr/bin/hy3tool" check "$root/usr/share/mireka/samples/12.hy3" | grep -q "^OK" \
  || fail "hy3tool of the package on its sample 12"
[[ "$(env -u DISPLAY "$root/usr/bin/hy3tool" --version)" == *"@PROJECT_VERSION@"* ]] || fail "hy3tool --version"
# The reader of the package, with the dictionary it depends on.
reading=$("$root/usr/bin/tptool" read "次は、JR駅前です。")
[ "$reading" = "つぎわ、ジェイアールえきまえです。" ] || fail "tptool read gave '$reading'"
"$root/usr/bin/tptool" check "$root/usr/share/mireka/samples/12tp.csv" >/dev/null || fail "tptool check on sample 12"
# A route imported from the installed sample feed.
"$root/usr/bin/hy3tool" from-gtfs "$root/usr/share/mireka/samples/gtfs" M51 "$work/imported" >/dev/null \
  || fail "hy3tool from-gtfs on the installed sample feed"
"$root/usr/bin/hy3tool" check "$work/imported/51.hy3" | grep -q "^OK" || fail "the imported route does not load"

echo "== first start of the installed program"
# Its folder writable (as /usr/bin is for root): the settings still go to the
# user's folder, never beside the installed executable.
home=$work/home
mkdir -p "$home"
rc=0
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  timeout -s TERM 5 "$root/usr/bin/T52-000" >/dev/null 2>&1 || rc=$?
[ "$rc" = 124 ] || [ "$rc" = 143 ] || fail "the installed program ended with $rc before it was stopped"
[ ! -e "$root/usr/bin/T52-000.in4" ] || fail "the installed program wrote its settings beside its executable"
settings=$home/.config/Mireka/T52-000.in4
[ -f "$settings" ] || fail "the first start wrote no settings in the user's folder"
grep -aq "$root/usr/share/mireka/samples" "$settings" || fail "the first settings do not point at the installed samples"

echo "== hardening and reproducible pages"
# Built with Debian's hardening flags: fortified, bound at start, with a
# stack protector (lintian below judges the rest).
grep -q -- "-D_FORTIFY_SOURCE=" "$build/compile_commands.json" || fail "the programs are not built with _FORTIFY_SOURCE"
for tool in T52-000 hy3tool tptool; do
  dynamic=$(readelf -d "$root/usr/bin/$tool")
  grep -Eq "BIND_NOW|FLAGS_1.*NOW" <<<"$dynamic" || fail "$tool is not linked with -z now"
  symbols=$(readelf --dyn-syms -W "$root/usr/bin/$tool")
  grep -q "__stack_chk_fail" <<<"$symbols" || fail "$tool is built without a stack protector"
done
# Dated by the release in the changelog, not by the day of the build.
release=$(date -u -d "$(sed -n 's/^ -- .*>  //p' "@PROJECT_SOURCE_DIR@/packaging/changelog" | head -n1)" +%F)
for page in T52-000 hy3tool tptool; do
  th=$(zcat "$root/usr/share/man/man1/$page.1.gz" | sed -n 's/^\.TH "[^"]*" "1" "\([^"]*\)".*/\1/p')
  [ "$th" = "$release" ] || fail "man $page is dated '$th', not the release $release"
done
# The package says what each of its programs is for.
description=$(dpkg-deb --field "$deb" Description)
for tool in hy3tool tptool; do
  grep -q "$tool" <<<"$description" || fail "the package description does not name $tool"
done

echo "== lintian"
lintian_out=$(lintian --allow-root --display-info --tag-display-limit 0 "$deb" 2>&1 || true)
echo "$lintian_out"
if grep -q "^E:" <<<"$lintian_out"; then
  fail "lintian reports errors"
fi
if grep -Eq "hardening-no-(bindnow|fortify-functions|relro)" <<<"$lintian_out"; then
  fail "lintian finds the package built without Debian's hardening flags"
fi
echo "PASS"
