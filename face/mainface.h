#pragma once

#include <QBitmap>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class KConfig;
class QTimer;
class XMMSPlayer;
struct QWSEvent;

// The fixed layout of the landscape face, 320 x 240; both corners of each
// rectangle lie inside it.
struct faceEnum
{
    int timeFontSize = 0;
    int labelFontSize = 0;
    QRect progressRect;
    QRect playRect;
    QRect nextRect;
    QRect prevRect;
    QRect stopRect;
    QRect quitRect;
    QRect restoreRect;
    QRect hideRect;
    QRect eqRect;
    QRect listRect;
    QRect setRect;
    QRect shufRect;
    QRect repRect;
    QRect openRect;
    QRect timeRect;
    QRect titleRect;
};

// The skinned main window. It is composed in landscape and shown rotated on
// the portrait phone screen; the lyric parser and display are members too.
class MainFace : public QWidget
{
    Q_OBJECT

public:
    struct lyric_t
    {
        double time = 0.0;
        QString text;
    };

    explicit MainFace(QWidget* parent = nullptr);
    ~MainFace() override;

    bool getConfig();
    void drawProcessbar(QPainter* p, int seconds);
    void SltAbout();

    QPoint mapFromRotate(QPoint p) const;
    QPoint mapToRotate(QPoint p) const;
    virtual bool qwsEvent(QWSEvent* event);

    void drawlrc(const QString& songFile);
    void paintLrc(QPainter* p);
    int load(const QString& fileName);
    QString getSection(QString& line);
    QString getItem(QString& s, char sep, int n);
    void insertData(double time, const QString& text);

public slots:
    void processRepaint();
    void closeEvent(QCloseEvent* event) override;
    void configSlot();
    void seekTo(int seconds);
    XMMSPlayer* xmmsPlayer();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class MainFaceTestAccess;

    QString skinFile(const QString& name) const;
    QPixmap skinImage(const QString& name) const;
    void readSkin(KConfig& config);
    void readAppearance(KConfig& config);
    void composeControls(QPainter& p, int knobVolume, bool withTitle);
    void drawListPanel(QPainter& p);
    void drawSoundPanel(QPainter& p);
    void drawInfoPanel(QPainter& p);
    void showFrame(const QPixmap& faceImage);
    QPixmap rotated(const QPixmap& faceImage) const;
    static QString timeText(int t, int length);
    void paintMini();
    void checkPhoneStatus();
    void runDisplayCommand(const QString& argument);
    bool handleRelease(const QPoint& screenPoint);
    void choosePlaylist(int row);
    void switchSoundOption(bool& option, const QString& key);

    int dragY;
    faceEnum face;
    QPixmap background;
    QFont timeFont;
    QFont labelFont;
    bool miniMode;
    QBitmap* maskBitmap;
    bool listPanel;
    bool soundPanel;
    QStringList playlistFiles;
    QString skinName;
    QString homeDir;
    QTimer* refreshTimer;
    XMMSPlayer* player;
    int lineHeight;
    QColor lrcColor;
    QColor lrcbColor;
    QColor timeColor;
    QColor buttonColor;
    QColor posColor;
    int lastPlaylistPos;

    QList<lyric_t> lyrics;
    QString lrcTitle;
    QString lrcArtist;
    QString lrcAlbum;
    QString lrcBy;
    int lrcIndex;
    double lrcTime;
    double lrcOffset;

    // Qt 6 only paints inside paint events: the refresh leaves its rotated
    // picture here and has it painted at once. Later repaints show it again,
    // so the screen stays whole until the next refresh, as on the phone
    // where the refresh painted straight onto the screen.
    QPixmap refreshFrame;
};
