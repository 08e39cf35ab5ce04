#!/usr/bin/env bash
# guarded_lua_test.sh SOURCE_DIR FOLDER CXX: builds the whole project, the library with the README's firmware
# settings and the stand-ins beside it, against the Lua headers in FOLDER/include, whose luaconf.h demands C99 and
# includes a header of its own folder, and whose lua.h declares lua_isinteger. The library must then take
# lua_isinteger from the host.
set -euo pipefail
source=$1 folder=$2 cxx=$3 build=$2/build
fail() { echo "$*" >&2; exit 1; }

# The headers themselves refuse a C++ compiler.
! "$cxx" -fsyntax-only -x c++ -I "$folder/include" - <<<'#include <lua.hpp>' 2>/dev/null ||
    fail "the guard in luaconf.h does not refuse C++"

# Afresh, so that the detection of lua_isinteger runs again rather than coming from the cache of the last run.
cmake --fresh -S "$source" -B "$build" -G Ninja --log-level=WARNING -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DLUA_INCLUDE_DIR="$folder/include" >/dev/null
cmake --build "$build"

[ "$(nm "$build/liboku.so.1" | awk '$NF == "lua_isinteger" { print $1 }')" = U ] ||
    fail "liboku.so.1 does not take lua_isinteger from the host"
