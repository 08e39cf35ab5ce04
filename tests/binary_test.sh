#!/usr/bin/env bash
# binary_test.sh BUILD_DIR READELF: what liboku.so.1 needs, offers and installs.
set -euo pipefail
build=$1 readelf=$2 library=$1/liboku.so.1
fail() { echo "$*" >&2; exit 1; }

dynamic=$("$readelf" -d "$library")
grep -q 'SONAME.*\[liboku.so.1\]' <<<"$dynamic" || fail "wrong soname"
unexpected=$(grep NEEDED <<<"$dynamic" | grep -vE '\[(lib(c|m|yajl|virozuvurad|boxenv|asan|ubsan)|ld)\.so' || true)
[ -z "$unexpected" ] || fail "needs: $unexpected"

symbols=$("$readelf" -W --dyn-syms "$library" | awk '$5 == "GLOBAL" || $5 == "WEAK"')
! grep -E 'UND +(_Z|__gxx|__cxa_(guard|throw|pure))' <<<"$symbols" || fail "uses the C++ run-time library"

# The linker and the sanitizers add names of their own, which begin with an underscore.
exported=$(awk '$7 != "UND" && $8 !~ /^_[^Z]/ { print $8 }' <<<"$symbols" | sort)
diff <(sort "$(dirname "$0")/exports.txt") - <<<"$exported" || fail "the exports differ from exports.txt"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root" >/dev/null
[ "$(find "$root" ! -type d -printf '%f\n' | sort | xargs)" = "liboku.so liboku.so.1" ] || fail "installs other files"
[ -f "$root/lib/lua/5.1/liboku.so" ] || fail "Lua would not find the installed module"
