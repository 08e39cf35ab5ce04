// Templates: their records, the actions sent to their ids, and applying them.
#include "protocol/client/templates.h"
#include "platform/service/commands.h"
#include "protocol/client/control_list.h"
#include "protocol/payloads/rules.h"
#include "protocol/payloads/sun_simulation.h"

#include <cstdio>

// Keeps templates and replays them. A template is a device record plus a template record, and the
// payloads sent to its id are stored per command code by store_action(). Applying it wraps those
// payloads with command_of() and passes them to apply(), once for each member. Backups use the
// same path, with the device's present state as the payload. The command made here only points at
// the payload, which must stay alive until apply() returns.
template <class Payload> static command command_of(uint32_t id, uint32_t code, const Payload &payload)
{
    return {id, code, {reinterpret_cast<const char *>(&payload), sizeof payload}};
}

// Serves both the create and the edit form, and replaces the former members. The unit mask is
// rebuilt from zero as the union of the members' function masks, so that functions of dropped
// members do not linger.
template <class Form> static void configure(template_record *record, const Form &form)
{
    record->apply_mask = form.apply_mask;
    record->flags = form.flags;
    record->metadata = form.metadata.view();
    record->delay = form.members.delay;
    record->member_count = form.members.count;
    record->unit_mask = 0;
    for (size_t i = 0; i < form.members.count; i++) {
        const device_record *member = okue_list_get_device_by_ain(form.members.uids[i].terminated());
        // A uid that names no device still takes a slot, with id 0, because apply_template() finds
        // triggers by the uid alone.
        record->member_slots[i] = {member ? member->id.get() : 0, form.members.uids[i]};
        record->unit_mask = record->unit_mask | (member ? member->function_mask.get() : 0);
    }
}

static template_record *create(const template_create_form &form)
{
    // A form with id 0 gets the first id from FIRST_TEMPLATE_ID upwards that no device holds; any
    // other id is taken as given.
    uint32_t id = form.id != 0 ? form.id.get() : FIRST_TEMPLATE_ID;
    while (form.id == 0 && okue_list_get_device_by_id(id))
        id++;
    // This also catches a search that ran past the template range, before anything is stored.
    if (!is_template_id(id) || okue_list_get_specificTemplate_by_id(id))
        return nullptr;

    char uid[sizeof(uid_text)];
    snprintf(uid, sizeof uid, "tmp5E1000-%05u", id);
    // The device record lets other templates name this one as a member by its uid, and keeps the
    // search above from giving its id out again.
    store::put(device_record{.state = DEVICE_CONNECTED,
                             .id = id,
                             .ain = uid,
                             .name = form.name,
                             .function_mask = FUNCTION_TEMPLATE,
                             .battery_percent = BATTERY_UNKNOWN,
                             .battery_low = BATTERY_UNKNOWN});
    template_record *record =
        store::put(template_record{.id = id, .name = form.name, .uid = uid, .owner_preset = form.owner_preset});
    if (record)
        configure(record, form);
    return record;
}

// At once, whatever the template's delay; a switch-back time never runs out.
static void apply_template(const template_record *record, int depth = 0)
{
    static constexpr std::pair<uint32_t, command_code> UNIT_ACTIONS[] = {
        {APPLY_RELAY_MANUAL, CMD_SWITCH_ON_OFF},
        {APPLY_RELAY_TIMER, CMD_SWITCH_TIMER},
        {APPLY_LEVEL, CMD_LEVEL},
        {APPLY_COLOR, CMD_COLOR},
        {APPLY_THERMOSTAT_TEMPERATURE, CMD_THERMOSTAT_TEMPERATURES},
        {APPLY_THERMOSTAT_TIMER, CMD_THERMOSTAT_TIMER},
        {APPLY_THERMOSTAT_SUMMER | APPLY_THERMOSTAT_HOLIDAYS, CMD_THERMOSTAT_PERIODS},
        {APPLY_THERMOSTAT_TIMER_CONTROL, CMD_THERMOSTAT_SPECIAL_MODE},
    };
    // The first call has depth 0, so four levels run. If A and B name each other, applying A runs
    // A, B, A, B and then stops.
    constexpr int MAX_DEPTH = 3; // scenarios may name each other
    if (!record || depth > MAX_DEPTH)
        return;

    // Triggers have no state of their own to send a command to, so the stored relay action enables
    // or disables them. Anything but SWITCH_OFF enables.
    const on_off_payload *relay = okue_specificTemplate_getPayload_plug_relay(record);
    for (const template_member &member : record->members()) {
        if (auto *trigger = store::by_text<trigger_record>(member.uid); trigger && relay)
            trigger->enabled = relay->state != SWITCH_OFF;
        else if (is_template_id(member.id))
            apply_template(okue_list_get_specificTemplate_by_id(member.id), depth + 1);
        else
            for (const auto &[bits, code] : UNIT_ACTIONS)
                if (const template_action_record *action = store::action_of(record->id, code);
                    action && record->applies(bits))
                    apply(command_of(member.id, code, action->data));
    }
}

// A backup is a template that brings one device back to its present state.
static void refresh_backup(const template_record *backup)
{
    // Backups are made with exactly one member, so the first slot is the device. The commands
    // below go to the backup's own id, which makes them stored actions and leaves the device
    // alone.
    const uint32_t device = backup->member_slots[0].id;
    if (const simpleonoff_record *relay = okue_list_get_simpleonoff_by_id(device))
        apply(command_of(backup->id, CMD_SWITCH_ON_OFF, on_off_payload{.state = relay->state}));
    if (const hkr_record *thermostat = okue_list_get_hkr_by_id(device))
        apply(command_of(backup->id, CMD_THERMOSTAT_TEMPERATURES,
                         temperatures_payload{.set_point = thermostat->set_point}));
}

static void back_up(const template_backup_form &form)
{
    for (const uid_text &ain : std::span(form.devices, form.count)) {
        const device_record *device = okue_list_get_device_by_ain(ain.terminated());
        if (!device)
            continue;
        // A device with a thermostat function is backed up by its set point, any other by its
        // relay state.
        const uint32_t action = device->has(FUNCTION_THERMOSTAT) ? APPLY_THERMOSTAT_TEMPERATURE : APPLY_RELAY_MANUAL;
        // No id is given, so create() picks a free one. Each known device gets its own template:
        // three addresses with one unknown give two backups.
        if (template_record *backup =
                create({.name = device->name, .apply_mask = action, .members = {.count = 1, .uids = {ain}}})) {
            // TEMPLATE_UPDATE_BACKUPS selects templates by this mark.
            backup->is_backup_template = 1;
            refresh_backup(backup);
        }
    }
}

static const on_command change_template(CMD_TEMPLATE, [](const command &received) {
    // The operation and uid are read through this form first; the branches then read the same
    // bytes again in the form that fits the operation.
    const auto named = received.as<template_apply_form>(); // the edit form begins in the same way
    auto *record = store::find<template_record>({.text = named.uid}, store::BY_UID);
    if (named.operation == TEMPLATE_CREATE)
        create(received.as<template_create_form>());
    if (named.operation == TEMPLATE_EDIT && record)
        configure(record, received.as<template_edit_form>());
    // The record may be null for an unknown uid, which apply_template() checks itself.
    if (named.operation == TEMPLATE_APPLY)
        apply_template(record);
    if (named.operation == TEMPLATE_BACK_UP)
        back_up(received.as<template_backup_form>());
    if (named.operation == TEMPLATE_UPDATE_BACKUPS)
        for (const template_record *each : walk(okue_list_get_next_specificTemplate))
            if (each->is_backup_template)
                refresh_backup(each);
});

// A message carries one of the two events, so the other keeps what an earlier message stored.
static void merge_sun_simulation(template_sun_simulation *stored, const sun_simulation_payload &payload)
{
    (payload.event == SIMULATE_SUNRISE ? stored->sunrise : stored->sunset) = payload.setting;
}

static void merge_periods(periods_payload *stored, const periods_payload &payload)
{
    // On a new action the count is 0 and every entry is marked unset. After the first merge the
    // count is full and this loop does nothing, which preserves earlier periods.
    for (size_t i = stored->count; i < stored->entries.size(); i++)
        stored->entries[i] = unset_period(i);
    stored->count = stored->entries.size();
    // Entries are placed by their own index, not their position in the message; an index beyond
    // the array is dropped.
    for (size_t i = 0; i < std::min<size_t>(payload.count, payload.entries.size()); i++)
        if (const thermostat_period &period = payload.entries[i]; period.index < stored->entries.size())
            stored->entries[period.index] = period;
}

// A template has a timer or a countdown, not both.
static void end_countdown(uint32_t id)
{
    if (zel_home__controlList_getById(global_data.control_list, id))
        apply(command_of(id, CMD_SWITCH_RULE, countdown_rule(id, 0, SWITCH_OFF)));
}

static void store_action(const command &received)
{
    // The same command codes are also sent to ordinary devices, whose handlers are elsewhere, so
    // ids without a template are ignored here.
    if (!okue_list_get_specificTemplate_by_id(received.id))
        return;
    const template_action_record *stored = store::action_of(received.id, received.code);
    // Work starts from a copy of the stored action, because the merges below must keep the parts
    // this message does not mention.
    template_action_record action = stored ? *stored : template_action_record{.id = received.id, .code = received.code};
    if (received.code == CMD_SUN_SIMULATION)
        merge_sun_simulation(reinterpret_cast<template_sun_simulation *>(action.data),
                             received.as<sun_simulation_payload>());
    else if (received.code == CMD_THERMOSTAT_PERIODS)
        merge_periods(reinterpret_cast<periods_payload *>(action.data), received.as<periods_payload>());
    else
        std::copy_n(received.as<command_payload>().data(), sizeof action.data, action.data);
    store::put(action);

    // A timer without entries leaves a countdown running.
    if (received.code == CMD_SWITCH_TIMER && received.as<timer_payload>().count > 0)
        end_countdown(received.id);
}

// Turns each row of the action list into a table entry, using only its code; an action added to
// that list is thus stored without further changes here.
#define STORE_ACTION(getter, payload, code) {code, store_action},
static const on_command store_actions[] = {OKUE_TEMPLATE_ACTIONS(STORE_ACTION)};
