#pragma once

#include <QString>

// Where the phone memory and the memory card are on this machine. Either can
// be set in ~/.xmms/config, group "tavarinskin", keys "MemoryRoot" and
// "CardRoot" (absolute, or relative to the home folder; returned as a clean
// absolute path); otherwise the phone's own "/diska" and "/mmc/mmca1" where they
// exist, else the user's music folder (or home) and the removable-media folder.
QString phoneMemoryRoot();
QString memoryCardRoot();
