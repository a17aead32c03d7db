#include "zapplication.h"

#include <QFont>
#include <QScreen>
#include <QTimer>
#include <QWidget>

ZApplication::ZApplication(int& argc, char** argv, Type)
    : QApplication(argc, argv)
{
    // The Chinese font backs up the Latin one so GBK labels render.
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("WenQuanYi Micro Hei")});
    QApplication::setFont(font);
    installEventFilter(this);
}

bool ZApplication::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && watched->isWidgetType()) {
        QPointer<QWidget> w = static_cast<QWidget*>(watched);
        if (w->isWindow() && (w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            // Checked once the caller is done: the mini window resizes right
            // after showFullScreen(), which leaves the state cleared.
            QTimer::singleShot(0, this, [w] {
                if (!w || !w->screen())
                    return;
                const Qt::WindowStates state = w->windowState();
                if (!(state & (Qt::WindowMaximized | Qt::WindowFullScreen)))
                    return;
                const QRect target = state & Qt::WindowFullScreen ? w->screen()->geometry()
                                                                  : w->screen()->availableGeometry();
                if (w->geometry() != target && w->frameGeometry() != target)
                    w->setGeometry(target);
            });
        }
    }
    return QApplication::eventFilter(watched, event);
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
