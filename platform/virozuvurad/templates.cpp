#include "protocol/client/templates.h"

#include "platform/virozuvurad/store.h"
#include "protocol/client/control_list.h"

#include <tuple>

int zel_home_is_pat_preset_template(const template_record *record) { return !record->owner_preset.empty(); }

const template_record *okue_list_get_next_specificTemplate_sortedByName(const template_record *previous)
{
    const auto order = [](const template_record *record) { return std::tuple(record->name.view(), record->id.get()); };
    const template_record *next = nullptr;
    for (const template_record *record : walk(okue_list_get_next_specificTemplate))
        if ((!previous || order(record) > order(previous)) && (!next || order(record) < order(next)))
            next = record;
    return next;
}

const preset_record *okue_list_get_preset_by_type(uint32_t type)
{
    for (const preset_record *record : walk(okue_list_get_next_preset))
        if (record->type == type)
            return record;
    return nullptr;
}

#define DEFINE_ACTION(getter, payload, code) \
    const payload *okue_specificTemplate_##getter(const template_record *record) \
    { \
        const template_action_record *action = store::action_of(record->id, code); \
        return action ? reinterpret_cast<const payload *>(action->data) : nullptr; \
    }
OKUE_TEMPLATE_ACTIONS(DEFINE_ACTION)

const control_record *okue_specificTemplate_getPayload_control(const template_record *record)
{
    return zel_home__controlList_getById(global_data.control_list, record->id);
}
