// The smartmeter interface: the state of a meter reader, and which meters it has read.
#include "core/hex.h"
#include "okulua_rest/units/interfaces.h"

// By bit of the reader's status flags.
static constexpr const char *METER_STATES[] = {"reducedResolution", "noValidData",      "noData",
                                               "temporaryNoData",   "newMeterDetected", "scatteredLight"};

static void append_states(lua_State *L, uint32_t flags)
{
    for (size_t bit = 0; bit < std::size(METER_STATES); bit++)
        if (flags >> bit & 1)
            append_text(L, METER_STATES[bit]);
}

static void append_changes(lua_State *L, const smartmeter_record &meter)
{
    for (const meter_change &change : meter.changes)
        if (change.time != 0)
            append_table(L, [&] {
                set_integer(L, "changeTimestamp", change.time);
                set_integer(L, "oldEnergy", change.energy_before);
                set_integer(L, "newEnergy", change.energy_after);
            });
}

static void get_base_smartmeterInterface(lua_State *L, const device_record *unit, const device_record *reader)
{
    REST_BUILD(L, set_list(L, "smartmeterState", [&] { append_states(L, reader->status_flags); }));

    const smartmeter_record *meter = okue_list_get_smartmeter_by_id(unit->id);
    if (!meter) {
        rest_log_error(HERE, "smartmeter for unit '%s-%s' not available", unit->name.terminated(),
                       unit->ain.terminated());
        return;
    }
    REST_BUILD(L, set_text(L, "smartmeterId", hex_text(meter->meter_id)));
    REST_BUILD(L, set_list(L, "changes", [&] { append_changes(L, *meter); }));
}

void get_smartmeterInterface(lua_State *L, const unit_context &unit)
{
    const device_record *parent = okue_list_get_device_by_id(REST_get_parent_device_id(unit.device));
    const device_record *reader = parent ? parent : unit.device;
    if (!REST_device_is_mxr730(reader))
        return;

    luarest_newtable(L, 4);
    set_interface_state(L, unit, !reader->meter_data_unavailable);
    if (!reader->meter_data_unavailable)
        REST_BUILD(L, get_base_smartmeterInterface(L, unit.device, reader));
    lua_setfield(L, -2, "smartmeterInterface");
}
