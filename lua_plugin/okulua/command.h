// The steps that the implementations of the command interface share: read the arguments, check,
// send. Whatever fails raises a Lua error and does not return.
#pragma once

#include "core/call.h"
#include "core/lua_tables.h"
#include "core/send.h"

#include <initializer_list>

#define COMMAND(name, form) int p##name(lua_State *L);
#define ALIAS(name, other)
#define UNLOCKED(name) int p##name(lua_State *L);
#include "okulua/functions.def"
#undef COMMAND
#undef ALIAS
#undef UNLOCKED

// A device argument, read once. A number, or a text that Lua reads as one, is an id, checked as an integer argument;
// any other text is an AIN, looked up.
struct device_arg {
    enum form : uint8_t {
        NUMBER,
        AIN,
        OTHER, // nil, a table, a boolean, a missing argument
    };
    uint32_t id = NO_DEVICE; // NO_DEVICE when the argument names none
    form given = OTHER;
};
device_arg read_device_arg(lua_State *L, int index);

// The id alone: 0 when the argument names none.
uint32_t okulua_get_device_id_arg(lua_State *L, int index);

// Whether the argument is a text that names no device. Nil, 0 and any other value that gives no id are not such texts.
inline bool is_unknown_ain(device_arg device) { return device.id == NO_DEVICE && device.given == device_arg::AIN; }

// The id of a device that a command sends to without finding its record. Anything but a number that gives 0, such as
// an AIN that names no device or a missing argument, raises the invalid-device error, so that the command never acts
// on id 0 by mistake; the number 0 still gives 0. Ids travel to the service in 16 bits: a larger one names no device
// and raises too, rather than reach another.
uint32_t require_device_id(lua_State *L, device_arg device);

// Lua's error for an integer argument that is no number: "number expected, got <type>" where numbers are doubles, and
// "integer expected, got <type>" on a host with an integer subtype, as the router's own integer check words it for
// any type, a missing argument too.
[[noreturn]] void raise_no_number(lua_State *L, int index);

// Lua's integer check as the router makes it: a number with a fraction, NaN, infinity or outside the signed
// 32-bit range raises "integer expected, got number", and a numeric text that does not read as such an integer
// "integer expected, got string". Any other value raises as raise_no_number.
int32_t check_integer(lua_State *L, int index);

// A number that is not read with that check, such as a member of a template or the item of a widget: its
// fraction is cut, and only NaN and numbers beyond 32 bits raise "number has no 32-bit integer representation".
int32_t cut_integer(lua_State *L, int index);

// A trailing argument that may be left out; any integer but 0 sets it. It is read only when the stack holds it, so a
// nil that the caller passes is checked as an integer, and refused, like any other value.
inline bool optional_flag(lua_State *L, int index) { return lua_gettop(L) >= index && check_integer(L, index) != 0; }

// The one argument of a list.
inline bool wants_short_form(lua_State *L) { return optional_flag(L, 1); }

// Reads a number field, rounded to the nearest integer. Anything else leaves `out` alone or, when
// required, raises "<key> not present".
void help_get_integer_from_table(lua_State *L, bool required, int index, uint32_t *out, const char *key);

bool okulua_device_is_real(const device_record *device);
bool names_template(uint32_t id); // a template id, which needs no record, or the id of a flagged record

// What a command raises when the client library is not initialised; each command raises the text that its callers know.
inline constexpr char NOT_INITIALISED[] = "!init";
inline constexpr char NO_GLOBAL_DATA[] = "global_data not init";  // the lookups and tables
inline constexpr char NO_SOCKET[] = "oku socket nicht verbunden"; // the socket commands
void require_initialised(lua_State *L, const char *text = NOT_INITIALISED);

// "ungueltige Device-ID <id>", after the function's name when one is given.
[[noreturn]] void raise_invalid_device(lua_State *L, uint32_t id, const char *function = nullptr);

// The record that `lookup` finds for the id, or the invalid-device error.
template <class Record>
const Record *require_record(lua_State *L, const Record *(*lookup)(uint32_t), uint32_t id,
                             const char *function = nullptr)
{
    const Record *record = lookup(id);
    if (!record)
        raise_invalid_device(L, id, function);
    return record;
}

// Raises the invalid-device error for anything else. A template id needs no record.
void require_thermostat_or_template(lua_State *L, uint32_t id);

// Takes the answer of a send function of core/send.h.
void require_sent(lua_State *L, bool sent);

// A zeroed block of the call for a payload whose length is only known at run time.
void *new_payload(lua_State *L, size_t length);

// A zeroed command message in a block of the call, for write_message(). `length` is what will be
// written of the fields, which may be less or more than the struct.
void *new_message_block(lua_State *L, uint32_t id, command_code code, size_t length, size_t room);

template <class Fields>
command_message<Fields> *new_message(lua_State *L, uint32_t id, command_code code, size_t length = sizeof(Fields))
{
    return static_cast<command_message<Fields> *>(
        new_message_block(L, id, code, length, std::max(length, sizeof(Fields))));
}

// Writes a message to the service's socket and releases its block, if it has one.
void write_message(lua_State *L, const socket_message &message);

// What a call with the wrong number of arguments raises, written out where the function is, as its callers know it:
// "Expected exactly two arguments, but received %d", "GetRadioBase needs exactly 1 argument". Its one conversion,
// if it has one, is a "%d" for the count received; a text with any other does not compile, so none can be handed
// what it cannot word.
class count_error {
  public:
    consteval count_error(const char *text) : text_(text)
    {
        if (!names_at_most_the_count(text))
            refuse(); // not constexpr: reaching it stops the compiler
    }
    const char *text() const { return text_; }

  private:
    static consteval bool names_at_most_the_count(const char *text)
    {
        int conversions = 0;
        for (; *text; text++) {
            if (*text != '%')
                continue;
            if (*++text == '%')
                continue;
            if (*text != 'd' || ++conversions > 1)
                return false;
        }
        return true;
    }
    static void refuse();
    const char *text_;
};

// Raises `error` unless the call has one of `counts` arguments.
void require_argument_count(lua_State *L, std::initializer_list<int> counts, count_error error);
inline void require_argument_count(lua_State *L, int count, count_error error)
{
    require_argument_count(L, {count}, error);
}

// The socket commands that take a fixed number of arguments raise one text for both faults.
void require_socket_and_arguments(lua_State *L, int count);

// The length of a list of devices whose count travels in one byte.
size_t check_device_count(lua_State *L, int index);
const device_record *require_listed_device(lua_State *L, uint32_t id); // raises "device <id> nicht gefunden"
