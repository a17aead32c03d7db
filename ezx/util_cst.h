#pragma once

#include <QWidget>

class UTIL_PushButton;

// The soft-key bar: left, middle and right keys. Each argument is a platform
// pixmap name (shown as that pixmap, e.g. "CST_Menu") or else a text; the
// first is the middle key, as in UTIL_CST(this, "Save", "CST_Menu", "CST_Exit").
class UTIL_CST : public QWidget
{
    Q_OBJECT

public:
    UTIL_CST(QWidget* parent, const QString& middle, const QString& left = QString(),
             const QString& right = QString());

    UTIL_PushButton* getLeftBtn() const;
    UTIL_PushButton* getMidBtn() const;
    UTIL_PushButton* getRightBtn() const;

private:
    UTIL_PushButton* m_left;
    UTIL_PushButton* m_mid;
    UTIL_PushButton* m_right;
};
