// The command that tells an alert or a button what to act on, and when.
#pragma once

#include "protocol/records/button.h"

// CMD_SWITCH_ACTION_CONFIG, at its own length: the UIDs of the destinations follow these fields.
struct switch_action_payload {
    switch_action_settings settings;
    uint8_t endmonth;
    uint8_t endday;
    uint8_t childrenCount;
    uint8_t reserved_27;
    switch_action_sun_times sun;

    static constexpr size_t length_for(size_t count)
    {
        return sizeof(switch_action_payload) + count * sizeof(uid_text);
    }
    size_t length() const { return length_for(childrenCount); }
    std::span<uid_text> destinations() { return {reinterpret_cast<uid_text *>(this + 1), childrenCount}; }

    void set_dates(short_date start, short_date end)
    {
        settings.startyear = start.year;
        settings.startmonth = start.month;
        settings.startday = start.day;
        settings.endyear = end.year;
        endmonth = end.month;
        endday = end.day;
    }

    // All that a template can be made to do.
    void switch_on_for_good()
    {
        settings.switchToState = SWITCH_ON;
        settings.switchAction = DURATION_PERMANENT;
        settings.switchActionTimeout = 0;
    }
};
PIN_OFFSET(switch_action_payload, sun, 28);
PIN_SIZE(switch_action_payload, 52);

// The dates of the fixed period of a switch_action_config or a switch_action_payload.
template <class Action> short_date start_date_of(const Action &action)
{
    return {action.settings.startyear, action.settings.startmonth, action.settings.startday};
}
template <class Action> short_date end_date_of(const Action &action)
{
    return {action.settings.endyear, action.endmonth, action.endday};
}
