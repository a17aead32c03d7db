#include "util_cst.h"

#include "ezxicons.h"
#include "util_pushbutton.h"

#include <QHBoxLayout>

namespace {

UTIL_PushButton* softKey(const QString& nameOrText, QWidget* parent, int width)
{
    const bool isPixmap = ezxicons::has(nameOrText);
    return new UTIL_PushButton(isPixmap ? nameOrText : QString(), isPixmap ? QString() : nameOrText,
                               parent, 0, width, UTIL_PushButton::defaultHeight - 2);
}

}

UTIL_CST::UTIL_CST(QWidget* parent, const QString& middle, const QString& left, const QString& right)
    : QWidget(parent)
    , m_left(softKey(left, this, UTIL_PushButton::defaultWidth))
    , m_mid(softKey(middle, this, UTIL_PushButton::defaultWidth))
    , m_right(softKey(right, this, UTIL_PushButton::defaultWidth))
{
    for (UTIL_PushButton* key : {m_left, m_right})
        key->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_mid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_left);
    row->addWidget(m_mid);
    row->addWidget(m_right);
    setFixedHeight(UTIL_PushButton::defaultHeight - 2);
}

UTIL_PushButton* UTIL_CST::getLeftBtn() const
{
    return m_left;
}

UTIL_PushButton* UTIL_CST::getMidBtn() const
{
    return m_mid;
}

UTIL_PushButton* UTIL_CST::getRightBtn() const
{
    return m_right;
}
