/*
 * Builds the skinned main window, reloads its settings and shuts it down. The constructor reads
 * skin, layout, key codes, colours, volume and sound options, shows the window maximized and
 * starts the refresh timer. configSlot later runs the same two helpers, readSkin and
 * readAppearance, on a freshly opened configuration. Closing stops the player and schedules
 * deletion, and the destructor then stores the volume for the next start.
 */
#include "mainface.h"

#include "faceglobals.h"
#include "kconfig.h"
#include "phonefont.h"
#include "qwsevent.h"
#include "xmmsPlayer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QTimer>

#include <cstdlib>
#include <limits>

namespace {

const QString defaultColor = QStringLiteral("#C8C8C8");

// A QRect made from two points includes both, so its width is right - left + 1: corners(65, 190,
// 107, 240) is 43 wide and 51 high.
QRect corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QColor namedColor(const QString& name)
{
    QColor color;
    color.setNamedColor(name);
    return color;
}

}

MainFace::MainFace(QWidget* parent)
    : QWidget(parent)
    , dragY(0)
    , miniMode(false)
    , maskBitmap(nullptr)
    , listPanel(false)
    , soundPanel(false)
    , refreshTimer(nullptr)
    , player(nullptr)
    , lineHeight(0)
    , lastPlaylistPos(std::numeric_limits<int>::min())
    , lrcIndex(0)
    , lrcTime(0.0)
    , lrcOffset(0.0)
{
    // Set before anything else, since the configuration path and skinFile(), which readSkin calls,
    // are built from it.
    homeDir = QDir::homePath();
    KConfig config(homeDir + QStringLiteral("/.xmms/config"), false, false);
    config.setGroup(QStringLiteral("tavarinskin"));

    readSkin(config);
    // Has to run before the two fonts below, which take their pixel sizes from the layout it
    // fills.
    getConfig();
    timeFont = phoneFont(QApplication::font(), face.timeFontSize);
    labelFont = phoneFont(QApplication::font(), face.labelFontSize);
    // The label rectangles are 32 pixels wide, sized for the phone's narrow
    // font: a condensed face keeps "Open" and "Shuf" whole.
    labelFont.setStretch(QFont::Condensed);

    dragY = 0;
    refreshTimer = new QTimer(this);
    connect(refreshTimer, &QTimer::timeout, this, &MainFace::processRepaint);

    // May be null, so the code here tests it before use.
    player = _xmmsplayer_instance;

    keycode_volume_up = config.readNumEntry(QStringLiteral("key_vol_up"), 4154);
    keycode_volume_down = config.readNumEntry(QStringLiteral("key_vol_down"), 4155);
    keycode_enter = config.readNumEntry(QStringLiteral("key_enter"), 4101);
    keycode_up = config.readNumEntry(QStringLiteral("key_up"), 4115);
    keycode_down = config.readNumEntry(QStringLiteral("key_down"), 4117);
    keycode_lock = config.readNumEntry(QStringLiteral("key_lock"), 4146);
    keycode_left = config.readNumEntry(QStringLiteral("key_left"), 4114);
    keycode_right = config.readNumEntry(QStringLiteral("key_right"), 4116);

    // Reads from whichever group is selected, so it has to run before the switch to "Winskin"
    // below.
    readAppearance(config);

    config.setGroup(QStringLiteral("Winskin"));
    volume = config.readNumEntry(QStringLiteral("Volume"), 45);
    if (player)
        player->setVolume(volume);

    config.setGroup(QStringLiteral("OSS"));
    bass_booster = config.readBoolEntry(QStringLiteral("ezx_bass_booster"), true);
    audio_3d = config.readBoolEntry(QStringLiteral("ezx_audio_3d"), false);

    new QWSEventTranslator(this, [this](QWSEvent* event) { return qwsEvent(event); });

    // Only the mini window shows the widget's own background, around the
    // skin's restore button: keep it dark like the face.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, QColor(0x19, 0x1F, 0x27));
    setPalette(dark);

    showMaximized();

    Blrc = false;
    listPanel = false;
    soundPanel = false;
    refreshTimer->start(1000);
    miniMode = false;
}

MainFace::~MainFace()
{
    {
        KConfig config(homeDir + QStringLiteral("/.xmms/config"), false, false);
        config.setGroup(QStringLiteral("Winskin"));
        // Same group and key as the constructor reads, so the volume survives a restart.
        config.writeEntry(QStringLiteral("Volume"), volume);
        config.sync();
    }
    // A QBitmap is no QObject, so no parent frees it; deleting null does nothing.
    delete maskBitmap;
}

// Expects the "tavarinskin" group to be selected. A skin counts as present only if its folder
// holds skins.conf; otherwise "default" is used.
void MainFace::readSkin(KConfig& config)
{
    const QString configured = config.readEntry(QStringLiteral("CurrentSkin"));
    if (QFile::exists(homeDir + QStringLiteral("/skins/") + configured + QStringLiteral("/skins.conf")))
        skinName = configured;
    else
        skinName = QStringLiteral("default");
    // skinFile() uses skinName, so the name must be settled first. A file that cannot be read
    // leaves a null pixmap.
    background = QPixmap(skinFile(QStringLiteral("mainbg.png")));
}

void MainFace::readAppearance(KConfig& config)
{
    lrcfont = config.readNumEntry(QStringLiteral("lrcfont"), 18);
    // With a stored size of 0 or less the widget keeps its current font, which on a reload is the
    // one set the time before.
    const QFont lyricFont = phoneFont(font(), lrcfont);
    setFont(lyricFont);
    // The scroll distance from one lyric line to the next: a font 21 pixels high gives 26. seekTo
    // and paintLrc both step by it.
    lineHeight = QFontMetrics(lyricFont).height() + 5;

    sltfwd = config.readBoolEntry(QStringLiteral("sltfwd"), false);
    lrcColor = namedColor(config.readEntry(QStringLiteral("lrccolor"), defaultColor));
    lrcbColor = namedColor(config.readEntry(QStringLiteral("lrcbcolor"), defaultColor));
    timeColor = namedColor(config.readEntry(QStringLiteral("timecolor"), defaultColor));
    buttonColor = namedColor(config.readEntry(QStringLiteral("buttoncolor"), defaultColor));
    posColor = namedColor(config.readEntry(QStringLiteral("poscolor"), defaultColor));
    // load() hands this to decodeLyric as its traditional flag, so true means Big5. A change
    // counts from the next load; lyrics already in the list stay as decoded.
    textcodec = config.readBoolEntry(QStringLiteral("textcodec"), false);
}

// Fills the layout from constants, reads no setting and always returns true.
bool MainFace::getConfig()
{
    face.timeFontSize = 18;
    face.labelFontSize = 16;
    face.progressRect = corners(10, 180, 300, 186);
    face.playRect = corners(65, 190, 107, 240);
    face.nextRect = corners(108, 200, 140, 230);
    face.prevRect = corners(10, 200, 65, 230);
    face.stopRect = corners(160, 190, 205, 240);
    face.quitRect = corners(280, 3, 320, 25);
    face.restoreRect = corners(300, 26, 320, 46);
    face.hideRect = corners(240, 3, 270, 25);
    face.eqRect = corners(117, 5, 149, 25);
    face.listRect = corners(80, 5, 112, 25);
    face.setRect = corners(5, 5, 37, 25);
    face.shufRect = corners(167, 5, 199, 25);
    face.repRect = corners(204, 5, 236, 25);
    face.openRect = corners(42, 5, 75, 25);
    face.timeRect = corners(220, 30, 320, 50);
    face.titleRect = corners(10, 30, 220, 50);
    return true;
}

// Opens the configuration anew to pick up changed values. Key codes, volume and sound options are
// not reread and keep what they had.
void MainFace::configSlot()
{
    KConfig config(homeDir + QStringLiteral("/.xmms/config"), false, false);
    config.setGroup(QStringLiteral("tavarinskin"));
    readSkin(config);
    readAppearance(config);
}

void MainFace::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (player)
        player->stopPlayer();
    // Fixed text: ends any engine process the quit call left behind.
    [[maybe_unused]] const int killed = std::system("/bin/kill -- `pidof xmms`");
    // Deferred, because destroying the widget inside its own event handler would leave Qt working
    // on a dead object.
    deleteLater();
}

XMMSPlayer* MainFace::xmmsPlayer()
{
    return player;
}

// With skinName "default", "mainbg.png" becomes skins/default/mainbg.png under the home folder.
QString MainFace::skinFile(const QString& name) const
{
    return homeDir + QStringLiteral("/skins/") + skinName + QLatin1Char('/') + name;
}

QPixmap MainFace::skinImage(const QString& name) const
{
    return QPixmap(skinFile(name));
}
