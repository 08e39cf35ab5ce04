return {
    -- Stands for an empty list, which would otherwise be written as an empty JSON object.
    EMPTY_JSON_ARRAY = {},
}
