#include "closeonsignal.h"
#include "firstrun.h"
#include "mainface.h"
#include "xmmsPlayer.h"
#include "zapplication.h"

#include <QDebug>
#include <QDir>
#include <QPointer>
#include <QThread>

namespace {

// The engine built or installed beside the player is the one "xmms &" finds.
void putOwnFolderFirstOnPath()
{
    const QByteArray own = QCoreApplication::applicationDirPath().toLocal8Bit();
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", path.isEmpty() ? own : own + ':' + path);
}

}

int main(int argc, char** argv)
{
    ZApplication app(argc, argv, ZApplication::GuiClient);
    putOwnFolderFirstOnPath();
    seedFirstRun(QDir::homePath());

    XMMSPlayer* player = new XMMSPlayer(nullptr, "");
    player->startPlayer();
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (player->isPlayerRunning()) {
            qDebug("MAIN: xmms started");
            break;
        }
        qDebug("MAIN: xmms not started");
        QThread::sleep(1);
    }

    QPointer<MainFace> face = new MainFace(nullptr);
    app.setMainWidget(face);
    closeOnSignals(face);
    face->show();
    const int result = app.exec();
    // The face saves the volume as it goes; make sure it goes even when the
    // loop ended before its deferred deletion ran.
    delete face.data();
    return result;
}
