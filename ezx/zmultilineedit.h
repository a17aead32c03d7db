#pragma once

#include <QRegularExpression>
#include <QTextEdit>

// The phone's plain-text edit field. With a filter set, every typed, pasted
// or composed character that does not match it is refused.
class ZMultiLineEdit : public QTextEdit
{
    Q_OBJECT

public:
    // lineBreaks false keeps the text on one paragraph (Return goes on to
    // the dialog); lines is the height it asks for, in text lines.
    explicit ZMultiLineEdit(QWidget* parent = nullptr, bool lineBreaks = true, int lines = 1,
                            const char* name = nullptr);

    QString text() const;
    void setText(const QString& text);

    void setFilter(const QRegularExpression& filter, bool caseSensitive = true);
    void setFilter(const QString& pattern, bool caseSensitive = true);
    QRegularExpression filter() const;

    // A width in pixels at which lines wrap.
    void setWrapColumnOrWidth(int width);

    QSize sizeHint() const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // c is one code point (one or two UTF-16 units).
    bool accepts(const QString& c) const;
    QString filtered(const QString& text) const;

    QRegularExpression m_filter;
    bool m_lineBreaks;
    int m_lines;
};
