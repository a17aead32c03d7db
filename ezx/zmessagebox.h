#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;

// The phone's modal message box: an optional icon, a rich-text body and up
// to three buttons (null texts leave a button out).
class ZMessageBox : public QDialog
{
    Q_OBJECT

public:
    ZMessageBox(QWidget* parent, const QPixmap& icon, const QString& text, const QString& button0,
                const QString& button1 = QString(), const QString& button2 = QString(),
                int defaultButton = 0);

    // Runs the box; returns the index (0..2) of the button pressed, or -1
    // when it was closed otherwise. An out-of-range defaultButton means the
    // first button.
    static int information(QWidget* parent, const QPixmap& icon, const QString& text,
                           const QString& button0, const QString& button1 = QString(),
                           const QString& button2 = QString(), int defaultButton = 0);

    QString text() const;
    QStringList buttonTexts() const;

public slots:
    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    QStringList m_buttons;
};
