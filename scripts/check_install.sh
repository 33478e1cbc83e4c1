# Checks what `cmake --install` and the Debian package of the build in
# $BUILD deliver: the files desktops read, their validity, and that the
# installed program starts and creates its library.db. Sourced by
# scripts/test after common.sh.

APP_ID=app.talvo.Talvo
INSTALLED=(
    bin/talvo
    share/man/man1/talvo.1.gz
    share/doc/talvo/copyright
    share/doc/talvo/changelog.gz
    "share/applications/$APP_ID.desktop"
    "share/metainfo/$APP_ID.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$APP_ID.svg"
)
for size in 16 22 24 32 48 64 128 256 512; do
    INSTALLED+=("share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done

check_failed() {
    echo "Install check failed: $*" >&2
    exit 1
}

check_install() {
    local stage prefix deb listing file home pid version license report
    stage="$(mktemp -d)"
    # shellcheck disable=SC2064  # the folder is known now
    trap "rm -rf '$stage'" EXIT
    prefix="$stage/prefix"

    cmake --install "$BUILD" --prefix "$prefix" >/dev/null
    for file in "${INSTALLED[@]}"; do
        [ -s "$prefix/$file" ] || check_failed "cmake --install did not put $file under the prefix"
    done
    desktop-file-validate "$prefix/share/applications/$APP_ID.desktop" ||
        check_failed "desktop-file-validate rejects $APP_ID.desktop"
    appstreamcli validate --no-net "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
        check_failed "appstreamcli rejects $APP_ID.metainfo.xml"

    # `man talvo` finds the page, which man reads without a warning.
    MANPATH="$prefix/share/man" man -w talvo >/dev/null || check_failed "man does not find talvo's page"
    [ -z "$(MANPATH="$prefix/share/man" LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings talvo 2>&1 >/dev/null)" ] ||
        check_failed "man warns about talvo.1: $(MANPATH="$prefix/share/man" man --warnings talvo 2>&1 >/dev/null)"
    # The copyright file is machine-readable and credits what ships inside.
    file="$prefix/share/doc/talvo/copyright"
    head -n 1 "$file" | grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" ||
        check_failed "the copyright file is not in the machine-readable format"
    for license in "License: GPL-3+" "License: OFL-1.1" "MIT" "Poppins" "iconoir"; do
        grep -q "$license" "$file" || check_failed "the copyright file does not mention $license"
    done
    # The version is the project's, wherever it is told.
    version="$("$prefix/bin/talvo" --version)"
    grep -q "release version=\"${version#Talvo }\"" "$prefix/share/metainfo/$APP_ID.metainfo.xml" ||
        check_failed "the metainfo's release is not $version"

    (cd "$BUILD" && cpack -G DEB -B "$stage/package" >/dev/null)
    deb="$(ls "$stage"/package/*.deb)"
    listing="$(dpkg-deb -c "$deb")"
    for file in "${INSTALLED[@]}"; do
        grep -q " \./usr/$file\$" <<<"$listing" || check_failed "$(basename "$deb") lacks /usr/$file"
    done
    [ "$(dpkg-deb -f "$deb" Version)" = "${version#Talvo }" ] || check_failed "the package's version is not $version"
    # Debian's checker finds neither an error nor a warning (as root it
    # must be told that this is on purpose).
    report="$(lintian --allow-root --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1)" || {
        echo "$report" >&2
        check_failed "lintian finds errors or warnings in $(basename "$deb")"
    }
    echo "lintian on $(basename "$deb"): ${report:-no error, no warning}"
    # Libraries found by dpkg-shlibdeps, and the QML modules loaded at run time.
    for file in libqt6quick6 libsqlite3-0 qml6-module-qtquick-controls qml6-module-qt5compat-graphicaleffects; do
        dpkg-deb -f "$deb" Depends | grep -q "\b$file\b" || check_failed "$(basename "$deb") does not depend on $file"
    done

    # The installed program has no flag to quit: start it, wait until the
    # file exists with its schema, then stop it. `timeout` ends it whatever
    # happens, so this never hangs.
    home="$stage/home"
    mkdir -p "$home"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen \
        timeout --kill-after=5 120 "$prefix/bin/talvo" >"$stage/talvo.log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null && [ ! -s "$home/Documents/library.db" ]; do
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ ! -s "$home/Documents/library.db" ]; then
        cat "$stage/talvo.log" >&2
        check_failed "the installed program did not create Documents/library.db"
    fi
    echo "Install and package checks passed ($(basename "$deb"))"
}
