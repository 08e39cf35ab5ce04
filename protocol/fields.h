// The two field types that every layout is made of. Both have alignment 1, so a struct of them has
// no hidden padding and can be read at any address.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#define PIN_OFFSET(type, field, offset) static_assert(offsetof(type, field) == (offset))
#define PIN_SIZE(type, size) static_assert(sizeof(type) == (size) && alignof(type) == 1)

// A number or enumeration that is big-endian in memory on every machine.
template <class T> class be {
  public:
    be() = default;
    constexpr be(T value) : bytes(std::bit_cast<storage>(swapped(std::bit_cast<word>(value)))) {}
    constexpr operator T() const { return std::bit_cast<T>(swapped(std::bit_cast<word>(bytes))); }
    constexpr T get() const { return *this; } // for printf and for type deduction

  private:
    using storage = std::array<uint8_t, sizeof(T)>;
    using word = std::conditional_t<sizeof(T) == 2, uint16_t, std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>;

    static constexpr word swapped(word value)
    {
        if constexpr (std::endian::native == std::endian::big)
            return value;
        else if constexpr (sizeof(T) == 2)
            return __builtin_bswap16(value);
        else if constexpr (sizeof(T) == 4)
            return __builtin_bswap32(value);
        else
            return __builtin_bswap64(value);
    }

    storage bytes;
};

// A fixed-width, NUL-padded text. One that was read from a record may fill its field and lack the
// NUL; one that we write is cut to N - 1 bytes and always has it.
template <size_t N> class text {
  public:
    text() = default;
    text(std::string_view value) : bytes{} { std::copy_n(value.data(), std::min(value.size(), N - 1), bytes); }
    text(const char *value) : text(std::string_view(value)) {}

    std::string_view view() const { return {bytes, strnlen(bytes, N)}; }
    operator std::string_view() const { return view(); }
    std::string_view whole() const { return {bytes, N}; } // with its padding
    bool empty() const { return bytes[0] == '\0'; }

    // A C string for a lookup or a printf argument. It lives until the end of the statement: never store it.
    const char *terminated(std::array<char, N + 1> &&copy = {}) const
    {
        std::memcpy(copy.data(), bytes, N);
        return copy.data();
    }

    bool operator==(const text &other) const { return view() == other.view(); }
    bool operator==(std::string_view other) const { return view() == other; }
    bool operator==(const char *other) const { return view() == other; }
    // As strncmp over the field's width: a request longer than the field equals it when its first N bytes do.
    bool equals_cut(std::string_view other) const { return view() == other.substr(0, N); }

  private:
    char bytes[N];
};

// The used slots of an array whose count comes from a record, and so may be too large.
template <class Item, size_t N> std::span<const Item> first_of(const Item (&slots)[N], size_t count)
{
    return {slots, std::min(count, N)};
}

using uid_text = text<20>; // the AIN of a device, unit, group or template, or an ident
using name_text = text<80>;
using mac_address = std::array<uint8_t, 6>;
using uuid_bytes = std::array<uint8_t, 16>;
