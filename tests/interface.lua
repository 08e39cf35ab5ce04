-- Reads and writes one interface of a unit: require("interface")("onOffInterface").
local t = require "support"

return function(key)
    local interface = {}
    function interface.overview(unit)
        return t.ok(oku.get_overviewUnit { UID = unit.uid }).interfaces[key]
    end
    function interface.configuration(unit)
        return t.ok(oku.get_configurationUnit { UID = unit.uid }).interfaces[key]
    end
    -- These two give the response.
    function interface.operate(unit, object)
        return oku.put_overviewUnit { UID = unit.uid, interfaces = { [key] = object } }
    end
    function interface.configure(unit, object)
        return oku.put_configurationUnit { UID = unit.uid, interfaces = { [key] = object } }
    end
    -- The reader and the writer of one key of the configuration: local get, put = interface.member("noiseControl").
    function interface.member(member)
        local function get(unit)
            return interface.configuration(unit)[member]
        end
        local function put(unit, value)
            return interface.configure(unit, { [member] = value })
        end
        return get, put
    end
    return interface
end
