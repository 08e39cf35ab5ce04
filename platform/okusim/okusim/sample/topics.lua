-- The files that make up the sample home, in the order in which they are built.
return {
    "devices",
    "radio_bases",
    "thermostats",
    "geofence",
    "switching",
    "timers",
    "alerts",
}
