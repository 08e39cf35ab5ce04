// Whether a lamp imitates sunrise and sunset when it switches.
#include "protocol/payloads/sun_simulation.h"
#include "okulua_rest/common/timer/timer.h"

struct simulation_mode {
    std::string_view name;
    sun_simulation_setting sunrise;
    sun_simulation_setting sunset;
    bool exact; // otherwise a text that begins with the name will do

    bool for_templates_only() const { return sunrise == SIMULATION_ONCE || sunset == SIMULATION_ONCE; }
};

static constexpr simulation_mode MODES[] = {
    {"disabled", SIMULATION_OFF, SIMULATION_OFF, false},    {"sunriseOnce", SIMULATION_ONCE, SIMULATION_OFF, false},
    {"sunsetOnce", SIMULATION_OFF, SIMULATION_ONCE, false}, {"sunset", SIMULATION_OFF, SIMULATION_ON, true},
    {"sunrise", SIMULATION_ON, SIMULATION_OFF, true},       {"both", SIMULATION_ON, SIMULATION_ON, false},
};

static const simulation_mode *mode_named(std::string_view name, bool is_template)
{
    for (const simulation_mode &mode : MODES)
        if ((mode.exact ? name == mode.name : name.starts_with(mode.name)) &&
            (is_template || !mode.for_templates_only()))
            return &mode;
    return nullptr;
}

rest_result put_configuration_timer_sunSimulationMode(lua_State *L, const device_record *device, bool *given,
                                                      uint32_t *settings)
{
    char name[sizeof "sunriseOnce"];
    if (luarest_get_string_from_table(L, OPTIONAL, -1, name, "sunSimulationMode") != REST_OK)
        return REST_OK;
    *given = true;

    const simulation_mode *mode = mode_named(name, REST_device_is_template(device));
    if (!mode)
        return luarest_appendError(L, REST_ERR_INVALID_VALUE, "sunSimulationMode",
                                   "'%s' is not a valid timer.sunSimulationMode", name);
    if (settings)
        *settings = mode->sunrise | mode->sunset;

    REST_TRY(report_sent(
        L, send_command(device->id, CMD_SUN_SIMULATION, sun_simulation_payload{SIMULATE_SUNSET, mode->sunset}),
        "sunSimulationMode - sunset", "sunSimulationMode sunSet"));
    return report_sent(
        L, send_command(device->id, CMD_SUN_SIMULATION, sun_simulation_payload{SIMULATE_SUNRISE, mode->sunrise}),
        "sunSimulationMode - sunrise", "sunSimulationMode sunRise");
}
