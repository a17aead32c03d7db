/*
 * Typed access to string settings: the typed readers fetch the raw text through readEntry and
 * convert it, and the typed writers format their value and end in the QString overload of
 * writeEntry, which hands it to the backend. Reads and writes apply to the backend's current
 * group, so setGroup comes first. The constructor loads the file; changes then stay in memory
 * until sync or the destructor saves them, which a read-only handle skips.
 */
#include "kconfig.h"

#include "kconfigfilebackend.h"

#include <QDate>
#include <QTime>

KConfig::KConfig(const QString& fileName, bool readOnly, bool)
    : m_backend(new KConfigFileBackend(fileName))
    , m_readOnly(readOnly)
{
    m_backend->load();
}

KConfig::~KConfig()
{
    if (!m_readOnly)
        m_backend->save();
    delete m_backend;
}

void KConfig::setGroup(const QString& group)
{
    m_backend->setGroup(group);
}

QString KConfig::group() const
{
    return m_backend->group();
}

QStringList KConfig::groupList() const
{
    return m_backend->groupList();
}

void KConfig::sync()
{
    if (!m_readOnly)
        m_backend->save();
}

QString KConfig::readEntry(const QString& key, const QString& def) const
{
    QString value;
    if (m_backend->lookup(key, value))
        return value;
    return def;
}

int KConfig::readNumEntry(const QString& key, int def) const
{
    const QString value = readEntry(key);
    // An empty value counts as missing and gives def, but text that is no number gives 0, because
    // toInt returns 0 when it fails.
    if (value.isEmpty())
        return def;
    return value.toInt(nullptr, 10);
}

unsigned int KConfig::readUnsignedNumEntry(const QString& key, unsigned int def) const
{
    const QString value = readEntry(key);
    if (value.isEmpty())
        return def;
    return value.toUInt(nullptr, 10);
}

bool KConfig::readBoolEntry(const QString& key, bool def) const
{
    const QString value = readEntry(key).toLower();
    if (value.isEmpty())
        return def;
    if (value == QLatin1String("true") || value == QLatin1String("on"))
        return true;
    if (value == QLatin1String("false") || value == QLatin1String("off"))
        return false;
    // Other text is read as a number: "1" and "-3" are true, while "0" and "yes" are false, the
    // latter because toInt gives 0 for it.
    return value.toInt(nullptr, 10) != 0;
}

QStringList KConfig::readListEntry(const QString& key, char sep) const
{
    return readEntry(key).split(QLatin1Char(sep), Qt::SkipEmptyParts);
}

QDateTime KConfig::readDateTimeEntry(const QString& key) const
{
    const QStringList parts = readEntry(key).split(QLatin1Char(','));
    // Expects the form the QDateTime writer below produces, such as 2004,3,9,14,5,0. A missing key
    // splits into one empty part, so it gives the current time.
    if (parts.size() != 6)
        return QDateTime::currentDateTime();
    int n[6];
    for (int i = 0; i < 6; ++i)
        n[i] = parts[i].toInt();
    return QDateTime(QDate(n[0], n[1], n[2]), QTime(n[3], n[4], n[5]));
}

void KConfig::writeEntry(const QString& key, const QString& value)
{
    m_backend->put(key, value);
}

void KConfig::writeEntry(const QString& key, const char* value)
{
    writeEntry(key, QString::fromUtf8(value));
}

void KConfig::writeEntry(const QString& key, int value)
{
    writeEntry(key, QString::number(value));
}

void KConfig::writeEntry(const QString& key, bool value)
{
    writeEntry(key, value ? QStringLiteral("true") : QStringLiteral("false"));
}

void KConfig::writeEntry(const QString& key, const QStringList& value, char sep)
{
    writeEntry(key, value.join(QLatin1Char(sep)));
}

void KConfig::writeEntry(const QString& key, const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    writeEntry(key, QStringLiteral("%1,%2,%3,%4,%5,%6")
                        .arg(d.year()).arg(d.month()).arg(d.day())
                        .arg(t.hour()).arg(t.minute()).arg(t.second()));
}
