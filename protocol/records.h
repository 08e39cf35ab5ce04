// Every record of the shared database.
#pragma once

#include "protocol/records/box.h"
#include "protocol/records/button.h"
#include "protocol/records/control_list.h"
#include "protocol/records/defaults.h"
#include "protocol/records/device.h"
#include "protocol/records/geofence.h"
#include "protocol/records/preset.h"
#include "protocol/records/pushmail.h"
#include "protocol/records/sensors.h"
#include "protocol/records/switching.h"
#include "protocol/records/template.h"
#include "protocol/records/thermostat.h"
#include "protocol/records/timer.h"
#include "protocol/records/trigger.h"

// Records lie in blocks of the segment, whose type byte stands before the record's first byte.
constexpr size_t SHM_BLOCK_TYPE_DISTANCE = 8;
enum : uint8_t { SHM_BLOCK_TEMPLATE = 7, SHM_BLOCK_DEVICE = 8 };

inline uint8_t shm_block_type(const void *record)
{
    return *(static_cast<const uint8_t *>(record) - SHM_BLOCK_TYPE_DISTANCE);
}
