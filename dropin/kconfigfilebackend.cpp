/*
 * Reads an INI file into a map of groups, serves lookups from memory and writes the whole map back
 * on save. m_current points at the entries of the chosen group, and hasKey, lookup and put depend
 * on it. Comments and blank lines are dropped while parsing, so a save does not bring them back.
 */
#include "kconfigfilebackend.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace {
// Takes the entries that stand before the first group header, and replaces an empty group name.
const QString defaultGroupName = QStringLiteral("<default>");
}

KConfigFileBackend::KConfigFileBackend(const QString& fileName)
    : m_fileName(fileName)
{
}

void KConfigFileBackend::load()
{
    m_groups.clear();
    // Clearing the map destroyed the entries this pointed at.
    m_current = nullptr;
    m_currentName.clear();
    if (m_fileName.isEmpty())
        return;
    qDebug().noquote() << QStringLiteral("parsing %1").arg(m_fileName);
    parse();
}

void KConfigFileBackend::parse()
{
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                continue;
            // Headers with the same name fill one group, and the last header in the file is still
            // the current group when loading ends.
            setGroup(line.mid(1, close - 1));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (!m_current)
            setGroup(defaultGroupName);
        // The first '=' splits the line, so a=b=c gives key "a" and value "b=c". A repeated key
        // keeps its last value.
        m_current->insert(line.left(equals), line.mid(equals + 1));
    }
}

QString KConfigFileBackend::resolvedPath() const
{
    if (m_fileName.startsWith(QLatin1Char('/')))
        return m_fileName;
    return QDir::homePath() + QLatin1Char('/') + m_fileName;
}

void KConfigFileBackend::save()
{
    if (m_fileName.isEmpty())
        return;
    const QString path = resolvedPath();
    qDebug().noquote() << QStringLiteral("writing to %1").arg(path);

    // A file the user made read-only stays as it is, even though the
    // rename below could replace it.
    const QFileInfo info(path);
    if (info.exists() && !info.isWritable())
        return;

    // Written beside the target and renamed over it: a crash or a full disk
    // leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return;
    QTextStream out(&file);
    for (auto group = m_groups.cbegin(); group != m_groups.cend(); ++group) {
        // A group that was merely selected exists in the map without entries; it gets no header in
        // the file.
        if (group->isEmpty())
            continue;
        out << '[' << group.key() << "]\n";
        for (auto entry = group->cbegin(); entry != group->cend(); ++entry)
            out << entry.key() << '=' << entry.value() << '\n';
    }
    // Pushes the buffered text out now, so that a failed write shows in the status before the
    // commit replaces the target.
    out.flush();
    if (out.status() != QTextStream::Ok) {
        file.cancelWriting();
        return;
    }
    file.commit();
}

QString KConfigFileBackend::group()
{
    return m_current ? m_currentName : QString();
}

void KConfigFileBackend::setGroup(const QString& name)
{
    m_currentName = name.isEmpty() ? defaultGroupName : name;
    // operator[] creates a group that does not exist yet, so choosing a name is enough to make
    // hasGroup true for it.
    m_current = &m_groups[m_currentName];
}

QStringList KConfigFileBackend::groupList() const
{
    return m_groups.keys();
}

bool KConfigFileBackend::hasGroup(const QString& name) const
{
    return m_groups.contains(name);
}

bool KConfigFileBackend::hasKey(const QString& key)
{
    return m_current && m_current->contains(key);
}

QMap<QString, QString> KConfigFileBackend::entryMap(const QString& group)
{
    // An unknown name gives an empty map and, unlike setGroup, does not create the group.
    return m_groups.value(group);
}

bool KConfigFileBackend::lookup(const QString& key, QString& value)
{
    if (!m_current)
        return false;
    const auto entry = m_current->constFind(key);
    if (entry == m_current->constEnd())
        return false;
    value = entry.value();
    return true;
}

void KConfigFileBackend::put(const QString& key, const QString& value)
{
    if (!m_current) {
        qDebug() << "writeEntry without previous setGroup!";
        return;
    }
    m_current->insert(key, value);
}

void KConfigFileBackend::deleteGroup(const QString& name)
{
    const auto group = m_groups.find(name);
    if (group == m_groups.end())
        return;
    // Deleting the current group leaves none chosen: lookup then fails and put drops its value
    // until the next setGroup.
    if (m_current == &group.value()) {
        m_current = nullptr;
        m_currentName.clear();
    }
    m_groups.erase(group);
}
