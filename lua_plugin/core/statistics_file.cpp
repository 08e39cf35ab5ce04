#include "core/statistics_file.h"

#include <ctime>

template <class Word> static std::optional<uint32_t> sample_of(const uint8_t *samples, uint32_t n)
{
    constexpr uint32_t NO_VALUE = 1U << (8 * sizeof(Word) - 1);
    const uint32_t value = reinterpret_cast<const Word *>(samples)[n];
    return value == NO_VALUE ? std::nullopt : std::optional(value);
}

std::optional<uint32_t> statistics_level::sample(uint32_t n) const
{
    if (n >= stored)
        return std::nullopt;
    if (width == 1)
        return sample_of<uint8_t>(samples, n);
    return width == 2 ? sample_of<be<uint16_t>>(samples, n) : sample_of<be<uint32_t>>(samples, n);
}

bool statistics_level::is_older_than(uint32_t seconds) const
{
    // In 32 bits, like the file's times: a time less than `seconds` before the end of their range wraps,
    // and is old.
    return newest_time != 0 && newest_time + seconds < uint32_t(time(nullptr));
}

// Stops at the kind's entry or at the end mark; null when neither lies within `size` bytes and the first
// MAX_KINDS entries.
static const statistics_directory_entry *okulua_stats_find_kind(const uint8_t *directory, size_t size, uint32_t kind)
{
    const auto *entry = reinterpret_cast<const statistics_directory_entry *>(directory);
    for (size_t left = std::min<size_t>(size / sizeof *entry, MAX_KINDS); left > 0; left--, entry++)
        if (entry->kind == kind || entry->kind == STATISTIC_NONE)
            return entry;
    return nullptr;
}

statistics_levels::statistics_levels(statistics_file content, uint32_t kind) : file(content)
{
    const statistics_directory_entry *entry = okulua_stats_find_kind(file.data(), file.size(), kind);
    in_directory = entry && entry->kind != STATISTIC_NONE;
    if (!in_directory)
        return;
    const size_t offset = std::min<size_t>(entry->headers_offset, file.size());
    const size_t room = (file.size() - offset) / sizeof(statistics_level_header);
    headers = {reinterpret_cast<const statistics_level_header *>(file.data() + offset),
               std::min<size_t>({entry->level_count, room, MAX_LEVELS})};
}

std::optional<statistics_level> statistics_levels::level(uint32_t index) const
{
    if (index >= count())
        return std::nullopt;
    const statistics_level_header header = headers[index];
    const uint32_t width = header.width;
    const uint32_t stored = header.stored;
    // The samples from `stored` on have no value yet, and need not be in the file.
    const uint64_t end = header.samples_offset + uint64_t(width) * stored;
    if ((width != 1 && width != 2 && width != 4) || end > file.size())
        return std::nullopt;
    return statistics_level{.index = index,
                            .interval = header.interval,
                            .stored = stored,
                            .capacity = header.capacity,
                            .width = width,
                            .newest_time = header.newest_time,
                            .samples = file.data() + header.samples_offset.get()};
}

std::optional<statistics_level> statistics_levels::finest_for(statistics_period period) const
{
    std::optional<statistics_level> finest;
    for (uint32_t index = 0; index < count(); index++) {
        const auto candidate = level(index);
        if (candidate && period.is_served_by(*candidate) && (!finest || candidate->interval < finest->interval))
            finest = candidate;
    }
    return finest;
}

std::optional<uint32_t> okulua_stats_first_valid_value(const statistics_levels &levels)
{
    const auto level = levels.level(0);
    for (uint32_t n = 0, end = level ? std::min(level->stored, MAX_SAMPLES_WALKED) : 0; n < end; n++)
        if (const auto value = level->sample(n))
            return value;
    return std::nullopt;
}

statistics_status position_on_kind(const statistics_state &state, statistics_cursor *cursor, const uint8_t *directory,
                                   uint32_t *level_count, uint32_t kind)
{
    if (!directory)
        return STATISTICS_NO_FILE;
    const size_t size = directory == state.mapping.address ? state.mapping.size : SIZE_MAX;
    cursor->entry = okulua_stats_find_kind(directory, size, kind);
    cursor->header = nullptr;
    if (!cursor->entry || cursor->entry->kind == STATISTIC_NONE)
        return STATISTICS_NO_KIND;
    if (level_count)
        *level_count = cursor->entry->level_count;
    return STATISTICS_OK;
}
