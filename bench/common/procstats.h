#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <time.h>
#include <unistd.h>

// CPU time and memory of this thread and of other processes, for the
// benchmarks.

inline double threadCpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

// utime + stime of a live process, all its threads, in seconds.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // Fields 14 and 15 of stat; the rest after the name starts at field 3.
    const QList<QByteArray> rest = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (rest.value(11).toDouble() + rest.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The first live process named `name` in this PID namespace, 0 when none.
inline qint64 pidOf(const QByteArray& name)
{
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype open = text.indexOf('(');
        const qsizetype close = text.lastIndexOf(')');
        if (open > 0 && close > open && text.mid(open + 1, close - open - 1) == name && text.mid(close + 2, 1) != "Z")
            return pid;
    }
    return 0;
}

// Peak resident memory of a live process, in kB.
inline long peakKbOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}
