/*
 * Gives the Qt resource paths of the song and lyric.
 */
#include "demosong.h"

namespace demosong {

QString songResource()
{
    return QStringLiteral(":/demo/Jasmine-Flower.ogg");
}

QString lyricResource()
{
    return QStringLiteral(":/demo/Jasmine-Flower.lrc");
}

}
