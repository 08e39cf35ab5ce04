-- Big-endian fields, as records and messages hold them.
local bytes = {}

local function encoder(width)
    return function(value)
        local digits = {}
        for i = width, 1, -1 do
            digits[i] = value % 256
            value = math.floor(value / 256)
        end
        return string.char(unpack(digits))
    end
end

-- These take negative values too.
bytes.u8, bytes.u16, bytes.u32, bytes.u64 = encoder(1), encoder(2), encoder(4), encoder(8)

function bytes.f64(value)
    if value == 0 then
        return bytes.u64(0)
    end
    local fraction, exponent = math.frexp(math.abs(value))
    local mantissa = (fraction * 2 - 1) * 2 ^ 52
    local high = (value < 0 and 2 ^ 31 or 0) + (exponent + 1022) * 2 ^ 20 + math.floor(mantissa / 2 ^ 32)
    return bytes.u32(high) .. bytes.u32(mantissa % 2 ^ 32)
end

-- The text cut or NUL-padded to `width`.
function bytes.padded(text, width)
    return text:sub(1, width) .. ("\0"):rep(width - #text)
end

-- The unsigned number of `width` bytes at the 0-based `offset`.
function bytes.number(data, offset, width)
    local value = 0
    for i = offset + 1, offset + width do
        value = value * 256 + data:byte(i)
    end
    return value
end

-- `data` with each { [offset] = bytes } written over it, extended with zeros where it is too short.
function bytes.patched(data, pieces)
    for offset, piece in pairs(pieces) do
        data = bytes.padded(data, offset) .. piece .. data:sub(offset + #piece + 1)
    end
    return data
end

-- `size` zero bytes with each { [offset] = bytes } written over them.
function bytes.block(size, pieces)
    return bytes.patched(("\0"):rep(size), pieces or {})
end

return bytes
