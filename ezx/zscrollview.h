#pragma once

#include <QPointer>
#include <QScrollArea>

// The phone's scroll view. Controls go into its content area, either with
// addChild(widget, x, y) or simply made as its children and moved: such
// children are moved into the content area. The area grows to hold them.
class ZScrollView : public QScrollArea
{
    Q_OBJECT

public:
    // flags are Qt window flags.
    explicit ZScrollView(QWidget* parent = nullptr, const char* name = nullptr, unsigned int flags = 0);

    // The content area always clips its children; kept for the call sites.
    void enableClipper(bool on);
    void addChild(QWidget* child, int x = 0, int y = 0);
    QWidget* contentWidget() const;

protected:
    void childEvent(QChildEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adopt(QWidget* child);
    void adoptChildren();
    void fitContent();

    QWidget* m_content;
    bool m_ready = false;
};
