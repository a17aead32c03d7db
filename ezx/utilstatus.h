#pragma once

// The phone's status calls, polled once a second. Each call reads the
// optional status file named by EZX_STATUS_FILE afresh (lines such as
// "incoming_call=1", "notification=1", "battery=2"); a missing file or key
// falls back to the desktop: no calls, no notifications, and the battery of
// /sys/class/power_supply (or EZX_POWER_SUPPLY_DIR).

// 1 while a call is coming in, else 0.
int UTIL_GetIncomingCallStatus();
// 1 while a notification is pending, else 0.
int UTIL_GetNotificationStatus();
// 2 when the battery is nearly empty (discharging at 5 % or less), else 4.
int UTIL_GetBatteryLevel();
