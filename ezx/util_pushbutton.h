#pragma once

#include <QPushButton>

// A soft key: shows a named platform pixmap (e.g. "CST_Menu") or a text on
// the soft-key face and emits clicked().
class UTIL_PushButton : public QPushButton
{
    Q_OBJECT

public:
    static constexpr int defaultWidth = 60;
    static constexpr int defaultHeight = 36;

    // flags is the platform's button style; one look serves every use here.
    UTIL_PushButton(const QString& pixmapName, const QString& text, QWidget* parent = nullptr,
                    int flags = 0, int width = defaultWidth, int height = defaultHeight);

    QString pixmapName() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_pixmapName;
    QPixmap m_pixmap;
    QSize m_hint;
};
