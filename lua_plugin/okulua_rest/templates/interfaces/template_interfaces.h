// A template's actions as REST interfaces. A reader fills its interface's table on top; a writer reads its object on
// top.
#pragma once

#include "okulua_rest/templates/templates.h"

using interface_reader = void(lua_State *, const template_record *);
using interface_writer = rest_result(lua_State *, action_writer &);

interface_reader get_configuration_template_onOffInterface, get_configuration_template_relayManualInterface,
    get_configuration_template_groupInterface, get_configuration_template_levelControlInterface,
    get_configuration_template_colorControlInterface, get_configuration_template_thermostatInterface,
    get_configuration_template_dialHelperInterface, get_configuration_template_telephoneAnsweringMachineInterface,
    get_configuration_template_httpRequestInterface, get_configuration_template_notificationInterface;

interface_writer put_configuration_template_onOffInterface, put_configuration_template_groupInterface,
    put_configuration_template_levelControlInterface, put_configuration_template_colorControlInterface,
    put_configuration_template_thermostatInterface, put_configuration_template_dialHelperInterface,
    put_configuration_template_telephoneAnsweringMachineInterface, put_configuration_template_httpRequestInterface,
    put_configuration_template_notificationInterface;
rest_result put_configuration_template_relayManualInterface(lua_State *L, action_writer &writer, apply_action action);

// The apply_action bits that the "mode" of a thermostatInterface stands for, or 0 once the error is recorded.
uint32_t thermostat_mode_actions(lua_State *L, const char *mode);

// Records an error whose `format` has one %s, for the template's UID.
rest_result report_for_template(lua_State *L, const action_writer &writer, rest_result code, const char *field,
                                const char *format);

template <class Payload>
rest_result send_action(lua_State *L, const action_writer &writer, command_code code, const Payload &payload,
                        const char *field, const char *failure)
{
    return send_command(writer.record->id, code, payload)
               ? REST_OK
               : report_for_template(L, writer, REST_ERR_INTERNAL, field, failure);
}

// An action that a template stores whole, as the payload of its command, and that is sent whole when the
// request changes it.
template <class Payload> struct action_form {
    apply_action action;
    const char *refusal_field; // when the template lacks the action
    const char *refusal;       // one %s, for the template's UID
    const Payload *(*stored)(const template_record *record);
    Payload (*kept)(const Payload &stored); // what the request starts from
    // Applies the request's object on top to `payload`. REST_ABSENT passes the object over unwritten.
    rest_result (*read)(lua_State *L, action_writer &writer, Payload *payload);
    command_code code;
    const char *failure_field;
    const char *failure; // one %s, for the template's UID
    // Whether the template may have the action, when that is more than its applyMask bit.
    bool (*permitted)(const template_record *record) = nullptr;
};

template <class Payload> rest_result write_action(lua_State *L, action_writer &writer, const action_form<Payload> &form)
{
    if (!(form.permitted ? form.permitted(writer.record) : writer.record->applies(form.action)))
        return report_for_template(L, writer, REST_ERR_INVALID_CONFIG, form.refusal_field, form.refusal);

    const Payload *stored = form.stored(writer.record);
    Payload payload = stored ? form.kept(*stored) : Payload{};
    if (const rest_result read = form.read(L, writer, &payload); read != REST_OK)
        return read == REST_ABSENT ? REST_OK : read;
    if (!stored || payload != *stored)
        REST_TRY(send_action(L, writer, form.code, payload, form.failure_field, form.failure));
    writer.written |= form.action;
    return REST_OK;
}
