-- The files that make up the sample home, in the order in which they are built.
return {
    "devices",
    "radio_bases",
    "thermostats",
    "geofence",
    "widgets",
    "switching",
    "timers",
    "alerts",
    "statistics",
    "automation",
    "presets",
}
