#include "csv_reader.h"

#include <QStringDecoder>

namespace talvo {

CsvReader::CsvReader(QStringView text) : m_text(text) {}

bool CsvReader::parseAt(qsizetype start, int startLine, CsvRecord &record, qsizetype &end, int &endLine) const
{
    const qsizetype n = m_text.size();
    qsizetype i = start;
    int line = startLine;
    QString field;
    record.fields.clear();
    while (true) {
        if (i < n && m_text[i] == u'"' && field.isEmpty()) {
            ++i;
            while (true) {
                if (i >= n)
                    return false; // the quote is never closed
                const QChar c = m_text[i];
                if (c == u'"') {
                    if (i + 1 < n && m_text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                if (c == u'\r' && i + 1 < n && m_text[i + 1] == u'\n') {
                    ++i;
                    continue; // a CRLF inside a field is kept as one line break
                }
                if (c == u'\n')
                    ++line;
                field += c;
                ++i;
            }
            // Text right after a closing quote means the quote was not the
            // field's end: a stray quote that swallowed what followed.
            if (i < n && m_text[i] != u',' && m_text[i] != u'\n' && m_text[i] != u'\r')
                return false;
        }
        while (i < n && m_text[i] != u',' && m_text[i] != u'\n' && m_text[i] != u'\r')
            field += m_text[i++];
        record.fields << field;
        field.clear();
        if (i >= n) {
            end = n;
            endLine = line;
            return true;
        }
        if (m_text[i] == u',') {
            ++i;
            continue;
        }
        // A record ends at LF, CRLF or a lone CR.
        if (m_text[i] == u'\r' && i + 1 < n && m_text[i + 1] == u'\n')
            ++i;
        end = i + 1;
        endLine = line;
        return true;
    }
}

bool CsvReader::next(CsvRecord &record)
{
    const qsizetype n = m_text.size();
    // Blank lines hold no record.
    while (m_pos < n && (m_text[m_pos] == u'\n' || m_text[m_pos] == u'\r')) {
        if (m_text[m_pos] == u'\r' && m_pos + 1 < n && m_text[m_pos + 1] == u'\n')
            ++m_pos;
        ++m_pos;
        ++m_line;
    }
    if (m_pos >= n)
        return false;
    record.line = m_line;
    record.broken = false;
    qsizetype end = 0;
    int endLine = m_line;
    const bool read = parseAt(m_pos, m_line, record, end, endLine);
    // Line breaks inside quoted fields are legitimate, unless they gave the
    // record the wrong number of fields: then a quote was left open.
    const bool runaway = read && endLine > m_line && m_expected > 0 && record.fields.size() != m_expected;
    if (read && !runaway) {
        const bool endedByBreak = end > m_pos && (m_text[end - 1] == u'\n' || m_text[end - 1] == u'\r');
        m_pos = end;
        m_line = endLine + (endedByBreak ? 1 : 0);
        return true;
    }
    // Resume on the line after the record's first one: the quote that went
    // astray takes only its own row with it.
    record.broken = true;
    record.fields.clear();
    qsizetype i = m_pos;
    while (i < n && m_text[i] != u'\n' && m_text[i] != u'\r')
        ++i;
    if (i < n && m_text[i] == u'\r' && i + 1 < n && m_text[i + 1] == u'\n')
        ++i;
    m_pos = qMin(n, i + 1);
    ++m_line;
    return true;
}

QString decodeCsvText(const QByteArray &bytes, QString *note)
{
    if (bytes.contains('\0'))
        throw ImportError(QString::fromUtf8(kImportNotRecognisedMessage));
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(view);
    if (!utf8.hasError())
        return text;
    if (note)
        *note = QStringLiteral("Le fichier n'était pas en UTF-8 : il a été lu en Latin-1 (ISO-8859-1) et converti.");
    return QString::fromLatin1(view);
}

QString csvField(const QString &value)
{
    if (!value.contains(u',') && !value.contains(u'"') && !value.contains(u'\n') && !value.contains(u'\r'))
        return value;
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace talvo
