// An enumeration is one table of {text, value} rows, read in both directions.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

template <class Value> struct named {
    const char *text;
    Value value;
};

template <class Value, size_t N>
const char *text_of(const named<Value> (&table)[N], std::type_identity_t<Value> value, const char *fallback = "unknown")
{
    for (const auto &row : table)
        if (row.value == value)
            return row.text;
    return fallback;
}

template <class Value, size_t N> std::optional<Value> value_of(const named<Value> (&table)[N], std::string_view text)
{
    for (const auto &row : table)
        if (text == row.text)
            return row.value;
    return std::nullopt;
}

// The first row with whose keyword the text begins.
template <class Value, size_t N>
std::optional<Value> value_of_prefix(const named<Value> (&table)[N], std::string_view text)
{
    for (const auto &row : table)
        if (text.starts_with(row.text))
            return row.value;
    return std::nullopt;
}
