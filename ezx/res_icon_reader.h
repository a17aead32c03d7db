#pragma once

#include <QPixmap>
#include <QString>

// The platform's icons by file name, such as "FMMS_Personal_Folder_S.gif".
// An unknown name gives a null pixmap.
class RES_ICON_Reader
{
public:
    QPixmap getIcon(const QString& fileName) const;
};
