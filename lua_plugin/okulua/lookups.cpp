// Two look-ups: an id by its AIN, and a value of the router's USP data model.
#include "okulua/command.h"
#include "protocol/client/usp.h"

int pGetIDByAIN(lua_State *L)
{
    const char *ain = luaL_checkstring(L, 1);
    if (!client_initialised())
        return 0;

    if (const device_record *device = okue_list_get_device_by_ain(ain))
        luarest_pushinteger(L, device->id);
    else if (const template_record *record = okue_list_get_specificTemplate_by_ain(ain))
        luarest_pushinteger(L, record->id);
    else
        return 0;
    return 1;
}

namespace {

// The last text that a query answered, in a block that the call owns. The callback runs inside the client library,
// which a Lua error must not unwind, so the text reaches Lua once the query has returned.
struct usp_answer {
    char *text; // null: none
    size_t room;
    bool lost; // the last text found no memory
};

} // namespace

static void okulua_usp_result_cb(void *context, const char *text)
{
    auto *answer = static_cast<usp_answer *>(context);
    if (!text) { // no text: the answer is none, as Lua would push nil for it
        call_release(answer->text);
        *answer = {};
        return;
    }
    const size_t size = strlen(text) + 1;
    if (size > answer->room) {
        call_release(answer->text);
        answer->text = call_alloc<char>(size);
        answer->room = answer->text ? size : 0;
    }
    answer->lost = !answer->text;
    if (answer->text)
        memcpy(answer->text, text, size);
}

static void free_session(void *session) { oku_usp_free_session(static_cast<oku_usp_session *>(session)); }

int pUSPTest(lua_State *L)
{
    const char *path = luaL_checkstring(L, 1);
    require_initialised(L, NO_GLOBAL_DATA);
    const int32_t a = check_integer(L, 2);
    const int32_t b = check_integer(L, 3);

    usp_answer answer{};
    oku_usp_session *session = call_adopt(oku_usp_alloc_session(okulua_usp_result_cb, &answer), free_session);
    if (!session) {
        lua_pushnil(L);
        return 1;
    }
    const int error = oku_usp_query(session, path, a, 0, 0, b);
    call_release(session);
    if (error != 0)
        raise_error(L, "usp errorcode %d", error);
    if (answer.lost)
        raise_error(L, "not enough memory"); // as Lua words it, had it been short of memory for the text
    if (!answer.text) {
        lua_pushnil(L);
        return 1;
    }
    luarest_pushstring(L, answer.text);
    call_release(answer.text);
    return 1;
}
