/*
 * Names the default skin's folder; the leading colon makes Qt look in compiled-in resources.
 */
#include "defaultskin.h"

namespace defaultskin {

QString resourceFolder()
{
    return QStringLiteral(":/skins/default");
}

}
