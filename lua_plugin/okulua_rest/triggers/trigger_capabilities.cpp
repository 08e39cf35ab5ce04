// What a trigger may be built from in this home.
#include "okulua_rest/common/choices.h"
#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/triggers/triggers.h"

// The types that need a unit, in the order in which the first such unit is met.
static void append_unit_types(lua_State *L)
{
    uint32_t met = 0; // one bit per source
    bool window_met = false;
    for (const device_record *unit : walk(REST_getcheck_next_unit)) {
        for (const trigger_source &source : trigger_sources()) {
            if (!source.offered(unit))
                continue;
            const uint32_t bit = 1u << (&source - trigger_sources().data());
            for (const trigger_type_row &row : trigger_types())
                if (row.source == &source && !(met & bit))
                    append_text(L, row.name);
            met |= bit;

            if (!window_met && &source == trigger_type_named("alert")->source && REST_device_is_windowSensor(unit)) {
                append_text(L, "windowState");
                window_met = true;
            }
        }
    }
}

void get_configuration_triggerCapabilities(lua_State *L)
{
    set_list(L, "logicOperators", [&] {
        for (const auto &logic : LOGIC_OPERATORS)
            append_text(L, logic.text);
    });
    set_template_choices(L, "templateUids");
    for (const trigger_source &source : trigger_sources())
        set_unit_choices(L, source.list_key, source.offered);
    const bool has_answering_machine = set_answering_machine_list(L, "telephoneAnsweringMachineUids");
    // Each registration offers the zone that it refers to, not its own ident.
    set_list(L, "geofenceRegistrationUids", [&] {
        for (const geofence_registration_record *registration : walk(okue_list_get_next_geofence_registration))
            append_text(L, registration->zone);
    });

    const auto is_offered_without_unit = [&](const trigger_type_row &row) {
        if (row.code == EVENT_CALL_ON_TAM)
            return has_answering_machine;
        if (row.code == EVENT_GEOFENCE)
            return okue_list_get_next_geofence_registration(nullptr) != nullptr;
        return row.of_class != THRESHOLD_CLASS && row.of_class != WINDOW_STATE_CLASS;
    };
    set_list(L, "types", [&] {
        append_unit_types(L);
        for (const trigger_type_row &row : trigger_types())
            if (is_offered_without_unit(row))
                append_text(L, row.name);
    });
}
