#pragma once

#include <QPushButton>

// A plain phone push button. width and height of -1 leave the size to the
// layout; flags is the platform's button style.
class ZPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ZPushButton(QWidget* parent = nullptr, int flags = 0, int width = -1, int height = -1);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize m_fixed;
};
