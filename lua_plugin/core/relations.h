// The relations between records that the client library can only answer by a walk over a whole list.
// In every walk a null `previous` starts it and a null result ends it; the order is the database's.
#pragma once

#include "protocol/client.h"

const etsi_unit_record *next_unit_of(const etsi_module_record *module, const etsi_unit_record *previous);

// The devices, other than the group itself, that carry the group's hash.
const device_record *next_group_member(const device_record *group, const device_record *previous);

// The first button device that has the button in one of its slots, or null.
const zelbutton_record *owner_of_button(uint32_t button_id);

// A device may have several push-mail records; some readers take the first and some the last.
enum pushmail_choice { FIRST_RECORD, LAST_RECORD };
const pushmail_record *pushmail_of(const uid_text &ain, pushmail_choice choice = FIRST_RECORD);
const pushmail_entry *last_pushmail_entry(const uid_text &ain, uint32_t code); // in any of the records

// A list that asks these questions for every device would take quadratic time. It calls this first,
// and for the rest of the call they are answered from an index.
//
// The index holds ids and copies, never pointers, and every id is looked up and checked when it is used.
// So it outlives lock breaks, at the price that a group member or push-mail setting which arrives
// during the call shows only in the next one. Without memory, or once devices come or go, the walks take over.
void index_relations();
