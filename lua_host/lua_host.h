// The one place that includes the host's Lua headers, for the library and the stand-ins alike.
//
// A Lua built with float numbers may insist in its luaconf.h on a C99 compiler, which it recognises
// by __STDC_VERSION__. A C++ compiler never defines that macro, so it is claimed here for the Lua
// headers alone and then put back as it was.
#pragma once

#pragma push_macro("__STDC_VERSION__")
#if defined(__cplusplus) && !defined(__STDC_VERSION__)
#define __STDC_VERSION__ 199901L
#endif
#include <lua.hpp>
#pragma pop_macro("__STDC_VERSION__")
