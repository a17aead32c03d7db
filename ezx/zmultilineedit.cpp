/*
 * Screens text entering a plain-text field one code point at a time. Typed keys, input method
 * commits and pasted text pass through filtered(), which asks accepts() about each code point. A
 * typed key with a refused character is dropped whole, while commits and pastes keep the
 * characters that pass. setText() goes straight in, past the line-break rule and the filter.
 */
#include "zmultilineedit.h"

#include <QKeyEvent>
#include <QMimeData>

#include <algorithm>

ZMultiLineEdit::ZMultiLineEdit(QWidget* parent, bool lineBreaks, int lines, const char* name)
    : QTextEdit(parent)
    , m_lineBreaks(lineBreaks)
    , m_lines(qMax(1, lines))
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setAcceptRichText(false);
    setTabChangesFocus(true);
}

QString ZMultiLineEdit::text() const
{
    return toPlainText();
}

void ZMultiLineEdit::setText(const QString& text)
{
    setPlainText(text);
}

void ZMultiLineEdit::setFilter(const QRegularExpression& filter, bool caseSensitive)
{
    m_filter = filter;
    QRegularExpression::PatternOptions options = filter.patternOptions();
    // caseSensitive alone decides: it overrides a case-insensitive flag already on the passed
    // expression, while the other pattern options stay.
    options.setFlag(QRegularExpression::CaseInsensitiveOption, !caseSensitive);
    m_filter.setPatternOptions(options);
}

void ZMultiLineEdit::setFilter(const QString& pattern, bool caseSensitive)
{
    setFilter(QRegularExpression(pattern), caseSensitive);
}

QRegularExpression ZMultiLineEdit::filter() const
{
    return m_filter;
}

void ZMultiLineEdit::setWrapColumnOrWidth(int width)
{
    setLineWrapMode(FixedPixelWidth);
    setLineWrapColumnOrWidth(width);
}

QSize ZMultiLineEdit::sizeHint() const
{
    // With 3 lines of 16 pixels, a frame of 1 and a document margin of 4, the height is 48 + 2 + 8
    // = 58.
    const int frame = 2 * frameWidth() + 2 * int(document()->documentMargin());
    return QSize(QTextEdit::sizeHint().width(), m_lines * fontMetrics().lineSpacing() + frame);
}

namespace {

// Qt's text edit turns these into line or paragraph breaks as well.
bool isBreak(char16_t c)
{
    return c == 0x2028 || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

}

bool ZMultiLineEdit::accepts(const QString& c) const
{
    if (!m_lineBreaks && (c == QLatin1String("\n") || c == QLatin1String("\r")))
        return false;
    // An unset or malformed pattern refuses nothing; only the line-break rule above still holds.
    if (m_filter.pattern().isEmpty() || !m_filter.isValid())
        return true;
    const auto match = m_filter.match(c, 0, QRegularExpression::NormalMatch,
                                      QRegularExpression::AnchorAtOffsetMatchOption);
    // The match must cover the whole code point: "[0-9]*" does match "a" at offset 0, but with
    // length 0, so "a" is refused.
    return match.hasMatch() && match.capturedLength() == c.size();
}

QString ZMultiLineEdit::filtered(const QString& text) const
{
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        // Whole code points, so a character outside the BMP is matched as one.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        // Folded to a newline so the line-break rule and the filter see these breaks too.
        const QString c = isBreak(text[i].unicode()) ? QStringLiteral("\n") : text.mid(i, units);
        i += units;
        if (accepts(c))
            out += c;
    }
    return out;
}

void ZMultiLineEdit::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    // Editing keys (Backspace, Escape, shortcuts) are not typed characters.
    const QList<uint> codes = text.toUcs4();
    const bool typing = std::any_of(codes.cbegin(), codes.cend(), [](uint c) { return QChar::isPrint(c); })
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // filtered() never lengthens its input, so an equal size means nothing was refused. Return is
    // tested as a newline whatever its event text says.
    if ((typing || lineBreak) && filtered(lineBreak ? QStringLiteral("\n") : text).size()
                                     != (lineBreak ? 1 : text.size())) {
        // Refused: the dialog may still act on it (Return, Escape).
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void ZMultiLineEdit::inputMethodEvent(QInputMethodEvent* event)
{
    const QString kept = filtered(event->commitString());
    if (kept != event->commitString()) {
        QInputMethodEvent trimmed(event->preeditString(), event->attributes());
        // The replacement range goes along, so the shortened commit still replaces the same
        // surrounding text.
        trimmed.setCommitString(kept, event->replacementStart(), event->replacementLength());
        QTextEdit::inputMethodEvent(&trimmed);
        return;
    }
    QTextEdit::inputMethodEvent(event);
}

void ZMultiLineEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // Refused characters drop out singly: with line breaks off, "a\nb" is inserted as "ab".
    insertPlainText(filtered(source->text()));
}
