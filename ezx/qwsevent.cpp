#include "qwsevent.h"

#include <QHash>
#include <QKeyEvent>
#include <QWidget>

namespace {

constexpr int qt2Unknown = 0xffff;
constexpr int qt2Enter = 0x1005;

// The special keys Qt 2 knew, Qt 6 code -> Qt 2 code.
const QHash<int, int>& specialKeys()
{
    static const QHash<int, int> table = [] {
        QHash<int, int> t;
        const int keys[] = {
            Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Backspace,
            Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert, Qt::Key_Delete,
            Qt::Key_Pause, Qt::Key_Print, Qt::Key_SysReq,
            Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
            Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
            Qt::Key_Shift, Qt::Key_Control, Qt::Key_Meta, Qt::Key_Alt,
            Qt::Key_CapsLock, Qt::Key_NumLock, Qt::Key_ScrollLock,
            Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_Menu, Qt::Key_Hyper_L,
            Qt::Key_Hyper_R, Qt::Key_Help,
        };
        for (int key : keys)
            t.insert(key, 0x1000 + (key - 0x01000000));
        for (int key = Qt::Key_F1; key <= Qt::Key_F35; ++key)
            t.insert(key, 0x1000 + (key - 0x01000000));
        t.insert(Qt::Key_Return, qt2Enter);
        return t;
    }();
    return table;
}

}

int qt2KeyCode(int qt6Key)
{
    if (qt6Key < 0x01000000)
        return qt6Key;
    return specialKeys().value(qt6Key, qt2Unknown);
}

int qt2KeyCode(const QKeyEvent* event)
{
    return qt2KeyCode(event->key());
}

int qt2Modifiers(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    int state = 0;
    if (mods & Qt::ShiftModifier)
        state |= 0x0100;
    if (mods & Qt::ControlModifier)
        state |= 0x0200;
    if (mods & Qt::AltModifier)
        state |= 0x0400;
    return state;
}

QWSEventTranslator::QWSEventTranslator(QWidget* target, Handler handler)
    : QObject(target)
    , m_handler(std::move(handler))
{
    target->installEventFilter(this);
}

bool QWSEventTranslator::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        QWSKeyEvent qws;
        qws.type = QWSEvent::Key;
        qws.simpleData.keycode = qt2KeyCode(key);
        qws.simpleData.is_press = event->type() == QEvent::KeyPress;
        qws.simpleData.is_auto_repeat = key->isAutoRepeat();
        qws.simpleData.unicode = key->text().isEmpty() ? qt2Unknown : key->text().at(0).unicode();
        qws.simpleData.modifiers = qt2Modifiers(key);
        return m_handler(&qws);
    }
    case QEvent::FocusIn:
    case QEvent::WindowActivate: {
        QWSFocusEvent qws;
        qws.type = QWSEvent::Focus;
        qws.simpleData.get_focus = true;
        m_handler(&qws);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
