// The router has no libstdc++, but its headers refer to this from range checks that the optimiser
// does not always remove (string_view::starts_with, for one).
#include <cstdlib>
#include <string_view>

void std::__throw_out_of_range_fmt(const char *, ...) { abort(); }
