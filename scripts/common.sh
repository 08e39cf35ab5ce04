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

# Installs what the target lacks and builds it: build TARGET [FOLDER [CMAKE OPTIONS]], where TARGET is a preset and
# FOLDER defaults to build/TARGET.
build() {
    local target=$1 folder=${2:-$root/build/$1}
    shift $(($# < 2 ? $# : 2))
    need_packages g++ cmake ninja-build liblua5.1-0-dev lua5.1 libyajl-dev lua-unit
    if [ "$target" = router ]; then
        need_packages g++-mips-linux-gnu qemu-user
        "$root/scripts/router-dependencies" "$root/build/router/dependencies"
    fi
    mkdir -p "$folder"
    (
        flock 9 # several runs may start at once
        [ "$folder/build.ninja" -nt "$root/CMakePresets.json" ] ||
            cmake -S "$root" -B "$folder" --preset "$target" --log-level=WARNING "$@"
        cmake --build "$folder"
    ) 9>"$folder/.lock"
}

# Whether FILE is a program for the router's CPU: ELF (7f "ELF"), big-endian (byte 5 is 2), MIPS (machine 8).
is_router_program() {
    local header
    header=$(od -An -tx1 -N20 "$1" | tr -d ' \n')
    [[ $header == 7f454c46??02* && ${header:36:4} == 0008 ]]
}

# The C++ files of the project, NUL-separated.
cpp_files() {
    find "$root"/{lua_plugin,protocol,platform,tests} \( -name '*.cpp' -o -name '*.h' \) -print0
}
