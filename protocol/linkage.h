#pragma once

// Symbols are hidden by default. This marks one that another module links against.
#define OKU_EXPORT extern "C" __attribute__((visibility("default")))
