/*
 * Interface through which KConfig reaches its settings without knowing how they are stored; lookup
 * and put act on the group chosen with setGroup, while entryMap and deleteGroup take a name.
 */
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Storage behind a KConfig handle: groups of key/value strings.
class KConfigBackend
{
public:
    virtual ~KConfigBackend() = default;
    virtual void load() = 0;
    virtual void save() = 0;
    virtual QString group() = 0;
    virtual void setGroup(const QString& name) = 0;
    virtual QStringList groupList() const = 0;
    virtual bool hasGroup(const QString& name) const = 0;
    virtual bool hasKey(const QString& key) = 0;
    virtual QMap<QString, QString> entryMap(const QString& group) = 0;
    // Returns false and leaves value untouched when the key is not found.
    virtual bool lookup(const QString& key, QString& value) = 0;
    virtual void put(const QString& key, const QString& value) = 0;
    virtual void deleteGroup(const QString& name) = 0;
};
