#include "zapplication.h"

#include <QFont>
#include <QWidget>

ZApplication::ZApplication(int& argc, char** argv, Type)
    : QApplication(argc, argv)
{
    // The Chinese font backs up the Latin one so GBK labels render.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(font);
}

void ZApplication::setMainWidget(QWidget* widget)
{
    if (m_mainWidget)
        disconnect(m_mainWidget, &QObject::destroyed, this, nullptr);
    m_mainWidget = widget;
    if (widget)
        connect(widget, &QObject::destroyed, this, [] { QApplication::exit(0); });
}

QWidget* ZApplication::mainWidget() const
{
    return m_mainWidget;
}
