// Feeds arbitrary bytes to the importer's reading side, as a file picked by
// the user would reach it: recognition, the CSV reader, zip and gzip in
// memory, the XML readers and the mapping. A refusal is an answer; a crash,
// a hang or a record that goes backwards is a fault.

#include "importing/csv_reader.h"
#include "importing/format_readers.h"

#include <QCoreApplication>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        talvo::ImportControl control;
        const talvo::ParsedImport parsed = talvo::recogniseAndRead(bytes, QStringLiteral("fuzz.csv"), control);
        for (const talvo::ImportRow &row : parsed.rows) {
            if (row.rating && (*row.rating < 1 || *row.rating > 5))
                std::abort();
        }
    } catch (const talvo::ImportError &) {
    }
    try {
        const QString text = talvo::decodeCsvText(bytes, nullptr);
        talvo::CsvReader reader(text);
        talvo::CsvRecord record;
        int line = 0;
        qsizetype position = 0;
        while (reader.next(record)) {
            // Every record starts further on than the one before.
            if (record.line <= line || reader.position() <= position)
                std::abort();
            line = record.line;
            position = reader.position();
        }
    } catch (const talvo::ImportError &) {
    }
    return 0;
}
