std = "lua51"
max_line_length = 120
globals = { "box" }
read_globals = { "oku" }
exclude_files = { "build" }
