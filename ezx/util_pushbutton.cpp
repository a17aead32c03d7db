#include "util_pushbutton.h"

#include "ezxlook.h"
#include "zskin.h"

#include <QPainter>

UTIL_PushButton::UTIL_PushButton(const QString& pixmapName, const QString& text, QWidget* parent,
                                 int, int width, int height)
    : QPushButton(text, parent)
    , m_pixmapName(pixmapName)
    , m_pixmap(ZSkin::skin()->getPixmap(pixmapName))
    , m_hint(width, height)
{
    setFocusPolicy(Qt::NoFocus);
    // Pixmap keys keep their width in a row; text keys take the rest.
    setSizePolicy(m_pixmap.isNull() ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Fixed);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    resize(m_hint);
}

QString UTIL_PushButton::pixmapName() const
{
    return m_pixmapName;
}

QSize UTIL_PushButton::sizeHint() const
{
    return m_hint;
}

void UTIL_PushButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const bool down = isDown() || isChecked();
    ezxlook::paintBar(&p, rect(), down ? ezxlook::keyPressedTop() : ezxlook::keyTop(),
                      down ? ezxlook::keyPressedBottom() : ezxlook::keyBottom());
    p.setPen(QColor(0, 0, 0, 90));
    p.drawLine(rect().topRight(), rect().bottomRight());
    if (!m_pixmap.isNull()) {
        const QPoint at((width() - m_pixmap.width()) / 2, (height() - m_pixmap.height()) / 2);
        p.drawPixmap(at, m_pixmap);
    }
    if (!text().isEmpty()) {
        p.setPen(isEnabled() ? QColor(Qt::white) : QColor(0x9a, 0x9e, 0xa6));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text().trimmed());
    }
}
