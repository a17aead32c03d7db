#include "zbasedialog.h"

#include "ezxlook.h"

ZBaseDialog::ZBaseDialog(QWidget* parent, const char* name, bool modal, unsigned int flags)
    : QDialog(parent, Qt::WindowFlags::fromInt(flags))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setModal(modal);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ezxlook::base());
    setPalette(pal);
    resize(ezxlook::phoneScreen);
}
