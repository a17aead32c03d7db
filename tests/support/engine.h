#pragma once

#include <QString>
#include <QStringList>

// Runs the real `xmms` engine for a test: a child of the test, found on PATH
// (run-isolated puts the build's bin first), answering on session 0.
namespace engine {

// Starts the engine and waits until xmms_remote_get_version(0) answers.
// False if it did not start or never answered within timeoutMs.
bool start(int timeoutMs = 10000);
// Asks the engine to quit and waits for it to exit; kills only the engine
// start() made, and only when it outlives timeoutMs.
void stop(int timeoutMs = 10000);
// Pid of the engine start() made, 0 when none runs.
qint64 pid();
// Writes ~/.xmms/xmms.m3u, one entry per line, for the next start().
void writePlaylist(const QStringList& entries);

}
