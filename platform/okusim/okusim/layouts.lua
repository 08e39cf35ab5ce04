-- The fields of the records by name: "name offset type", where the type is u8, u16, u32, u64, f64 or
-- the width of a text. They are written apart from the C++ structs, so that each checks the other.
local action_unit = "id 0 u16, state 4 u32, time 8 u64, mode 16 u32, switch_to 28 u32, action 32 u32, timeout 36 u32,"
    .. "first_child 40 u16, child_count 168 u8"

local descriptions = {
    device = [[state 0 u8, update_present 4 u32, id 8 u32, manufacturer 12 u32, product_code 16 u32, ain 20 20,
        name 40 80, version 120 20, functions 144 u32, group_hash 148 u32, sort_index 152 u32, poll_interval 156 u32,
        poll_timeout 160 u32, time 168 u64, busy 176 u8, battery 177 u8, battery_low 178 u8, product_name 179 32,
        firmware 211 33, radio_base 244 6, power_source 250 u16, data_unavailable 252 u8, status_flags 256 u32]],
    etsi_module = "in_use 0 u8, id 4 u32, discriminator 14 u16",
    etsi_unit = "id 0 u32, unit_id 4 u16, owner 8 u32, type 12 u32, interfaces 16 20, sunset 36 u8, sunrise 37 u8",
    group = "in_use 0 u8, id 2 u16, master 4 u16, sunset 32 u8, sunrise 33 u8",
    simpleonoff = "id 0 u16, state 2 u8, lock 4 u32, power_on 8 u32",
    switch = "id 0 u16, led 4 u32",
    level_control = "id 0 u16, level 2 u16, percent 4 u16, power_on 6 u16",
    color_control = [[id 0 u16, full_color 2 u8, mode 4 u32, unmapped_hue 8 u16, hue 10 u16, unmapped_saturation 12 u8,
        saturation 13 u8, power_on_mode 16 u32, power_on_unmapped_hue 20 u16, power_on_hue 22 u16,
        power_on_unmapped_saturation 24 u8, power_on_saturation 25 u8, supported_modes 28 u32]],
    blind = [[id 0 u16, state 2 u8, end_positions 3 u8, last_direction 4 u8, end_position_modes 5 u8,
        motor_direction 6 u8, fly_guard 7 u8, freeze_protect 8 u8, out_of_range 12 u32, rain 16 u32, cycles 20 u32,
        status 24 u16, current_sense 26 u8, slat_run_time 27 u8, lamellar_mode 28 u8]],
    micro = [[id 0 u16, mode 4 u32, action 8 u32, signal_duration 12 u32, reset_seconds 16 u32, lower 20 u16,
        upper 22 u16, start_minute 24 u16, end_minute 26 u16, on_signal 28 u8, intensity 29 u8, time_enabled 30 u8,
        start_date 31 3, end_date 34 3]],
    temperature = "id 0 u16, tenths 4 u32, offset 8 u16, time 16 u64",
    humidity = "id 0 u16, percent 2 u8, time 8 u64",
    illuminance = "id 0 u16, lux 4 u32, time 8 u64",
    multimeter = [[id 0 u16, power 4 u32, power_time 8 u64, current 16 u32, current_time 24 u64, voltage 32 u32,
        voltage_time 40 u64, energy 48 u32, energy_time 56 u64, power_factor 64 u32, observe_mode 68 u8,
        observe_action 69 u8, observe_duration 72 u32, observe_limit 76 u32]],
    smartmeter = "id 0 u16, meter_id 2 20, changes 24 48",
    hkr = [[id 0 u16, set_point 2 u8, comfort 3 u8, reduced 4 u8, offset 5 u8, measured 6 u8, flags 7 u8,
        valve_state 9 u8, window_sensitivity 10 u8, window_minutes 11 u8, set_point_time 12 u32, adaptive 16 u8,
        weekly_first 18 u16, weekly_enabled 20 u16, lock 24 u32, periods 28 80, external_sensor 156 20,
        special_mode 184 u32, special_mode_end 188 u32, special_mode_start 192 u32, override 196 u8,
        range_lock 228 u8, range_minimum 229 u8, range_maximum 230 u8, installation 232 u32, steps 236 5]],
    hkr_window_sensor = "thermostat 0 20, sensor 20 20",
    alert = action_unit,
    button = action_unit,
    zelbutton = "id 0 u16, has_sub_buttons 2 u8, sub_buttons 4 20, default_screen 104 u8, chart 105 u8",
    buttonwidgets = [[id 0 u16, screen 2 u8, mode 4 u32, position 8 u32, name 12 30, item_count 42 u8, items 44 100,
        uid_count 144 u8, uids 145 400, toggle_back_time 546 u16]],
    template = [[id 0 u16, name 2 80, uid 82 20, network 102 u8, backup 103 u8, owner 125 20, apply_mask 152 u64,
        unit_mask 160 u32, flags 164 u8, delay 168 u32, metadata 172 500, member_count 672 u8]],
    template_action = "id 0 u16, code 2 u16, data 4 1464",
    trigger = [[is_local 0 u8, enabled 1 u8, ident 2 20, name 22 80, target 102 20, cooldown 124 u32,
        hysteresis 128 u32, event_count 140 u32, events 144 500, condition_count 644 u32, conditions 648 180,
        logic 828 u32, kind 832 u8, owner 833 20, uuid 853 16]],
    preset = "ident 0 20, name 20 80, type 100 u32, children 104 120",
    geofence_zone = "name 0 256, ident 256 20, latitude 280 f64, longitude 288 f64, radius 296 u32, type 300 u32",
    geofence_registration = [[ident 0 20, zone 20 20, app_id 40 200, enabled 240 u8, state 244 u32,
        enter_time 248 u64, leave_time 256 u64]],
    pushmail = "ain 0 20, enabled 20 u32, recipient 24 256, content 280 u32, entry_count 296 u32, entries 300 96",
    box = "mac 4 6, zigbee 10 u8, dect 11 u8, active_subscription 12 16, subscriptions 32 168",
    box_master = "is_master 1 u8",
    matter_integration = "composed 0 u8",
    smarthome_defaults = [[rate 0 u32, co2 4 u32, latitude 16808 f64, longitude 16816 f64, palette 16824 1080,
        color_temperatures 17904 18, geofence 17922 u8]],
    time_entry = "item 0 u32, next 6 u16, index 8 u16",
    control_list = "",
}

local layouts = {}
for kind, description in pairs(descriptions) do
    layouts[kind] = {}
    for name, offset, form in description:gmatch("([%w_]+)%s+(%d+)%s+(%w+)") do
        local width = tonumber(form) or tonumber(form:sub(2)) / 8
        layouts[kind][name] = { offset = tonumber(offset), width = width, form = tonumber(form) and "text" or form }
    end
end
return layouts
