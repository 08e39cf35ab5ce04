-- Collects the errors of a REST call, which the web server would put into its answer.
local response = { errors = {} }

function response.error_append(record)
    table.insert(response.errors, record)
end

return response
