# Sourced by the browser build's scripts: Debian's emscripten with a configuration of our own.
# The package's cache is read-only and frozen, so each user gets a writable copy, kept per
# emscripten version under the cache folder.
SLUICE_WEB_CACHE="${SLUICE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sluice-web}"

sluice_web_env() {
    local em_root=/usr/share/emscripten
    if [[ ! -x /usr/bin/emcc ]]; then
        echo "sluice: emcc is missing; run tools/web/setup first" >&2
        return 1
    fi
    local version
    version="$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null || echo unknown)"
    local dir="$SLUICE_WEB_CACHE/emscripten-$version"
    if [[ ! -f "$dir/config" ]]; then
        mkdir -p "$dir"
        rm -rf "$dir/cache.tmp"
        cp -r "$em_root/cache" "$dir/cache.tmp"
        chmod -R u+w "$dir/cache.tmp"
        rm -rf "$dir/cache" && mv "$dir/cache.tmp" "$dir/cache"
        cat >"$dir/config" <<CONFIG
EMSCRIPTEN_ROOT = '$em_root'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
CACHE = '$dir/cache'
FROZEN_CACHE = False
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
CONFIG
    fi
    export EM_CONFIG="$dir/config"
    # A node from outside Debian doesn't look in Debian's module folder (acorn, for emcc).
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
}
