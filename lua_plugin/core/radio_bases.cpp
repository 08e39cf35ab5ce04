#include "core/radio_bases.h"

const char *const subscriptionState_string[8] = {"initial",        "dectPending",   "zigbeePending", "success",
                                                 "alreadyRunning", "abortedByUser", "timeout",       "genericError"};

const char *subscription_state_text(uint32_t state)
{
    return state < std::size(subscriptionState_string) ? subscriptionState_string[state] : "unknown";
}

const subscription_entry *find_subscription(const uuid_bytes &uid)
{
    if (!is_set(uid))
        return nullptr;
    for (const box_record *base : walk(okue_list_get_next_box))
        for (const subscription_entry &entry : base->subscriptions)
            if (entry.uid == uid)
                return &entry;
    return nullptr;
}

const char *why_nothing_to_stop(const box_record *base)
{
    const subscription_entry *active = find_subscription(base->active_subscription);
    if (!active)
        return "radioBase has no active subscription";
    return active->running() ? nullptr : "no active subscription on provided radioBase";
}

bool parse_install_code(const char *text, install_code_payload *payload)
{
    uint8_t length = 0;
    if (LIB_OKU_alw_install_code_from_string(text, &length, payload->code) != 0)
        return false;
    payload->code_length = length;
    return true;
}
