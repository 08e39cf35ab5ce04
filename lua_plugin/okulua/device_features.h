// What a device offers. Other modules ask too, so all of these are exported and take null.
#pragma once

#include "core/lua_values.h"
#include "protocol/client.h"

OKU_EXPORT int zel_home_is_valid_device_group_hash(const device_record *device);

// 255 when there is no reading, except for devices that cannot be without a battery.
OKU_EXPORT int get_device_battery_percentages(const device_record *device);
OKU_EXPORT int get_device_batterylow(const device_record *device);
OKU_EXPORT int get_device_batterypowered(const device_record *device);
OKU_EXPORT int get_device_externallypowered(const device_record *device);

OKU_EXPORT int is_temperaturesteps_supported(const hkr_record *thermostat);
OKU_EXPORT int is_zelbutton_widgetv2_supported_device(const device_record *device);
OKU_EXPORT int is_zelbutton_widgetv3_supported_device(const device_record *device);
OKU_EXPORT int is_switch_overload_supported_device(const device_record *device);
OKU_EXPORT int is_hkr_temprangelock_supported_device(const device_record *device);

// Adds the four battery and power-source keys to the table on top.
void set_power_supply(lua_State *L, const device_record *device);
