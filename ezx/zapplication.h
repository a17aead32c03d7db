#pragma once

#include <QApplication>
#include <QPointer>

// The phone's application object: a QApplication with the phone's fonts,
// whose event loop ends when its main widget is destroyed.
class ZApplication : public QApplication
{
    Q_OBJECT

public:
    enum Type { Tty, GuiClient, GuiServer };

    ZApplication(int& argc, char** argv, Type type = GuiClient);

    void setMainWidget(QWidget* widget);
    QWidget* mainWidget() const;

private:
    QPointer<QWidget> m_mainWidget;
};
