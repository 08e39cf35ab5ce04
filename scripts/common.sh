# Shared by the scripts in this folder.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs those of the Debian packages that are missing. Only that needs root.
need_packages() {
    local missing=() package as_root=()
    for package; do
        [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    # An unrelated source that cannot be reached must not stop us; the install says if it mattered.
    "${as_root[@]}" apt-get update -qq </dev/null || true
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -qq -y --no-install-recommends "${missing[@]}" </dev/null
}

# Installs what the target lacks and builds it in build/<target>.
build() {
    local target=$1
    need_packages g++ cmake ninja-build liblua5.1-0-dev lua5.1 libyajl-dev lua-unit
    if [ "$target" = router ]; then
        need_packages g++-mips-linux-gnu qemu-user
        "$root/scripts/router-dependencies" "$root/build/router/dependencies"
    fi
    mkdir -p "$root/build/$target"
    (
        flock 9 # several runs may start at once
        [ "$root/build/$target/build.ninja" -nt "$root/CMakePresets.json" ] ||
            cmake -S "$root" --preset "$target" --log-level=WARNING
        cmake --build "$root/build/$target"
    ) 9>"$root/build/$target/.lock"
}

# The C++ files of the project, NUL-separated.
cpp_files() {
    find "$root"/{lua_plugin,protocol,platform,tests} \( -name '*.cpp' -o -name '*.h' \) -print0
}
