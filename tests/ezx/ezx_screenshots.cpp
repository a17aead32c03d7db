// Renders the phone widgets for the README pictures:
// ezx-screenshots <folder> writes mainwidget.png, listbox.png, messagebox.png.
#include "util_cst.h"
#include "util_listbox.h"
#include "zapplication.h"
#include "zbasedialog.h"
#include "zmainwidget.h"
#include "zmessagebox.h"
#include "zskin.h"
#include "util_pushbutton.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

namespace {

class SongList : public UTIL_ListBox
{
public:
    explicit SongList(QWidget* parent)
        : UTIL_ListBox(QStringLiteral("ezx_util_list"), parent, 0)
    {
        for (const char* name : {"FMMS_Personal_Folder_S.g", "FMMS_File_Audio_S.g", "FMMS_Personal_File_S.g",
                                 "FMMS_Personal_MMC_SD.g", "General_Selecte_Box_Selected.g",
                                 "General_Selecte_Box_Unselected.g"})
            pixmaps << ZSkin::skin()->getPixmap(QString::fromLatin1(name));
    }

    void paintCell(QPainter* p, int row, int column) override
    {
        UTIL_ListBox::paintCell(p, row, column);
        static const char* names[] = {"Albums", "Live", "01 Morning.mp3", "02 Rain.ogg", "03 Night.flac",
                                      "notes.txt", "mix.m3u", "SD/MMC"};
        const int kind = row < 2 ? 0 : row < 5 ? 1 : row < 7 ? 2 : 3;
        if (kind == 1) {
            p->drawPixmap(28, 3, pixmaps[row == 3 ? 5 : 4]);
            p->drawPixmap(1, 0, pixmaps[1]);
            p->drawText(52, 18, QString::fromLatin1(names[row]));
            return;
        }
        p->drawPixmap(1, 0, pixmaps[kind == 0 ? 0 : kind == 2 ? 2 : 3]);
        p->drawText(26, 18, QString::fromLatin1(names[row]));
    }

    QList<QPixmap> pixmaps;
};

void save(QWidget* w, const QString& path)
{
    if (!w->grab().save(path))
        qWarning("cannot write %s", qPrintable(path));
}

}

int main(int argc, char** argv)
{
    ZApplication app(argc, argv, ZApplication::GuiClient);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(out);

    ZMainWidget settings(QString(), true, nullptr, "settings", 0);
    settings.getTitleBarWidget()->setText(QStringLiteral("Setting"));
    auto* cst = new UTIL_CST(&settings, QStringLiteral("Save"), QStringLiteral("CST_Menu"), QStringLiteral("CST_Exit"));
    settings.setCSTWidget(cst);
    auto* content = new QWidget;
    new QLabel(QStringLiteral("Lrc font size"), content);
    auto* spin = new QSpinBox(content);
    spin->setGeometry(160, 0, 60, 25);
    spin->setValue(18);
    auto* label = new QLabel(QStringLiteral("High vol  \u97f3\u91cf"), content);
    label->move(4, 36);
    auto* check = new QCheckBox(QStringLiteral("Remote control"), content);
    check->setGeometry(4, 70, 200, 20);
    check->setChecked(true);
    content->findChild<QLabel*>()->move(4, 4);
    settings.setContentWidget(content);
    settings.showMaximized();

    ZBaseDialog playlist(nullptr, "playlist", false, 0);
    auto* title = new QLabel(QStringLiteral("  Playlist"), &playlist);
    title->setGeometry(0, 0, 240, 25);
    auto* list = new SongList(&playlist);
    list->setFrameStyle(0);
    list->setGeometry(0, 25, 240, 260);
    for (int i = 0; i < 8; ++i)
        new UTIL_ListBoxItem(list, QString(), false);
    list->setCurrentRow(2);
    const int dw = UTIL_PushButton::defaultWidth;
    const int dh = UTIL_PushButton::defaultHeight;
    (new UTIL_PushButton(QStringLiteral("CST_Menu"), QString(), &playlist, 0, dw, dh - 2))->move(0, 320 - dh + 2);
    auto* ok = new UTIL_PushButton(QString(), QStringLiteral("Add  "), &playlist, 0, 110, dh - 2);
    ok->setGeometry(dw, 320 - dh + 2, 240 - 2 * dw, dh - 2);
    (new UTIL_PushButton(QStringLiteral("CST_Back"), QString(), &playlist, 0, dw, dh - 2))->move(240 - dw, 320 - dh + 2);
    playlist.show();

    QTimer::singleShot(300, &app, [&] {
        save(&settings, out + QStringLiteral("/mainwidget.png"));
        save(&playlist, out + QStringLiteral("/listbox.png"));
        QTimer::singleShot(300, &app, [&] {
            auto* box = qobject_cast<ZMessageBox*>(QApplication::activeModalWidget());
            if (box) {
                // The whole screen, so the box shows over its parent.
                QApplication::primaryScreen()->grabWindow(0).save(out + QStringLiteral("/messagebox.png"));
                box->done(0);
            }
        });
        ZMessageBox::information(&settings, QPixmap(),
                                 QStringLiteral("<qt><font size=2><b>Tavarin V0.21 \u6d4b\u8bd5\u7248</b><br>"
                                                "For MOTO E680I/G\u3000A780</font><br>"
                                                "<font size=3>Timed lyrics for your music</font></qt>"),
                                 QStringLiteral("Close"), QString(), QString(), 1);
        QApplication::quit();
    });
    return app.exec();
}
