-- Records by named fields (see layouts.lua). A numeric key writes raw bytes at that offset.
local bytes = require "okusim.bytes"
local layouts = require "okusim.layouts"
local native = require "okusim.native"

local records = {}

local function encode(kind, fields, base)
    local pieces = {}
    for name, value in pairs(fields) do
        if type(name) == "number" then
            pieces[name] = value
        else
            local field = layouts[kind][name] or error(("a %s record has no field %q"):format(kind, name))
            pieces[field.offset] = field.form == "text" and bytes.padded(value, field.width) or bytes[field.form](value)
        end
    end
    return bytes.patched(base or "", pieces)
end

-- Changes these fields of the record with the same key, which is created if there is none.
function records.set(kind, fields)
    local fresh = encode(kind, fields)
    local stored = native.fetch(kind, fresh)
    native.put(kind, stored and encode(kind, fields, stored) or fresh)
end

-- The record with that key, or nil. Numbers are unsigned, texts lose their padding, an f64 stays
-- bytes, and `raw` holds the whole record.
function records.get(kind, key)
    local raw = native.fetch(kind, encode(kind, key or {}))
    if not raw then
        return nil
    end
    local fields = { raw = raw }
    for name, field in pairs(layouts[kind]) do
        local piece = raw:sub(field.offset + 1, field.offset + field.width)
        if field.form == "text" then
            fields[name] = piece:match("^.*%Z") or ""
        else
            fields[name] = field.form == "f64" and piece or bytes.number(piece, 0, field.width)
        end
    end
    return fields
end

function records.remove(kind, key)
    native.erase(kind, encode(kind, key or {}))
end

return records
