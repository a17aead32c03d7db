#pragma once

#include <QDialog>

// The phone's dialog base: a dialog the size of the phone screen; flags are
// Qt window flags.
class ZBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZBaseDialog(QWidget* parent = nullptr, const char* name = nullptr, bool modal = false,
                         unsigned int flags = 0);
};
