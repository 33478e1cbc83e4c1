# Shared by scripts/run and scripts/test: installs what is missing, quickly
# when everything is already there. Sourced, not run.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

APP_PACKAGES=(
    qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-5compat-dev
    qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-templates
    qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qt5compat-graphicaleffects
    qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel qml6-module-qtquick-layouts
    qt6-translations-l10n libsqlitecpp-dev libsqlite3-dev libarchive-dev cmake ninja-build g++ libgl1-mesa-dri
)
TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev qml6-module-qttest qml6-module-qtqml clang libclang-rt-14-dev util-linux sqlite3
    clang-format)
# CPack's Debian generator (dpkg-shlibdeps, file), the checkers of the
# installed desktop entry and metainfo, Debian's package checker and man.
PACKAGE_PACKAGES=(dpkg-dev file desktop-file-utils appstream lintian man-db)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages that are not installed yet.
ensure_packages() {
    local missing=()
    local p
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    # npm comes with some Node.js builds; take Debian's only when there is none.
    if ! command -v npm >/dev/null 2>&1; then
        missing+=(npm)
    fi
    if [ "${#missing[@]}" -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# The font and icon drawings, from the committed lock file.
ensure_node_modules() {
    local stamp="$ROOT/node_modules/.talvo-lock"
    if [ -f "$stamp" ] && cmp -s "$stamp" "$ROOT/package-lock.json"; then
        return
    fi
    (cd "$ROOT" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$ROOT/package-lock.json" "$stamp"
}
