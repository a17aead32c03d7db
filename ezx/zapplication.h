#pragma once

#include <QApplication>
#include <QPointer>

// The phone's application object: a QApplication with the phone's fonts,
// whose event loop ends when its main widget is destroyed. A window shown
// maximized or full screen gets the whole screen, also on platforms (VNC,
// offscreen) that leave it at an earlier setGeometry() size.
class ZApplication : public QApplication
{
    Q_OBJECT

public:
    enum Type { Tty, GuiClient, GuiServer };

    ZApplication(int& argc, char** argv, Type type = GuiClient);

    void setMainWidget(QWidget* widget);
    QWidget* mainWidget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_mainWidget;
};
