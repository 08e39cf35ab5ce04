#include "core/template_metadata.h"

#include <yajl/yajl_tree.h>

// yajl frees its tree by recursion, so a text must not be free to nest without limit. This is far
// more than any template holds.
constexpr size_t LONGEST_PARSED = 2048;

static yajl_val member(yajl_val object, const char *key, yajl_type type)
{
    const char *path[] = {key, nullptr};
    return yajl_tree_get(object, path, type);
}

template_metadata parse_template_metadata(const char *json)
{
    if (strlen(json) > LONGEST_PARSED)
        return {.is_object = json[strspn(json, " \t\r\n")] == '{'};

    yajl_val root = yajl_tree_parse(json, nullptr, 0);
    template_metadata metadata{.is_object = YAJL_IS_OBJECT(root)};
    if (metadata.is_object) {
        if (yajl_val type = member(root, "type", yajl_t_string))
            metadata.type = type->u.string;
        if (yajl_val icon = member(root, "icon", yajl_t_number); YAJL_IS_INTEGER(icon))
            metadata.icon = int32_t(YAJL_GET_INTEGER(icon));
        for (size_t i = 0; i < root->u.object.len && !metadata.foreign_key; i++)
            if (const std::string_view key = root->u.object.keys[i]; key != "type" && key != "icon")
                metadata.foreign_key = key;
    }
    yajl_tree_free(root);
    return metadata;
}
