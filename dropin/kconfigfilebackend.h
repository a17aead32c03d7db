#pragma once

#include "kconfigbackend.h"

// The INI file behind a KConfig handle. Groups and keys are kept in plain
// code-unit order, which is also the order a save writes them in.
class KConfigFileBackend : public KConfigBackend
{
public:
    explicit KConfigFileBackend(const QString& fileName);

    void load() override;
    void save() override;
    QString group() override;
    void setGroup(const QString& name) override;
    QStringList groupList() const override;
    bool hasGroup(const QString& name) const override;
    bool hasKey(const QString& key) override;
    QMap<QString, QString> entryMap(const QString& group) override;
    bool lookup(const QString& key, QString& value) override;
    void put(const QString& key, const QString& value) override;
    void deleteGroup(const QString& name) override;

private:
    using EntryMap = QMap<QString, QString>;

    void parse();
    QString resolvedPath() const;

    QString m_fileName;
    QMap<QString, EntryMap> m_groups;
    // Points into m_groups, whose nodes stay put while other groups come and go.
    EntryMap* m_current = nullptr;
    QString m_currentName;
};
