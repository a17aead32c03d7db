#include "kconfig.h"

#include <QColor>

// Apart from the rest of the store: the engine reads its settings without
// ever loading the GUI library this one needs.
QColor KConfig::readColorEntry(const QString& key, const QColor* def) const
{
    const QString value = readEntry(key);
    if (value.startsWith(QLatin1Char('#')))
        return QColor::fromString(value);
    return def ? *def : QColor();
}
