/*
 * Serves pixmaps from ezxicons by name through one shared skin object.
 */
#include "zskin.h"

#include "ezxicons.h"

ZSkin* ZSkin::skin()
{
    static ZSkin instance;
    return &instance;
}

QPixmap ZSkin::getPixmap(const QString& name) const
{
    return ezxicons::pixmap(name);
}
