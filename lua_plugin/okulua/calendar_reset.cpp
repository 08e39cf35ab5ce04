// Takes the calendar timers away from all switches of this router.
#include "okulua/timers.h"

static void reset_calendar(lua_State *L, const smarthome_defaults_record *defaults, const simpleonoff_record *unit,
                           const device_record *device)
{
    for (const calendar_entry &entry : defaults->calendars)
        if (entry.ain == device->ain && !entry.name.empty())
            require_sent(L, send_command(device, CMD_SWITCH_TIMER_RESET, calendar_payload{.id = unit->id.get()}));
    if (unit->timers[TIMER_CALENDAR].enabled == 0)
        return;
    auto *message = new_message<timer_payload>(L, unit->id, CMD_SWITCH_TIMER, timer_payload::length_for(0));
    message->fields.mode = TIMER_CALENDAR;
    write_message(L, message->header);
}

int pResetSwitchCalTimer(lua_State *L)
{
    const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults();
    if (!defaults)
        return 0;
    for (const simpleonoff_record *unit : walk(okue_list_get_next_simpleonoff))
        if (const device_record *device = okue_list_get_device_by_id(unit->id);
            device && device->id < FIRST_REMOTE_DEVICE_ID)
            reset_calendar(L, defaults, unit, device);
    lua_pushnil(L);
    return 1;
}
