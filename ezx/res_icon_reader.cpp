#include "res_icon_reader.h"

#include "ezxicons.h"

QPixmap RES_ICON_Reader::getIcon(const QString& fileName) const
{
    return ezxicons::pixmap(fileName);
}
