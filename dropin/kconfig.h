#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class KConfigBackend;
class QColor;

// A handle on one INI file for one burst of work: the file is read when the
// handle is made and, unless it is read-only, rewritten when it goes away.
class KConfig
{
public:
    KConfig(const QString& fileName, bool readOnly = false, bool useKDEGlobals = false);
    ~KConfig();
    KConfig(const KConfig&) = delete;
    KConfig& operator=(const KConfig&) = delete;

    void setGroup(const QString& group);
    QString group() const;
    QStringList groupList() const;
    void sync();

    QString readEntry(const QString& key, const QString& def = QString()) const;
    int readNumEntry(const QString& key, int def = 0) const;
    unsigned int readUnsignedNumEntry(const QString& key, unsigned int def = 0) const;
    bool readBoolEntry(const QString& key, bool def = false) const;
    QStringList readListEntry(const QString& key, char sep = ',') const;
    QColor readColorEntry(const QString& key, const QColor* def = nullptr) const;
    QDateTime readDateTimeEntry(const QString& key) const;

    void writeEntry(const QString& key, const QString& value);
    // Without this a string literal would pick the bool overload.
    void writeEntry(const QString& key, const char* value);
    void writeEntry(const QString& key, int value);
    void writeEntry(const QString& key, bool value);
    void writeEntry(const QString& key, const QStringList& value, char sep = ',');
    void writeEntry(const QString& key, const QDateTime& value);

private:
    KConfigBackend* m_backend;
    bool m_readOnly;
};
