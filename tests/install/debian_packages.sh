#!/usr/bin/env bash
# Builds the Debian packages with CPack from the build folder and checks them: the files each one
# holds (dpkg -c), their dependencies on the libraries the programs link, the font links into
# fonts-dosis, the packaged systemd units (systemd-analyze verify), and lintian, which must report
# neither errors nor warnings. Usage: debian_packages.sh BUILD_FOLDER
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vorlo-packages-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
version=$(dpkg-deb -f "$work"/out/vorlo_*.deb Version)
game=$work/out/vorlo_${version}_amd64.deb
server=$work/out/vorlo-server_${version}_amd64.deb
[ -f "$game" ] && [ -f "$server" ] || fail "cpack made $(ls "$work/out"/*.deb)"

expect_files() { # PACKAGE FILE...
    local package=$1
    shift
    dpkg -c "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$work/listing"
    for file in "$@"; do
        grep -qxF "$file" "$work/listing" || fail "$(basename "$package") lacks $file"
    done
}
expect_files "$game" /usr/games/vorlo /usr/games/vorlo-sim /usr/share/vorlo/sprites_0-hd.plist \
    /usr/share/vorlo/sprites_0-hd.png /usr/share/vorlo/background_menu.png /usr/share/vorlo/audio/22_jump.mp3 \
    /usr/share/vorlo/Dosis-Bold.otf /usr/share/vorlo/Dosis-Regular.otf /usr/share/applications/vorlo.desktop \
    /usr/share/metainfo/app.vorlo.vorlo.metainfo.xml /usr/share/icons/hicolor/16x16/apps/vorlo.png \
    /usr/share/icons/hicolor/48x48/apps/vorlo.png /usr/share/icons/hicolor/512x512/apps/vorlo.png \
    /usr/share/man/man6/vorlo.6.gz /usr/share/man/man6/vorlo-sim.6.gz /usr/share/doc/vorlo/copyright \
    /usr/share/doc/vorlo/changelog.gz
expect_files "$server" /usr/bin/vorlo-server /usr/share/vorlo-server/web/index.html \
    /usr/share/vorlo-server/web/lost-profile.html /usr/share/vorlo-server/web/app.js \
    /usr/lib/systemd/system/vorlo-server.service /usr/lib/systemd/system/vorlo-server@.service \
    /usr/lib/sysusers.d/vorlo-server.conf \
    /usr/share/doc/vorlo-server/examples/nginx-vorlo-server.conf /usr/share/man/man1/vorlo-server.1.gz \
    /usr/share/doc/vorlo-server/copyright /usr/share/doc/vorlo-server/changelog.gz
if dpkg -c "$game" | grep -q "server"; then
    fail "the game's package holds server files"
fi
for script in postinst prerm postrm; do
    dpkg-deb -I "$server" "$script" >/dev/null || fail "vorlo-server has no $script"
done

expect_depends() { # PACKAGE NAME...
    local depends
    depends=$(dpkg-deb -f "$1" Depends)
    shift
    for name in "$@"; do
        grep -qE "(^|, )$name( |,|$)" <<<"$depends" || fail "no dependency on $name in: $depends"
    done
}
expect_depends "$game" libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libsdl2-image-2.0-0 libcurl4 fonts-dosis
expect_depends "$server" libsqlite3-0 libpq5 libssl3 libcurl4 systemd

mkdir "$work/game" "$work/server"
dpkg-deb -x "$game" "$work/game"
dpkg-deb -x "$server" "$work/server"
for font in Dosis-Bold.otf Dosis-Regular.otf; do
    target=$(readlink "$work/game/usr/share/vorlo/$font")
    case $target in /*) fail "$font links to the absolute $target" ;; esac
    [ -f "$(realpath -m "/usr/share/vorlo/$target")" ] || fail "$font links to $target, not a font of fonts-dosis"
done
# The packages name this project's home page and maintainer, no template's; the home page is the
# server's pages, and the metadata's screenshot under it is a file the server package serves.
homepage=$(dpkg-deb -f "$game" Homepage)
for package in "$game" "$server"; do
    for field in Homepage Maintainer; do
        value=$(dpkg-deb -f "$package" "$field")
        case $value in "" | *example.*) fail "$(basename "$package") has the placeholder $field '$value'" ;; esac
    done
    [ "$(dpkg-deb -f "$package" Homepage)" = "$homepage" ] || fail "the packages name different home pages"
done
case $homepage in */web/) ;; *) fail "the home page $homepage is not the server's pages" ;; esac
shot=$(sed -n 's|.*<image type="source"[^>]*>\(.*\)</image>.*|\1|p' \
    "$work/game/usr/share/metainfo/app.vorlo.vorlo.metainfo.xml")
case $shot in "$homepage"?*) ;; *) fail "the screenshot $shot is not under the home page $homepage" ;; esac
[ -f "$work/server/usr/share/vorlo-server/web/${shot#"$homepage"}" ] ||
    fail "the server's pages do not hold the screenshot $shot"
for name in vorlo-server.service vorlo-server@.service; do
    unit=$work/server/usr/lib/systemd/system/$name
    grep -q "^ExecStart=/usr/bin/vorlo-server " "$unit" || fail "the packaged $name does not start /usr/bin/vorlo-server"
    bash "$source_dir/tests/scripts/server_deploy_unit.sh" "$build" "$unit" || fail "the packaged $name"
done

lintian_ok=1
lintian --fail-on error,warning "$game" "$server" >"$work/lintian.log" 2>&1 || lintian_ok=0
grep -v "running with root privileges" "$work/lintian.log" || true
[ "$lintian_ok" -eq 1 ] || fail "lintian"
echo "vorlo and vorlo-server $version built; lintian reports no errors or warnings"
