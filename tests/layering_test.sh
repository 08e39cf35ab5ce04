#!/usr/bin/env bash
# Includes point one way.
cd "$(dirname "$0")/.." || exit
status=0

# forbid FOLDER PATTERN: no file in the folder includes a header that matches.
forbid() {
    ! grep -rsE "#include [\"<]($2)" "$1" --exclude=module.cpp || status=1
}

# The Lua headers come in through lua_host/ alone, which the library and the stand-ins share.
! grep -rsnE '#include ["<](lua|lualib|lauxlib|luaconf)\.hp*[">]' lua_plugin protocol platform tests \
    --include='*.cpp' --include='*.h' || status=1
forbid protocol 'core|okulua|presets|platform|lua'
forbid platform 'core|okulua|presets|lua_plugin'
forbid lua_plugin platform
forbid lua_plugin/core 'okulua|presets'
forbid lua_plugin/presets 'okulua|lua|core/(lua_|call\.h)'
forbid lua_plugin/okulua okulua_rest
forbid lua_plugin/okulua_rest 'okulua/|presets'
exit $status
