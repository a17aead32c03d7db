#pragma once

#include <QString>

namespace defaultskin {

// Resource folder holding the built-in default skin: every image the face
// and the equalizer window draw, plus "skins.conf".
QString resourceFolder();

}
