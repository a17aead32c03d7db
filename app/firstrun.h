#pragma once

#include <QString>

// First run, before the engine starts: writes the built-in default skin into
// homeDir + "/skins/default/" when its "skins.conf" is missing, the built-in
// equalizer presets into homeDir + "/.xmms/default.preset" when that is
// missing, and, when homeDir + "/.xmms/xmms.m3u" is missing, the demo song
// with its lyric under the user's data folder ($XDG_DATA_HOME, else
// homeDir + "/.local/share", then "tavarin/demo") and a one-line playlist
// naming it. A file that exists is never replaced.
void seedFirstRun(const QString& homeDir);
