// Units that switch on for a minute when a call comes in.
#include "presets/building_blocks.h"

constexpr uint16_t INDICATION_MINUTES = 1;

static bool preset_lua_helper_call_indication_configure_template_onoff(const template_record *target,
                                                                       const preset_kind &,
                                                                       const preset_settings &settings)
{
    if (!target)
        return PRESET_FAILS(HERE, "error getting coming/leaving onoff template");
    template_data data{};
    set_template_data_from_old_config(target, &data);
    data.members.count = 0;
    for (const uid_text &unit : settings.entries())
        data.add_member(unit);

    if (!send_template_edit(data))
        return PRESET_FAILS(HERE, "error sending edit call onoff template children payload");
    if (!send_command(target->id, CMD_SWITCH_ON_OFF, on_off_payload{.state = SWITCH_ON}))
        return PRESET_FAILS(HERE, "error sending edit call onoff template payload");
    if (!send_command(target->id, CMD_SWITCH_BACK_TIMER, switch_back_payload{.minutes = INDICATION_MINUTES}))
        return PRESET_FAILS(HERE, "error sending edit call switchbacktimer template payload");
    return true;
}

constexpr uint8_t ON_OFF_SLOT = 2;
const preset_action CALL_ACTIONS[] = {
    {APPLY_RELAY_MANUAL, ON_OFF_SLOT, "ON_OFF", nullptr, "onoff",
     preset_lua_helper_call_indication_configure_template_onoff},
};

static bool preset_lua_helper_lua_get_call_indication(const preset_record *record, const preset_kind &,
                                                      preset_settings *settings)
{
    if (std::count(record->children.begin(), record->children.begin() + ON_OFF_SLOT + 1, "") > 0)
        return PRESET_FAILS(HERE, "call indication, missing onoff, phone trigger or scenario ident");
    if (!template_in_slot(record, SCENARIO_SLOT))
        return PRESET_FAILS(HERE, "call indication, no scenario for ident found");

    const trigger_record *trigger = okue_list_get_trigger_by_ident(record->children[TRIGGER_SLOT].terminated());
    if (!trigger)
        return PRESET_FAILS(HERE, "call indication, no phone trigger for ident found");
    if (trigger->event_count != 1)
        return PRESET_FAILS(HERE, "call indication, no phone trigger event found");
    if (trigger->events[0].type != EVENT_INCOMING_CALL)
        return PRESET_FAILS(HERE, "call indication, phone trigger has wrong type");
    settings->remote_number_filter = trigger->events[0].telephony.remote_number_filter;

    const template_record *on_off = template_in_slot(record, ON_OFF_SLOT);
    if (!on_off)
        return PRESET_FAILS(HERE, "call indication, onoff template not found");
    if (!on_off->applies(APPLY_RELAY_MANUAL))
        return PRESET_FAILS(HERE, "call indication, onoff template wrong apply_mask");
    if (on_off->member_count > MAX_PRESET_LIST)
        preset_log_warning(HERE, "maximum units onoff call preset reached\n");
    for (const template_member &member :
         on_off->members().first(std::min<size_t>(on_off->member_count, MAX_PRESET_LIST)))
        if (okue_list_get_device_by_ain(member.uid.terminated()))
            settings->list[settings->list_count++] = member.uid;

    settings->active = trigger->enabled && settings->list_count > 0;
    return true;
}

// The units and the filter are set apart: a refused set-up of the template still lets the new filter reach the
// trigger, and the edit fails all the same.
static bool preset_lua_helper_edit_call_indication(const preset_record &old, const preset_kind &kind,
                                                   const preset_settings &before, const preset_settings &after)
{
    const bool units_set = after.has_same_list(before) || configure_templates(kind, after, after.actions);
    const bool filter_set = (before.valid && after.remote_number_filter == before.remote_number_filter) ||
                            preset_lua_helper_common_edit_trigger(kind, after, old.children[TRIGGER_SLOT]);
    return units_set && filter_set;
}

const preset_family CALL_INDICATION{"call indciation", "call_indication", "preset doesn't exists",
                                    preset_lua_helper_lua_get_call_indication, preset_lua_helper_edit_call_indication};
