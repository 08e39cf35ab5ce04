// The control by which a group of sockets follows a temperature sensor.
#pragma once

#include "okulua_rest/common/rest.h"

struct groupWeekly_properties {
    bool enabled = false;
    uid_text sensorUid{};
    bool sensorValid = false;
    float lowerThresholdTemperature = 16;
    float upperThresholdTemperature = 21;
    bool heatingModeEnabled = true;
    bool changed = false; // by the request
};

bool REST_group_has_plugSocket(const device_record *device); // false for a unit that is no group

groupWeekly_properties timer_set_groupWeeklyProperties_via_controlItem(const device_record *group);
bool timer_send_groupTemperatureWeekly_properties(const device_record *group, const groupWeekly_properties &properties);

// Does nothing for a unit that cannot have the control.
rest_result timer_disable_groupTemperatureWeekly_control(lua_State *L, const device_record *device);
