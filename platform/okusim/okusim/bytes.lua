-- Big-endian fields, as records and messages hold them.
local bytes = {}

-- Where numbers are floats, a quotient of a 32-bit integer may round up to the next integer, so
-- each step divides exactly what is left once the byte is taken off.
local function encoder(width)
    return function(value)
        local digits = {}
        for i = width, 1, -1 do
            digits[i] = value % 256
            value = (value - digits[i]) / 256
        end
        return string.char(unpack(digits))
    end
end

-- These take negative values too.
bytes.u8, bytes.u16, bytes.u24, bytes.u32, bytes.u64 = encoder(1), encoder(2), encoder(3), encoder(4), encoder(8)

-- Byte by byte, so that no sum needs more digits than a float has.
function bytes.f64(value)
    if value == 0 then
        return bytes.u64(0)
    end
    local fraction, exponent = math.frexp(math.abs(value))
    local mantissa = fraction * 2 - 1 -- the 52 bits below the leading 1, as a fraction
    local top = math.floor(mantissa * 16)
    local digits = { bytes.u16(((value < 0 and 2048 or 0) + exponent + 1022) * 16 + top) }
    mantissa = mantissa * 16 - top
    for i = 2, 7 do
        local byte = math.floor(mantissa * 256)
        digits[i], mantissa = string.char(byte), mantissa * 256 - byte
    end
    return table.concat(digits)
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
