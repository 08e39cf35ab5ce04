// Making and changing templates, for both interfaces and the presets.
#pragma once

#include "core/running_call.h"
#include "core/send.h"
#include "protocol/client/control_list.h"
#include "protocol/client/templates.h"

// A template's settings, without its actions.
struct template_data {
    name_text name;
    uint16_t id;
    uid_text uid;
    uint64_t apply_mask;
    uint8_t flags;
    uid_text owner_preset;
    metadata_text metadata;
    template_members members;

    void add_member(std::string_view member) { members.uids[members.count++] = member; } // the caller bounds the count
};

void set_template_data_from_old_config(const template_record *record, template_data *data);
void fill_template_form(const template_data &data, template_create_form *form);
void fill_template_form(const template_data &data, template_edit_form *form);

// As a command_payload. More members than that holds fail with EMSGSIZE.
bool send_template_create(const template_data &data);
bool send_template_edit(const template_data &data);
bool send_template_delete(uint32_t id);

// A new template has two records, its own and a device record. Gives how many of them came in time.
int wait_for_template(uint32_t id);

inline const control_item *countdown_of(const template_record *record)
{
    const control_record *control = okue_specificTemplate_getPayload_control(record);
    return control ? zel_home__controlList_searchItemInControl_byType(control, CONTROL_COUNTDOWN) : nullptr;
}
