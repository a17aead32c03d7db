#pragma once

#include <QPixmap>
#include <QString>

// The platform skin: named pixmaps such as "CST_Menu" or
// "FMMS_Personal_Folder_S.g". An unknown name gives a null pixmap.
class ZSkin
{
public:
    static ZSkin* skin();
    QPixmap getPixmap(const QString& name) const;

private:
    ZSkin() = default;
};
