/*
 * Turns a template's settings into the commands that create, edit or delete it. A template_data
 * can start from an existing record; sending copies it into a create or an edit form. Sending does
 * not wait for the result, so a caller that needs the new records calls wait_for_template
 * afterwards.
 */
#include "core/templates.h"

#include "protocol/payloads/device.h"

// Leaves name and owner_preset as the caller set them.
void set_template_data_from_old_config(const template_record *record, template_data *data)
{
    data->id = record->id;
    data->uid = record->uid.view();
    data->apply_mask = record->apply_mask;
    data->flags = record->flags;
    data->metadata = record->metadata.view();
    data->members.delay = record->delay;
    // add_member appends at the count, so it has to start from 0.
    data->members.count = 0;
    for (const template_member &member : record->members())
        data->add_member(member.uid);
}

// Runs after the form's own fields are set, because those come with an assignment of the whole
// form that would wipe these.
template <class Form> static void fill_settings(const template_data &data, Form *form)
{
    form->apply_mask = data.apply_mask;
    form->flags = data.flags;
    form->metadata = data.metadata;
    form->members.delay = data.members.delay;
    form->members.count = data.members.count;
    std::copy_n(data.members.uids, data.members.count, form->members.uids);
}

void fill_template_form(const template_data &data, template_create_form *form)
{
    *form = {.name = data.name, .id = data.id, .owner_preset = data.owner_preset};
    fill_settings(data, form);
}

void fill_template_form(const template_data &data, template_edit_form *form)
{
    *form = {.uid = data.uid};
    fill_settings(data, form);
}

template <class Form> static bool send_form(const template_data &data)
{
    // Checked before a form is built, so nothing is sent when the members do not fit.
    if (data.members.count > Form::MEMBERS_IN_PAYLOAD) {
        errno = EMSGSIZE;
        return false;
    }
    Form form;
    fill_template_form(data, &form);
    return send_padded(data.id, CMD_TEMPLATE, &form, COMMAND_PAYLOAD_SIZE);
}

bool send_template_create(const template_data &data) { return send_form<template_create_form>(data); }
bool send_template_edit(const template_data &data) { return send_form<template_edit_form>(data); }
bool send_template_delete(uint32_t id) { return send_command(id, CMD_DELETE, delete_payload{}); }

int wait_for_template(uint32_t id)
{
    const auto records = [&] {
        return (okue_list_get_specificTemplate_by_id(id) != nullptr) + (okue_list_get_device_by_id(id) != nullptr);
    };
    wait_for_service(USUAL_PATIENCE, [&] { return records() == 2; });
    // Counts again after the wait, so that a wait which ran out still tells 1 record from none.
    return records();
}
