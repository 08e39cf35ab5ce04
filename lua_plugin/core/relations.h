// The relations between records that the client library can only answer by a walk over a whole list.
// In every walk a null `previous` starts it and a null result ends it; the order is the database's.
//
// Each answer is a fresh walk over the records as they are under the current hold of the mutex, so a
// list that gives up the mutex between its objects shows in each object what arrived before it.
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
