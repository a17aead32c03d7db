#include "utilstatus.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <optional>

namespace {

constexpr int batteryCritical = 2;
constexpr int batteryNormal = 4;
constexpr int criticalPercent = 5;

std::optional<int> statusFileValue(const QByteArray& key)
{
    const QByteArray path = qgetenv("EZX_STATUS_FILE");
    if (path.isEmpty())
        return std::nullopt;
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::optional<int> value;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine(256).trimmed();
        const int eq = line.indexOf('=');
        if (eq <= 0 || line.left(eq).trimmed() != key)
            continue;
        bool ok = false;
        const int v = line.mid(eq + 1).trimmed().toInt(&ok);
        if (ok)
            value = v;
    }
    return value;
}

QByteArray readSysfs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(64).trimmed();
}

int desktopBatteryLevel()
{
    const QByteArray root = qgetenv("EZX_POWER_SUPPLY_DIR");
    const QDir dir(root.isEmpty() ? QStringLiteral("/sys/class/power_supply") : QString::fromLocal8Bit(root));
    bool discharging = false;
    int highest = -1;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        const QString supply = dir.filePath(name) + QLatin1Char('/');
        const QByteArray type = readSysfs(supply + QStringLiteral("type"));
        if (type == "Mains" && readSysfs(supply + QStringLiteral("online")) == "1")
            return batteryNormal;
        if (type != "Battery" || readSysfs(supply + QStringLiteral("present")) == "0")
            continue;
        bool ok = false;
        const int capacity = readSysfs(supply + QStringLiteral("capacity")).toInt(&ok);
        if (!ok)
            continue;
        highest = qMax(highest, capacity);
        if (readSysfs(supply + QStringLiteral("status")) == "Discharging")
            discharging = true;
    }
    return discharging && highest >= 0 && highest <= criticalPercent ? batteryCritical : batteryNormal;
}

}

int UTIL_GetIncomingCallStatus()
{
    return statusFileValue("incoming_call").value_or(0);
}

int UTIL_GetNotificationStatus()
{
    return statusFileValue("notification").value_or(0);
}

int UTIL_GetBatteryLevel()
{
    if (const auto level = statusFileValue("battery"))
        return *level;
    return desktopBatteryLevel();
}
