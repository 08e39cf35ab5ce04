// Commands for thermostats: temperatures, special modes, locks, sensors and installation.
#include "core/thermostats.h"
#include "core/firmware.h"
#include "okulua/command.h"
#include "protocol/payloads/switch.h"
#include "protocol/payloads/temperature.h"

// How argument 3 of the special mode commands is read: as a duration in minutes, or as the moment
// at which the mode ends.
enum time_argument : int32_t { TIME_IS_MINUTES, TIME_IS_END };

// The two records of one id. They come from require_thermostat, so its callers use both pointers
// without a test.
struct thermostat_records {
    const hkr_record *unit;
    const device_record *device;
};

// The braces fix the order of the lookups: the thermostat record is required first, then the
// device record.
static thermostat_records require_thermostat(lua_State *L, uint32_t id)
{
    return {require_record(L, okue_list_get_hkr_by_id, id), require_record(L, okue_list_get_device_by_id, id)};
}

// Keeps the low eight bits and does not check the range: 300 becomes 44. Signed values take the
// same way and are cast back by the caller, where the byte 254 becomes -2.
static uint8_t check_byte(lua_State *L, int index) { return check_integer(L, index); }

int pSetHKRTemperatures(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    // Initialisers in braces run in the order written, so the arguments are read from 2 to 5 and
    // the first bad one is the one reported.
    temperatures_payload payload{.set_point = check_byte(L, 2),
                                 .reduced = check_byte(L, 3),
                                 .comfort = check_byte(L, 4),
                                 .offset = int8_t(check_byte(L, 5))};
    require_thermostat_or_template(L, id);

    // The time depends on the new set point and on the thermostat's present record. A template id
    // got past the check above without such a record, so the lookup may find none here.
    payload.set_point_time = set_point_change_time(okue_list_get_hkr_by_id(id), payload.set_point);
    require_sent(L, send_command(id, CMD_THERMOSTAT_TEMPERATURES, payload));
    return 0;
}

// Uses the same command as the absolute temperatures but fills in just the shift, leaving the
// other fields at their defaults. The shift is signed: the byte 255 lowers by 1.
int pModifyHKRTSoll(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const temperatures_payload payload{.shift = int8_t(check_byte(L, 2))};
    require_thermostat_or_template(L, id);
    require_sent(L, send_command(id, CMD_THERMOSTAT_TEMPERATURES, payload));
    return 0;
}

// The common body of boost, window-open and override. The caller gives the two modes that belong
// together, one for a duration and one for an end time, and argument 2 chooses between them.
static int set_special_mode(lua_State *L, special_mode for_duration, special_mode until_end)
{
    const bool is_override = for_duration == OVERRIDE_FOR;
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const int32_t kind = check_integer(L, 2);
    const uint32_t time = check_integer(L, 3);
    // Only an override has a fourth argument. The other modes send the unset temperature.
    const uint8_t temperature = is_override ? check_byte(L, 4) : uint8_t(TEMPERATURE_UNSET);
    // Keeps the product with 60 below within 32 bits: 71582788 minutes give 4294967280 seconds,
    // and one minute more would wrap round to a short time.
    luaL_argcheck(L, kind != TIME_IS_MINUTES || time <= UINT32_MAX / 60, 3, "duration out of range");
    require_record(L, okue_list_get_device_by_id, id);

    // A kind that is neither of the two known ones selects no mode, which is sent like a request
    // to end the mode.
    special_mode mode = kind == TIME_IS_MINUTES ? for_duration : kind == TIME_IS_END ? until_end : SPECIAL_MODE_NONE;
    // Time 0 ends a boost or an open window. An override keeps its mode and is sent with time 0.
    if (time == 0 && !is_override)
        mode = SPECIAL_MODE_NONE;
    // Minutes become seconds here, while an end time goes out as it was given.
    require_sent(L, send_special_mode(id, mode, kind == TIME_IS_MINUTES ? time * 60 : time, temperature));
    return 0;
}

int pSetBoost(lua_State *L) { return set_special_mode(L, BOOST_FOR, BOOST_UNTIL); }
int pSetWindowOpen(lua_State *L) { return set_special_mode(L, WINDOW_OPEN_FOR, WINDOW_OPEN_UNTIL); }
int pSetOverride(lua_State *L) { return set_special_mode(L, OVERRIDE_FOR, OVERRIDE_UNTIL); }

// Nothing when there is nothing to change. During a period only the local lock may change, and on a Comet not even
// that.
static std::optional<uint32_t> new_thermostat_lock(thermostat_records thermostat, uint32_t requested)
{
    // This is the stored lock, not the one in the thermostat's table, where a running period may
    // add LOCKED_API.
    const uint32_t current = thermostat.unit->lock;
    if (requested == current)
        return std::nullopt;
    if (!any_period_is_active(thermostat.unit))
        return uint8_t(requested);

    // The local bit comes from the request and the API bit from the stored lock. A request of 0
    // against both bits therefore leaves LOCKED_API, and a request that differs only in the API
    // bit changes nothing.
    const uint32_t allowed = (requested & LOCKED_LOCAL) | (current & LOCKED_API);
    if (allowed == current || thermostat.device->product_code == PRODUCT_COMET)
        return std::nullopt;
    return allowed;
}

// Serves switches as well as thermostats. An id with a switch record is compared with that
// record's lock, and any other id must be a thermostat, whose rules are in new_thermostat_lock.
int pSetDeviceLock(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const uint32_t requested = check_integer(L, 2);

    std::optional<uint32_t> lock;
    const simpleonoff_record *socket = okue_list_get_simpleonoff_by_id(id);
    if (!socket)
        lock = new_thermostat_lock(require_thermostat(L, id), requested);
    else if (socket->lock != requested)
        lock = requested;

    // An unchanged or refused lock ends here without a command and without an error, so a script
    // cannot tell it from one that was sent.
    if (lock)
        require_sent(L, send_command(require_record(L, okue_list_get_device_by_id, id), CMD_SWITCH_LOCK,
                                     lock_payload{.lock = *lock}));
    return 0;
}

// Read like a device argument, so that a missing one is 0. A text that names no device is refused as Lua's
// integer check refuses it, rather than turning the lock off or into a temperature of 0.
static uint8_t range_lock_argument(lua_State *L, int index)
{
    const device_arg value = read_device_arg(L, index);
    if (is_unknown_ain(value))
        raise_no_number(L, index);
    // A plain number arrives in the id field, so its low byte is the switch or the temperature.
    return uint8_t(value.id);
}

int pSetHKRTemperatureRangeLock(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    // The braces make the three arguments be read in order, as the switch, the minimum and the
    // maximum.
    const range_lock_payload range{range_lock_argument(L, 2), range_lock_argument(L, 3), range_lock_argument(L, 4)};
    // Limits are compared by rank, not by their raw bytes. Equal limits pass, an unset one does
    // not.
    if (range.minimum == TEMPERATURE_UNSET || range.maximum == TEMPERATURE_UNSET ||
        temperature_rank(range.maximum) < temperature_rank(range.minimum))
        raise_error(L, "ungueltiger Temperaturbereich max muss >= min");

    // The model is tested before the target, and a template may have no device record, hence the
    // test for null.
    const device_record *device = okue_list_get_device_by_id(id);
    if (device && is_comet_or_qn520(device))
        raise_error(L, "nicht verfügbar für dieses Gerät");
    require_thermostat_or_template(L, id);
    require_sent(L, send_command(id, CMD_TEMPERATURE_RANGE_LOCK, range));
    return 0;
}

int pSetTemperatureOffset(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    // In tenths, so -15 is an offset of -1.5. The value is cut to 16 bits.
    const int16_t tenths = check_integer(L, 2);
    const device_record *device = okue_list_get_device_by_id(id);
    // Asks for a temperature record and a device that is present, so unlike the other temperature
    // commands this one does not take an absent device. The null test has to stand before
    // present().
    if (!okue_list_get_temperature_by_id(id) || !device || !device->present())
        raise_invalid_device(L, id, __func__);

    require_sent(L, send_command(device, CMD_TEMPERATURE_OFFSET, temperature_offset_payload{.tenths = tenths}));
    // Under its second code the command carries a 1 in place of the offset.
    require_sent(L, send_command(device, CMD_TEMPERATURE_OFFSET_ALTERNATE, temperature_offset_payload{.tenths = 1}));
    return 0;
}

int pSetHKRTemperatureSteps(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    temperature_steps_payload payload;
    // Arguments from 2 on fill the steps, as many as the payload has, and all are read before the
    // thermostat is looked up.
    int argument = 2;
    for (uint8_t &step : payload.steps)
        step = check_byte(L, argument++);

    const thermostat_records thermostat = require_thermostat(L, id);
    if (!thermostat.unit->has_temperature_steps())
        raise_error(L, "SetHKRTemperatureSteps is not supported");
    require_sent(L, send_command(thermostat.device, CMD_TEMPERATURE_STEPS, payload));
    return 0;
}

// Sends to the thermostat of argument 1, which the caller reads before the others.
template <class Fields>
static int send_to_thermostat(lua_State *L, uint32_t id, command_code code, const Fields &fields)
{
    // The caller has built the fields by now, so a bad argument is reported before a missing
    // thermostat.
    require_sent(L, send_command(require_thermostat(L, id).device, code, fields));
    return 0;
}

int pSetHKRWindowOpen(lua_State *L)
{
    // Read in a statement of its own because C++ leaves the order of function arguments open.
    // Inside the call below, argument 2 could be checked before argument 1.
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_to_thermostat(L, id, CMD_THERMOSTAT_WINDOW_OPEN,
                              window_open_payload{check_byte(L, 2), check_byte(L, 3)});
}

int pSetHKRExternalTempsensor(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    const device_arg sensor_arg = read_device_arg(L, 2);
    const thermostat_records thermostat = require_thermostat(L, id);
    // Only a number, or no sensor, names none: a mistyped AIN must not switch the external sensor off.
    if (is_unknown_ain(sensor_arg))
        raise_invalid_device(L, sensor_arg.id);
    // A number whose device is missing or not present raises no error, and the command then goes
    // out without an AIN.
    const device_record *sensor = okue_list_get_device_by_id(sensor_arg.id);
    const external_sensor_payload payload{sensor && sensor->present() ? sensor->ain.view() : ""};
    require_sent(L, send_command(thermostat.device, CMD_EXTERNAL_SENSOR, payload));
    return 0;
}

int pDisableHKRExternalTempsensor(lua_State *L)
{
    return send_to_thermostat(L, okulua_get_device_id_arg(L, 1), CMD_EXTERNAL_SENSOR, external_sensor_payload{});
}

int pSetHKRAdaptHeat(lua_State *L)
{
    const uint32_t id = okulua_get_device_id_arg(L, 1);
    return send_to_thermostat(L, id, CMD_ADAPTIVE_HEATING, adaptive_heating_payload{check_byte(L, 2)});
}

// Both installation steps come through here. The name is passed along so that the error shows the
// command the script called.
static int install(lua_State *L, const char *function, installation_step step)
{
    const thermostat_records thermostat = require_thermostat(L, okulua_get_device_id_arg(L, 1));
    if (thermostat.unit->installation_support == HKR_INSTALLATION_UNSUPPORTED)
        raise_error(L, "%s is not supported", function);
    // ErrorCode is the name under which the thermostat's table shows the valve state tested here.
    if (step == INSTALL_ADAPT && thermostat.unit->valve_state != VALVE_INSTALL)
        raise_error(L, "%s is only supported if ErrorCode==5", function);
    require_sent(L, send_command(thermostat.device, CMD_THERMOSTAT_INSTALL, installation_payload{step}));
    return 0;
}

int pSetHKRPrepCommand(lua_State *L) { return install(L, "SetHKRPrepCommand", INSTALL_MOUNTING_POSITION); }
int pSetHKRAdapCommand(lua_State *L) { return install(L, "SetHKRAdapCommand", INSTALL_ADAPT); }

// The thermostat, read before the sensor, is not looked up.
static int change_window_sensor(lua_State *L, device_arg thermostat, window_sensor_operation operation,
                                std::string_view sensor)
{
    // Until the client is initialised nothing is sent, no error is raised and the thermostat
    // argument is not resolved.
    if (client_initialised())
        require_sent(L, send_window_sensor(require_device_id(L, thermostat), operation, sensor));
    return 0;
}

// The sensor text belongs to Lua and stays valid while the argument is on the stack, so the struct
// must not outlive the command.
struct window_sensor_arguments {
    device_arg thermostat;
    const char *sensor;
};

// After the count, in order.
static window_sensor_arguments check_thermostat_and_sensor(lua_State *L)
{
    require_argument_count(L, 2, "Expected exactly two argument, but received %d");
    const device_arg thermostat = read_device_arg(L, 1);
    return {thermostat, luaL_checkstring(L, 2)};
}

int pAddHKRWindowSensor(lua_State *L)
{
    const auto [thermostat, ain] = check_thermostat_and_sensor(L);
    const device_record *sensor = okue_list_get_device_by_ain(ain);
    if (!sensor)
        raise_error(L, "invalid sensor_ain '%s'", ain);
    const etsi_unit_record *unit = okue_list_get_etsiUnit_by_id(sensor->id);
    // The sensor needs an alert record. If it has a unit record too, that must be a contact, while
    // a sensor without a unit record is accepted.
    if (!okue_list_get_alert_by_id(sensor->id) || (unit && !unit->is_contact()))
        raise_error(L, "invalid sensor_ain '%s', only window_open_close or door_open_close supported", ain);
    // Sends the AIN as the sensor's record has it, not as the script wrote it.
    return change_window_sensor(L, thermostat, WINDOW_SENSOR_ADD, sensor->ain);
}

int pRemoveHKRWindowSensor(lua_State *L)
{
    // The AIN is not looked up, unlike when adding, so a sensor that no longer has a record can
    // still be removed.
    const auto [thermostat, ain] = check_thermostat_and_sensor(L);
    return change_window_sensor(L, thermostat, WINDOW_SENSOR_REMOVE, ain);
}

// The same operation as for a single sensor, but with an empty AIN.
int pRemoveAllHKRWindowSensors(lua_State *L)
{
    require_argument_count(L, 1, "Expected exactly 1 argument, but received %d");
    return change_window_sensor(L, read_device_arg(L, 1), WINDOW_SENSOR_REMOVE, "");
}
