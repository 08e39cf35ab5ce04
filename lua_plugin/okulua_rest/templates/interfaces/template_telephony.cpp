// The template interfaces that ring telephones and switch answering machines.
#include "okulua_rest/common/router_settings.h"
#include "okulua_rest/templates/interfaces/template_interfaces.h"
#include "protocol/boxenv.h"

// Several internal numbers are stored as one text: **610 and **611 as **610#611.
constexpr std::string_view INTERNAL_PREFIX = "**";
// Bounds the list in both directions: how many numbers a request may give and how many are read
// back.
constexpr size_t MAX_NUMBERS = 4;
// One byte of the field is kept for the terminator.
constexpr size_t MAX_DESTINATION = sizeof dial_payload::destination - 1;
// Counts UTF-8 characters, not bytes; the byte limit comes from the size of the message field.
constexpr int MAX_MESSAGE_CHARACTERS = 50;

static bool is_internal_number(std::string_view number) { return number.starts_with(INTERNAL_PREFIX); }

// Undoes the joining done by read_numbers, so that a client gets back full numbers that it can
// send again.
static void get_configuration_dialHelper_destinationNumbers(lua_State *L, std::string_view stored)
{
    // An empty text, or one of nothing but '#', gives an empty list.
    if (stored.find_first_not_of('#') == stored.npos)
        return;
    // A number that is not internal is handed out whole, even with a '#' in it, because only
    // internal numbers are joined.
    if (!is_internal_number(stored))
        return append_text(L, stored);

    // For **610#611 the first round takes positions 0 to 4 and moves start to 6. The second takes
    // 611, finds nothing after it, and start becomes npos, which ends the loop.
    for (size_t n = 0, start = 0; n < MAX_NUMBERS && start != stored.npos; n++) {
        // The last piece has no '#' after it, so find returns npos and the size of the text is
        // used as its end.
        const size_t end = std::min(stored.find('#', start), stored.size());
        if (end - start > MAX_DESTINATION)
            return rest_log_error(HERE, "number_substring too long");
        // The first piece still has its "**", while later ones lost it when they were joined. The
        // concatenation replaces both pushed texts by one, which append_value then takes.
        push_text(L, n > 0 ? INTERNAL_PREFIX : "");
        push_text(L, {stored.data() + start, end - start});
        lua_concat(L, 2);
        append_value(L);
        // Skips a whole run of '#', so doubled separators do not produce an empty number.
        start = stored.find_first_not_of('#', end);
    }
}

void get_configuration_template_dialHelperInterface(lua_State *L, const template_record *record)
{
    const dial_payload *dial = okue_specificTemplate_getDial_helper_target(record);
    if (!dial)
        return;
    run_builder(L, HERE_AS("get_configuration_template_dialHelper"), [&] {
        set_list(L, "destinationNumbers",
                 [&] { get_configuration_dialHelper_destinationNumbers(L, dial->destination); });
    });
    set_text(L, "message", dial->message);
}

// Joins the list into one text and assigns it only after each item has passed. An empty list
// therefore clears the destination.
static rest_result read_numbers(lua_State *L, dial_payload *payload)
{
    constexpr const char *KEY = "destinationNumbers";
    const size_t count = length_with_holes(L);
    if (count > MAX_NUMBERS)
        return luarest_appendError(L, REST_ERR_TOO_MANY, KEY, "destinationNumbers array allows up to 4 items");

    char joined[MAX_DESTINATION + 1] = "";
    for (size_t n = 1; n <= count; n++) {
        char number[sizeof joined];
        REST_TRY(read_list_text(L, KEY, n, number, sizeof number));
        // A single number may be external. With several, the prefix is required because the getter
        // puts "**" in front of each later piece.
        if (count > 1 && !is_internal_number(number))
            return luarest_appendError(L, REST_ERR_INVALID_CONFIG, KEY,
                                       "provided destinationNumber '%s' needs to be an internal number (starts with "
                                       "'**'), as you provided more than one number",
                                       number);

        // For later numbers the piece starts at the second '*', which is then overwritten by '#':
        // **611 becomes #611. The length measured below thus already includes the separator.
        char *piece = n > 1 ? number + INTERNAL_PREFIX.size() - 1 : number;
        const size_t used = strlen(joined);
        // Checked before the '*' is overwritten, so that the message quotes the number as it was
        // given.
        if (used + strlen(piece) > MAX_DESTINATION)
            return luarest_appendError(L, REST_ERR_TOO_LONG, KEY,
                                       "provided destinationNumber '%s' exceeds maximum total length", number);
        if (n > 1)
            piece[0] = '#';
        // The terminator is copied too, since the next round measures joined with strlen.
        memcpy(joined + used, piece, strlen(piece) + 1);
    }
    payload->destination = joined;
    return REST_OK;
}

static rest_result check_message_format_and_length(lua_State *L, const char *message)
{
    // The comparison is >= because the terminator needs the last byte of the field.
    if (strlen(message) >= sizeof dial_payload::message)
        return luarest_appendError(L, REST_ERR_TOO_LONG, "message", "provided message exceeds byte limit of 79");
    // Has to come before the character limit: a negative count is below 50 and would pass that
    // test.
    if (UTF8_strlen(message) < 0)
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "message", "provided name has wrong format");
    if (UTF8_strlen(message) > MAX_MESSAGE_CHARACTERS)
        return luarest_appendError(L, REST_ERR_TOO_LONG, "message", "provided message has too many utf8 characters");
    return REST_OK;
}

// A message that cannot be stored keeps its error recorded and passes the whole object over; the request goes on.
static rest_result read_dial(lua_State *L, action_writer &, dial_payload *payload)
{
    REST_TRY(with_table(L, -1, "destinationNumbers", [&] { return read_numbers(L, payload); }));
    // One byte larger than the field, so a text that is one byte too long fits here and can be
    // refused by the length check.
    if (char message[sizeof payload->message + 1];
        luarest_get_string_from_table(L, OPTIONAL, -1, message, "message") == REST_OK) {
        if (check_message_format_and_length(L, message) != REST_OK)
            return REST_ABSENT;
        payload->message = message;
    }
    return REST_OK;
}

rest_result put_configuration_template_dialHelperInterface(lua_State *L, action_writer &writer, apply_action)
{
    static constexpr action_form<dial_payload> FORM{
        .action = APPLY_DIAL_HELPER,
        .payloads = {{
            .stored = okue_specificTemplate_getDial_helper_target,
            .kept =
                [](const dial_payload &stored) {
                    // Rebuilds the payload from its two texts instead of copying the stored struct
                    // as a whole.
                    return dial_payload{stored.destination.view(), stored.message.view()};
                },
            .code = CMD_DIAL_HELPER,
            .failure_field = "dialHelper",
            .failure = "send template %s dialHelper payload failed",
        }},
        .read = read_dial,
    };
    return write_action(L, writer, FORM);
}

void get_configuration_template_telephoneAnsweringMachineInterface(lua_State *L, const template_record *record)
{
    const tam_payload *tam = okue_specificTemplate_get_tam_control(record);
    if (!tam)
        return;
    // Only the exact value 1 is shown as enabled.
    set_bool(L, "enabled", tam->enabled == 1);
    set_list(L, "telephoneAnsweringMachineUids", [&] {
        // The shift binds tighter than '&': a machine with value 2 is tested against mask 4. The
        // uids come out in table order, not in the order of the request that stored them.
        for (const auto &machine : ANSWERING_MACHINES)
            if (tam->machines & 1 << machine.value)
                append_text(L, machine.text);
    });
}

static rest_result read_machines(lua_State *L, tam_payload *payload)
{
    constexpr const char *KEY = "telephoneAnsweringMachineUids";
    const size_t count = length_with_holes(L);
    // Counts items, not different machines: a uid given twice uses up two places but sets the same
    // bit.
    if (count > std::size(ANSWERING_MACHINES))
        return luarest_appendError(L, REST_ERR_TOO_MANY, KEY, "%s has too many items", KEY);

    // The list replaces the stored selection instead of adding to it, so an empty list selects no
    // machine.
    payload->machines = 0;
    for (size_t n = 1; n <= count; n++) {
        char uid[sizeof "TAM0"];
        if (luarest_get_raw_string_from_table(L, -1, n, uid) != REST_OK)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY, "provided tam uid could not be read from array");
        const auto number = value_of(ANSWERING_MACHINES, uid);
        if (!number)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, KEY,
                                       "'%s' is not a valid telephone answering machine uid", uid);
        // Machines with values 0 and 2 give 1 | 4, which is 5.
        payload->machines = payload->machines | 1 << *number;
    }
    return REST_OK;
}

static rest_result read_answering_machines(lua_State *L, action_writer &, tam_payload *payload)
{
    // If "enabled" is missing or unreadable, the payload keeps its present value and the machines
    // are still read.
    if (bool enabled; luarest_get_bool_from_table(L, OPTIONAL, -1, &enabled, "enabled") == REST_OK)
        payload->enabled = enabled;
    REST_TRY(with_table(L, -1, "telephoneAnsweringMachineUids", [&] { return read_machines(L, payload); }));
    return REST_OK;
}

rest_result put_configuration_template_telephoneAnsweringMachineInterface(lua_State *L, action_writer &writer,
                                                                          apply_action)
{
    static constexpr action_form<tam_payload> FORM{
        .action = APPLY_TAM_CONTROL,
        .payloads = {{
            .stored = okue_specificTemplate_get_tam_control,
            .kept = same_payload<tam_payload>,
            .code = CMD_TAM_CONTROL,
            .failure_field = "telephoneAnsweringMachineInterface",
            .failure = "send template '%s' tamControl payload failed",
        }},
        .read = read_answering_machines,
    };
    return write_action(L, writer, FORM);
}
