#pragma once

// A small RFC 4180 reader: fields separated by commas, quoted fields may
// hold commas, doubled quotes and line breaks; LF or CRLF ends a record. A
// record that cannot be read (a quote left open, text after a closing quote,
// a quoted field that swallowed line ends and gave the wrong number of
// fields) is reported with its line
// and reading resumes on the next line, so one broken row costs one row.

#include "import_types.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace talvo {

struct CsvRecord {
    int line = 0; // 1-based line where the record starts
    QStringList fields;
    bool broken = false; // a quote out of place: the fields are unusable
};

class CsvReader {
public:
    // `text` must outlive the reader. `expectedFields`, once known (after
    // the header), lets the reader tell a runaway quoted field.
    explicit CsvReader(QStringView text);

    // The next record; false at the end of the text. Blank lines are skipped.
    bool next(CsvRecord &record);
    void setExpectedFields(int count) { m_expected = count; }
    // Characters consumed so far, for progress.
    qsizetype position() const { return m_pos; }

private:
    bool parseAt(qsizetype start, int startLine, CsvRecord &record, qsizetype &end, int &endLine) const;

    QStringView m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_expected = 0;
};

// Decodes a CSV file's bytes: a UTF-8 BOM is dropped; text that is not
// valid UTF-8 is read as Latin-1 (Windows-1252's printable range) and
// `note` says so in French. Throws ImportError for a binary file (NUL
// bytes).
QString decodeCsvText(const QByteArray &bytes, QString *note);

// A CSV field for Talvo's own export: quoted when it holds a comma, a quote
// or a line break.
QString csvField(const QString &value);

} // namespace talvo
