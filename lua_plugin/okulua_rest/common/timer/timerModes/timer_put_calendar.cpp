// The timer that follows a named calendar.
#include "okulua_rest/common/timer/timerModes/unit_modes.h"
#include "okulua_rest/common/timer/timer_steps.h"

// Nothing once the error is recorded.
static std::optional<std::string_view> stored_name(lua_State *L, const device_record *device)
{
    if (const smarthome_defaults_record *defaults = okue_list_get_smarthome_defaults())
        return calendar_name_of(defaults, device->ain, calendar_match::whole_field);
    luarest_appendError(L, REST_ERR_INTERNAL, "calendar{}", "no smarthome globals for calendar available");
    return std::nullopt;
}

bool get_configuration_timer_calendar(lua_State *L, const device_record *device, const timer_slot &slot)
{
    const auto name = stored_name(L, device);
    if (name)
        set_table(L, "calendar", [&] { set_text(L, "name", *name); });
    return name && slot.enabled;
}

bool is_config_valid_timer_calendar(lua_State *L, const device_record *device)
{
    const auto name = stored_name(L, device);
    if (name && name->empty())
        luarest_appendError(L, REST_ERR_MISSING, "calendar{}", "no valid calendar name set for chosen timerMode");
    return name && !name->empty();
}

rest_result put_configuration_timer_calendar(lua_State *L, const timer_target &target, bool enable)
{
    char name[sizeof(calendar_payload::name)];
    REST_TRY(luarest_get_string_from_table(L, REQUIRED, -1, name, "name"));
    REST_TRY(report_sent(L,
                         send_command(target.device->id, CMD_SWITCH_TIMER_RESET,
                                      calendar_payload{.id = target.device->id, .name = name}),
                         "timer calendar name", "timer calendar"));
    if (!enable)
        return REST_OK;
    REST_TRY(target.make_way_for(L, enable, TIMER_CALENDAR));
    return send_timer_payload(L, target.device, {.mode = TIMER_CALENDAR, .state = TIMER_STATE_ON}, "timer calendar");
}
