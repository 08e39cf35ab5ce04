#include "okulua/device_features.h"

#include "core/devices.h"
#include "core/firmware.h"
#include "core/lua_tables.h"

int zel_home_is_valid_device_group_hash(const device_record *device)
{
    return device && okue_list_get_groupdevice_by_grouphash(device->group_hash);
}

int get_device_battery_percentages(const device_record *device)
{
    if (!device)
        return 0;
    return device->battery_percent == BATTERY_UNKNOWN && device->has(FUNCTION_THERMOSTAT) ? 1 : device->battery_percent;
}

int get_device_batterylow(const device_record *device)
{
    if (!device)
        return BATTERY_UNKNOWN;
    return device->battery_low == BATTERY_UNKNOWN && device->has(FUNCTION_ZEL_BUTTON | FUNCTION_THERMOSTAT)
               ? 0
               : device->battery_low;
}

int get_device_batterypowered(const device_record *device) { return device_is_battery_powered(device); }
int get_device_externallypowered(const device_record *device) { return device_externallypowered_get(device); }

int is_temperaturesteps_supported(const hkr_record *thermostat)
{
    return thermostat && thermostat->has_temperature_steps();
}
int is_zelbutton_widgetv2_supported_device(const device_record *device)
{
    return device && firmware_at_least(device, {5, 35}, COMMAND_READING);
}

// The REST interface is content with 5.44.
int is_zelbutton_widgetv3_supported_device(const device_record *device)
{
    return device && firmware_at_least(device, {5, 45}, COMMAND_READING);
}
int is_switch_overload_supported_device(const device_record *device)
{
    return socket_has_overload_rule(device, COMMAND_READING);
}
int is_hkr_temprangelock_supported_device(const device_record *device)
{
    return device && model_has_range_lock(device, COMMAND_READING);
}

void set_power_supply(lua_State *L, const device_record *device)
{
    set_integer(L, "Battery", get_device_battery_percentages(device));
    set_integer(L, "BatteryLow", get_device_batterylow(device));
    set_integer(L, "isBatteryPowered", get_device_batterypowered(device));
    set_integer(L, "isExternallyPowered", get_device_externallypowered(device));
}
