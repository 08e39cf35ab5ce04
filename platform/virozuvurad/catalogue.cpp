// The stand-in has no product catalogue: it answers from the record.
#include "protocol/client/catalogue.h"

// Whole products only: no group, template, unit or sub-button.
int okue_is_valid_rest_api_info_device(const device_record *device)
{
    const bool is_part = device->has(FUNCTION_ETSI_UNIT) || okue_list_get_etsiUnit_by_id(device->id) ||
                         (okue_list_get_button_by_id(device->id) && !device->has(FUNCTION_ZEL_BUTTON));
    return device->present() && !is_part && !is_template_id(device->id) &&
           !device->has(FUNCTION_GROUP | FUNCTION_TEMPLATE);
}

char *okue_get_product_name_for(const device_record *device)
{
    return device->product_name.empty() ? nullptr : slab_dstrdup(device->product_name.terminated(), __FILE__, __LINE__);
}

const char *okue_get_product_category_for(const device_record *device)
{
    static constexpr std::pair<uint32_t, const char *> CATEGORIES[] = {
        {FUNCTION_THERMOSTAT, "thermostat"}, {FUNCTION_PLUG_SOCKET, "socket"},
        {FUNCTION_ZEL_BUTTON, "control"},    {FUNCTION_LIGHT, "lamp"},
        {FUNCTION_BLIND, "blind"},           {FUNCTION_ALERT | FUNCTION_SMARTMETER, "sensor"},
    };
    for (const auto &[functions, category] : CATEGORIES)
        if (device->has(functions))
            return category;
    return nullptr;
}

int device_batterylow_get(const device_record *device) { return device->battery_low; }
