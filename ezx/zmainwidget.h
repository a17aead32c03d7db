#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

// A phone window: title bar on top, content in the middle, soft-key bar at
// the bottom, sized to the phone screen. It is a window of its own even
// with a parent. editMode is the platform's title-bar style (one look here);
// flags are Qt window flags.
class ZMainWidget : public QWidget
{
    Q_OBJECT

public:
    ZMainWidget(const QString& title, bool editMode = false, QWidget* parent = nullptr,
                const char* name = nullptr, unsigned int flags = 0);

    QLabel* getTitleBarWidget() const;
    void setCSTWidget(QWidget* cst);
    void setContentWidget(QWidget* content);
    QWidget* getCSTWidget() const;
    QWidget* getContentWidget() const;

private:
    void place(QPointer<QWidget>& slot, QWidget* widget, int position);

    QVBoxLayout* m_layout;
    QLabel* m_title;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_cst;
};
