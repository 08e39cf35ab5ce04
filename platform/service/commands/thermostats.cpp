// Thermostats and their groups.
#include "platform/service/commands.h"
#include "protocol/payloads/thermostat.h"

// Applies thermostat commands to the stored records. HANDLERS binds each command code to a
// to_each() made for one payload type and one change function, and to_each() runs that function on
// every thermostat the command's id targets. The change functions write the record they are given,
// except that window sensor pairs are kept as records of their own. Where a payload has a value
// for "leave as it is", set_unless() does the skipping.
template <class Payload, void (*change)(hkr_record &, const Payload &)> static void to_each(const command &received)
{
    for (hkr_record *thermostat : targets<hkr_record>(received.id))
        change(*thermostat, received.as<Payload>());
}

// The caller names the value that means unchanged, since it differs between temperatures,
// half-degree offsets and window settings.
template <class Byte> static void set_unless(Byte unchanged, Byte &setting, Byte value)
{
    if (value != unchanged)
        setting = value;
}

// A named preset or an explicit set point wins over a shift, which counts only when the set point
// is unset.
static uint8_t new_set_point(const hkr_record &thermostat, const temperatures_payload &payload)
{
    if (payload.set_point == TEMPERATURE_REDUCED)
        return thermostat.reduced;
    if (payload.set_point == TEMPERATURE_COMFORT)
        return thermostat.comfort;
    if (payload.set_point != TEMPERATURE_UNSET)
        return payload.set_point;
    // A set point that is not a temperature cannot be shifted and stays as it is.
    if (payload.shift == HALF_DEGREES_UNSET || !is_celsius(thermostat.set_point))
        return thermostat.set_point;
    // The sum is formed as int, so it cannot wrap in a byte before it is clamped. From 40, a shift
    // of 4 gives 44, or TEMPERATURE_HIGHEST if that is lower.
    return std::clamp<int>(thermostat.set_point + payload.shift, TEMPERATURE_LOWEST, TEMPERATURE_HIGHEST);
}

static void set_temperatures(hkr_record &thermostat, const temperatures_payload &payload)
{
    // The presets must be stored before the set point is worked out: a message that sets comfort
    // to 42 and asks for TEMPERATURE_COMFORT then gets 42, not the former value.
    set_unless<uint8_t>(TEMPERATURE_UNSET, thermostat.reduced, payload.reduced);
    set_unless<uint8_t>(TEMPERATURE_UNSET, thermostat.comfort, payload.comfort);
    set_unless(HALF_DEGREES_UNSET, thermostat.offset, payload.offset);
    thermostat.set_point = new_set_point(thermostat, payload);
    // Zero means that no time was sent, and the stored one remains.
    if (payload.set_point_time != 0)
        thermostat.set_point_time = payload.set_point_time;
}

// The record always holds an end time.
static void set_special_mode(hkr_record &thermostat, const special_mode_payload &payload)
{
    const bool is_duration =
        payload.mode == BOOST_FOR || payload.mode == WINDOW_OPEN_FOR || payload.mode == OVERRIDE_FOR;
    // Adding 1 relies on each of these duration modes being directly followed in its enumeration
    // by the mode with an end time. Keep those pairs adjacent.
    thermostat.special_mode = is_duration ? payload.mode + 1 : payload.mode.get();
    // Sent at 1000 with a duration of 600, the end is 1600; for other modes the time is stored as
    // received.
    thermostat.special_mode_end = is_duration ? payload.sent_at + payload.time : payload.time.get();
    thermostat.special_mode_start = payload.sent_at;
    set_unless<uint8_t>(TEMPERATURE_UNSET, thermostat.override_temperature, payload.temperature);
}

static void set_window_open(hkr_record &thermostat, const window_open_payload &payload)
{
    set_unless(WINDOW_OPEN_UNCHANGED, thermostat.window_open_sensitivity, payload.sensitivity);
    set_unless(WINDOW_OPEN_UNCHANGED, thermostat.window_open_minutes, payload.minutes);
}

static void set_window_sensor(hkr_record &thermostat, const window_sensor_payload &payload)
{
    // Pairs are keyed by the thermostat's address text, which is looked up through its device
    // record.
    const device_record *device = okue_list_get_device_by_id(thermostat.id);
    if (!device)
        return;
    if (payload.operation == WINDOW_SENSOR_ADD && !payload.sensor.empty())
        store::put(hkr_window_sensor_record{.thermostat = device->ain, .sensor = payload.sensor});
    // An empty sensor address removes all pairs of this thermostat, a filled one only the matching
    // pair. Pairs of other thermostats stay.
    if (payload.operation == WINDOW_SENSOR_REMOVE)
        for (const auto *pair : store::all<hkr_window_sensor_record>())
            if (pair->thermostat == device->ain && (payload.sensor.empty() || pair->sensor == payload.sensor))
                store::erase(pair);
}

static void set_external_sensor(hkr_record &thermostat, const external_sensor_payload &payload)
{
    thermostat.external_sensor = payload.sensor;
}

static void set_range_lock(hkr_record &thermostat, const range_lock_payload &payload)
{
    thermostat.range_lock_enabled = payload.enabled;
    thermostat.range_lock_minimum = payload.minimum;
    thermostat.range_lock_maximum = payload.maximum;
}

static void set_steps(hkr_record &thermostat, const temperature_steps_payload &payload)
{
    // Thermostats in a group that have no such steps are passed over.
    if (thermostat.has_temperature_steps())
        thermostat.temperature_steps = payload.steps;
}

static void set_adaptive_heating(hkr_record &thermostat, const adaptive_heating_payload &payload)
{
    thermostat.adaptive_heating = payload.enabled;
}

// There is no motor to wait for.
static void install(hkr_record &thermostat, const installation_payload &payload)
{
    thermostat.valve_state = payload.step == INSTALL_MOUNTING_POSITION ? VALVE_INSTALL : VALVE_OK;
}

// An entry that was left zero is no summer period.
static void set_periods(hkr_record &thermostat, const periods_payload &payload)
{
    for (size_t i = 0; i < std::min<size_t>(payload.count, payload.entries.size()); i++) {
        const thermostat_period &entry = payload.entries[i];
        // Slots are chosen by the entry's index, so an entry at position 0 with index 2 changes
        // only period 2. A skipped entry leaves the stored period untouched.
        if (entry.index < thermostat.periods.size() && (entry.index != SUMMER_PERIOD || entry.temperature != 0))
            thermostat.periods[entry.index] = entry;
    }
}

// The change function is a template argument, so a handler whose function does not match its
// payload type fails to compile.
static const on_command HANDLERS[] = {
    {CMD_THERMOSTAT_TEMPERATURES, to_each<temperatures_payload, set_temperatures>},
    {CMD_THERMOSTAT_SPECIAL_MODE, to_each<special_mode_payload, set_special_mode>},
    {CMD_THERMOSTAT_WINDOW_OPEN, to_each<window_open_payload, set_window_open>},
    {CMD_THERMOSTAT_WINDOW_SENSOR, to_each<window_sensor_payload, set_window_sensor>},
    {CMD_EXTERNAL_SENSOR, to_each<external_sensor_payload, set_external_sensor>},
    {CMD_TEMPERATURE_RANGE_LOCK, to_each<range_lock_payload, set_range_lock>},
    {CMD_TEMPERATURE_STEPS, to_each<temperature_steps_payload, set_steps>},
    {CMD_ADAPTIVE_HEATING, to_each<adaptive_heating_payload, set_adaptive_heating>},
    {CMD_THERMOSTAT_INSTALL, to_each<installation_payload, install>},
    {CMD_THERMOSTAT_PERIODS, to_each<periods_payload, set_periods>},
};
