#include "zmessagebox.h"

#include "ezxlook.h"
#include "zpushbutton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

ZMessageBox::ZMessageBox(QWidget* parent, const QPixmap& icon, const QString& text, const QString& button0,
                         const QString& button1, const QString& button2, int defaultButton)
    : QDialog(parent)
    , m_text(new QLabel(text))
{
    setObjectName(QStringLiteral("ZMessageBox"));
    setModal(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ezxlook::base());
    pal.setColor(QPalette::WindowText, ezxlook::text());
    setPalette(pal);

    m_text->setObjectName(QStringLiteral("text"));
    m_text->setTextFormat(Qt::RichText);
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);

    // A long text scrolls inside the box instead of growing past the screen.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_text);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    if (!icon.isNull()) {
        auto* iconLabel = new QLabel;
        iconLabel->setPixmap(icon);
        iconLabel->setAlignment(Qt::AlignTop);
        body->addWidget(iconLabel);
    }
    body->addWidget(scroll, 1);

    auto* keys = new QHBoxLayout;
    keys->setSpacing(6);
    keys->addStretch(1);
    const QStringList texts = {button0, button1, button2};
    QList<ZPushButton*> made;
    for (int i = 0; i < texts.size(); ++i) {
        if (texts[i].isNull())
            continue;
        auto* button = new ZPushButton(this);
        button->setText(texts[i]);
        button->setObjectName(QStringLiteral("button%1").arg(i));
        connect(button, &QPushButton::clicked, this, [this, i] { done(i); });
        keys->addWidget(button);
        m_buttons << texts[i];
        made << button;
    }
    keys->addStretch(1);
    if (!made.isEmpty()) {
        const int pick = defaultButton >= 0 && defaultButton < made.size() ? defaultButton : 0;
        made[pick]->setDefault(true);
        made[pick]->setFocus();
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 8);
    layout->setSpacing(8);
    layout->addLayout(body, 1);
    layout->addLayout(keys);

    const QSize screen = ezxlook::phoneScreen;
    const int width = screen.width() - 20;
    m_text->setFixedWidth(width - 20 - (icon.isNull() ? 0 : icon.width() + 8));
    const int wanted = m_text->heightForWidth(m_text->width()) + 60;
    resize(width, qBound(100, wanted, screen.height() - 40));
}

int ZMessageBox::information(QWidget* parent, const QPixmap& icon, const QString& text, const QString& button0,
                             const QString& button1, const QString& button2, int defaultButton)
{
    ZMessageBox box(parent, icon, text, button0, button1, button2, defaultButton);
    return box.exec();
}

// A window manager may draw no frame; the box keeps its own edge.
void ZMessageBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(QPen(ezxlook::titleBottom(), 2));
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

void ZMessageBox::reject()
{
    done(-1);
}

QString ZMessageBox::text() const
{
    return m_text->text();
}

QStringList ZMessageBox::buttonTexts() const
{
    return m_buttons;
}
