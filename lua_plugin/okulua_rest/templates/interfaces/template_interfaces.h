// A template's actions as REST interfaces. A reader fills its interface's table on top; a writer reads its object on
// top.
#pragma once

#include "okulua_rest/templates/templates.h"

#include <tuple>
#include <utility>

using interface_reader = void(lua_State *, const template_record *);
// `action` is the bit that the request writes, for a writer that several keys share. A writer is called only for a
// template that may have its interface.
using interface_writer = rest_result(lua_State *, action_writer &, apply_action action);

interface_reader get_configuration_template_onOffInterface, get_configuration_template_relayManualInterface,
    get_configuration_template_groupInterface, get_configuration_template_levelControlInterface,
    get_configuration_template_colorControlInterface, get_configuration_template_thermostatInterface,
    get_configuration_template_dialHelperInterface, get_configuration_template_telephoneAnsweringMachineInterface,
    get_configuration_template_httpRequestInterface, get_configuration_template_notificationInterface;

interface_writer put_configuration_template_onOffInterface, put_configuration_template_groupInterface,
    put_configuration_template_levelControlInterface, put_configuration_template_colorControlInterface,
    put_configuration_template_thermostatInterface, put_configuration_template_dialHelperInterface,
    put_configuration_template_telephoneAnsweringMachineInterface, put_configuration_template_httpRequestInterface,
    put_configuration_template_notificationInterface, put_configuration_template_relayManualInterface;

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

// A payload of an action that a template stores whole, and that is sent whole when the request changes it.
template <class Payload> struct stored_payload {
    const Payload *(*stored)(const template_record *record);
    Payload (*kept)(const Payload &stored); // what the request starts from
    command_code code;
    const char *failure_field;
    const char *failure; // one %s, for the template's UID
};

template <class Payload> constexpr Payload same_payload(const Payload &stored) { return stored; }

// An action of one or more stored payloads. The request's object is read whole before any of them is sent; they go
// out in their order, each only when it differs from the stored one or none is stored.
template <class... Payloads> struct action_form {
    apply_action action; // set in the collector once the action is written
    std::tuple<stored_payload<Payloads>...> payloads;
    // Applies the request's object on top to the payloads, which start as `kept` gives them, or zeroed where none is
    // stored. REST_ABSENT passes the object over unwritten.
    rest_result (*read)(lua_State *L, action_writer &writer, Payloads *...payloads);
};

template <class Payload>
rest_result send_changed(lua_State *L, const action_writer &writer, const stored_payload<Payload> &form,
                         const Payload *stored, const Payload &payload)
{
    if (stored && payload == *stored)
        return REST_OK;
    return send_action(L, writer, form.code, payload, form.failure_field, form.failure);
}

template <class... Payloads, size_t... Index>
rest_result write_payloads(lua_State *L, action_writer &writer, const action_form<Payloads...> &form,
                           std::index_sequence<Index...>)
{
    const std::tuple<const Payloads *...> stored{std::get<Index>(form.payloads).stored(writer.record)...};
    std::tuple<Payloads...> payloads{
        (std::get<Index>(stored) ? std::get<Index>(form.payloads).kept(*std::get<Index>(stored)) : Payloads{})...};
    if (const rest_result read = form.read(L, writer, &std::get<Index>(payloads)...); read != REST_OK)
        return read == REST_ABSENT ? REST_OK : read;

    rest_result sent = REST_OK;
    // Each in turn, until one fails.
    static_cast<void>((... && ((sent = send_changed(L, writer, std::get<Index>(form.payloads), std::get<Index>(stored),
                                                    std::get<Index>(payloads))) == REST_OK)));
    if (sent == REST_OK)
        writer.written |= form.action;
    return sent;
}

template <class... Payloads>
rest_result write_action(lua_State *L, action_writer &writer, const action_form<Payloads...> &form)
{
    return write_payloads(L, writer, form, std::index_sequence_for<Payloads...>{});
}
