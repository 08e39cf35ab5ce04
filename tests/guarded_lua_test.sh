#!/usr/bin/env bash
# guarded_lua_test.sh SOURCE_DIR FOLDER CXX VIROZUVURAD BOXENV: builds liboku.so.1 as a firmware build would,
# with nothing but the README's settings, against the Lua headers in FOLDER/include, whose luaconf.h demands
# C99 and whose lua.h declares lua_isinteger. The library must then take lua_isinteger from the host.
set -euo pipefail
source=$1 folder=$2 cxx=$3 build=$2/build
fail() { echo "$*" >&2; exit 1; }

# The headers themselves refuse a C++ compiler.
! "$cxx" -fsyntax-only -x c++ -I "$folder/include" - <<<'#include <lua.hpp>' 2>/dev/null ||
    fail "the guard in luaconf.h does not refuse C++"

# Afresh, so that the detection of lua_isinteger runs again rather than coming from the cache of the last run.
cmake --fresh -S "$source" -B "$build" -G Ninja --log-level=WARNING -DOKU_STANDINS=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DLUA_INCLUDE_DIR="$folder/include" -DVIROZUVURAD_LIBRARY="$4" -DBOXENV_LIBRARY="$5" >/dev/null
cmake --build "$build" --target oku

[ "$(nm "$build/liboku.so.1" | awk '$NF == "lua_isinteger" { print $1 }')" = U ] ||
    fail "liboku.so.1 does not take lua_isinteger from the host"
