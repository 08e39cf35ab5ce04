// The template interfaces that send an HTTP request or a notification.
#include "okulua_rest/templates/interfaces/template_interfaces.h"
#include "protocol/boxenv.h"

static constexpr named<uint32_t> HTTP_METHODS[] = {{"GET", 1}, {"HEAD", 2}, {"POST", 3}, {"PUT", 4}, {"DELETE", 5}};
static constexpr named<uint8_t> CHANNELS[] = {{"appNotification", NOTIFY_BY_APP}, {"pushMail", NOTIFY_BY_MAIL}};

// Errors name the text as `name`.
static rest_result check_text(lua_State *L, const char *value, const char *name, size_t field_size)
{
    if (strlen(value) >= field_size)
        return luarest_appendError(L, REST_ERR_TOO_LONG, name, "provided %s exceeds byte limit of %zu", name,
                                   field_size - 1);
    if (UTF8_strlen(value) < 0)
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, name, "provided %s has wrong format", name);
    return REST_OK;
}

template <size_t N>
static rest_result read_text(lua_State *L, const char *key, text<N> *field, presence need = OPTIONAL,
                             const char *name = nullptr)
{
    char value[N + 1];
    if (const rest_result found = luarest_get_string_from_table(L, need, -1, value, key); found != REST_OK)
        return found;
    REST_TRY(check_text(L, value, name ? name : key, N));
    *field = value;
    return REST_OK;
}

void get_configuration_template_httpRequestInterface(lua_State *L, const template_record *record)
{
    const http_payload *http = okue_specificTemplate_get_http_request(record);
    set_text(L, "method", http ? text_of(HTTP_METHODS, http->method) : "unknown");
    if (!http)
        return;
    set_text(L, "url", http->url);
    set_text(L, "header", http->header);
    set_text(L, "body", http->body);
}

static rest_result read_http_request(lua_State *L, action_writer &, http_payload *payload)
{
    if (char keyword[8]; luarest_get_string_from_table(L, OPTIONAL, -1, keyword, "method") == REST_OK) {
        const auto method = value_of_prefix(HTTP_METHODS, keyword);
        if (!method)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "httpRequestInterface.method",
                                       "'%s' is not a valid http method in the context of a http template", keyword);
        payload->method = *method;
    }
    REST_TRY(read_text(L, "url", &payload->url));
    REST_TRY(read_text(L, "header", &payload->header));
    REST_TRY(read_text(L, "body", &payload->body));
    return REST_OK;
}

rest_result put_configuration_template_httpRequestInterface(lua_State *L, action_writer &writer, apply_action)
{
    static constexpr action_form<http_payload> FORM{
        .action = APPLY_HTTP_REQUEST,
        .payloads = {{
            .stored = okue_specificTemplate_get_http_request,
            .kept =
                [](const http_payload &stored) {
                    return http_payload{stored.method, stored.url.view(), stored.header.view(), stored.body.view()};
                },
            .code = CMD_HTTP_REQUEST,
            .failure_field = "httpRequestInterface",
            .failure = "send template '%s' httpRequest payload failed",
        }},
        .read = read_http_request,
    };
    return write_action(L, writer, FORM);
}

void get_configuration_template_notificationInterface(lua_State *L, const template_record *record)
{
    const notification_payload *stored = okue_specificTemplate_get_custom_notification(record);
    const uint8_t channel = !stored                            ? 0
                            : stored->channels & NOTIFY_BY_APP ? uint8_t(NOTIFY_BY_APP)
                                                               : stored->channels & NOTIFY_BY_MAIL;
    set_text(L, "mode", text_of(CHANNELS, channel));
    if (channel == 0)
        return;
    if (channel == NOTIFY_BY_MAIL)
        set_text(L, "recipient", stored->recipient);
    set_text(L, "subject", stored->subject);
    set_text(L, "message", stored->message);
}

static bool looks_like_address(std::string_view address)
{
    const auto is_separator = [](char character) { return character == '@' || character == '.'; };
    return std::count(address.begin(), address.end(), '@') == 1 && address.find('.') != address.npos &&
           !is_separator(address.front()) && !is_separator(address.back());
}

static rest_result read_recipient(lua_State *L, notification_payload *payload)
{
    const presence need = (payload->channels & NOTIFY_BY_MAIL) && payload->recipient.empty() ? REQUIRED : OPTIONAL;
    const rest_result found = read_text(L, "recipient", &payload->recipient, need, "reciepient");
    if (found == REST_OK && !looks_like_address(payload->recipient))
        return luarest_appendError(L, REST_ERR_WRONG_FORMAT, "recipient",
                                   "'%s' does not seem to be a valid e-mail adress", payload->recipient.terminated());
    return found;
}

static rest_result read_notification(lua_State *L, action_writer &, notification_payload *payload)
{
    if (char keyword[16]; luarest_get_string_from_table(L, OPTIONAL, -1, keyword, "mode") == REST_OK) {
        const auto channel = value_of_prefix(CHANNELS, keyword);
        if (!channel)
            return luarest_appendError(L, REST_ERR_INVALID_VALUE, "notificationInterface.mode",
                                       "'%s' is not a valid notification mode", keyword);
        payload->channels = *channel;
    }
    REST_TRY(read_recipient(L, payload));
    REST_TRY(read_text(L, "subject", &payload->subject));
    REST_TRY(read_text(L, "message", &payload->message));
    if (payload->channels & NOTIFY_BY_APP)
        payload->recipient = "";
    return REST_OK;
}

rest_result put_configuration_template_notificationInterface(lua_State *L, action_writer &writer, apply_action)
{
    static constexpr action_form<notification_payload> FORM{
        .action = APPLY_CUSTOM_NOTIFICATION,
        .payloads = {{
            .stored = okue_specificTemplate_get_custom_notification,
            .kept =
                [](const notification_payload &stored) {
                    return notification_payload{stored.recipient.view(), stored.subject.view(), stored.message.view(),
                                                stored.channels};
                },
            .code = CMD_CUSTOM_NOTIFICATION,
            .failure_field = "notificationInterface",
            .failure = "send template '%s' customNotification payload failed",
        }},
        .read = read_notification,
    };
    return write_action(L, writer, FORM);
}
