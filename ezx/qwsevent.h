#pragma once

#include <QObject>

#include <functional>

class QKeyEvent;
class QWidget;

// Window-system events in the phone's Qt 2 form, as a face's qwsEvent()
// handler expects them.
struct QWSEvent
{
    enum Type { NoEvent, Key, Focus };
    int type = NoEvent;
};

struct QWSKeyEvent : QWSEvent
{
    struct {
        int keycode;
        bool is_press;
        bool is_auto_repeat;
        int unicode;
        int modifiers;
    } simpleData;
};

struct QWSFocusEvent : QWSEvent
{
    struct {
        bool get_focus;
    } simpleData;
};

// Qt 2 numbering: a special key 0x01000000 + n is 0x1000 + n, printable keys
// keep their code, Return counts as Enter (4101); 0xffff for keys Qt 2 lacks.
int qt2KeyCode(int qt6Key);
int qt2KeyCode(const QKeyEvent* event);
// Qt 2 button-state bits for the keyboard modifiers of the event.
int qt2Modifiers(const QKeyEvent* event);

// Feeds the target's key events (also under grabKeyboard()) and focus-ins to
// a qwsEvent-style handler. A key event the handler accepts is consumed; a
// focus event always goes on to the widget.
class QWSEventTranslator : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(QWSEvent*)>;
    QWSEventTranslator(QWidget* target, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};
