/*
 * Describes the database tables as TableInfo objects and works from those descriptions when rows
 * are read, checked, printed and compared. A row that is read goes through mapRow, which converts
 * its cells with fromStored, and the fromRow functions then pick the results by position. A write
 * goes the other way: a Companion collects the values, validate checks them against the column
 * rules, and toStored gives the form that SQLite keeps. The order of the columns in a table is
 * thus a contract shared by fromRow, values() and the slots of a Companion.
 */
#include "records.h"

#include "forms/title_rule.h"

#include <QCryptographicHash>
#include <QStringList>

namespace talvo {

namespace {

// Nullable and required are separate rules in validate: the first lets a given value be null, the
// second forbids leaving the value out of an insert. With both false, as for created_at, the value
// may be absent but not null. A length of -1 means no limit on that side.
ColumnInfo col(QString field, QString column, ColumnKind kind, bool nullable = false, bool required = false,
               QVariant def = {}, int minLen = -1, int maxLen = -1, bool key = false)
{
    ColumnInfo c;
    c.field = std::move(field);
    c.column = std::move(column);
    c.kind = kind;
    c.nullable = nullable;
    c.required = required;
    c.defaultValue = std::move(def);
    c.minLength = minLen;
    c.maxLength = maxLen;
    c.isKey = key;
    return c;
}

// The limits are needed even though checkTitle decides: validate only looks at the length of
// columns that have a limit, so without them the title rule would never run. They also fill in the
// error message.
ColumnInfo titleColumn()
{
    ColumnInfo c = col("name", "name", ColumnKind::Text, false, true, {}, 1, int(titleMaxLength));
    c.isTitle = true;
    return c;
}

QString kindName(ColumnKind k)
{
    switch (k) {
    case ColumnKind::Integer: return QStringLiteral("integer");
    case ColumnKind::Boolean: return QStringLiteral("boolean");
    case ColumnKind::DateTime: return QStringLiteral("date-time");
    case ColumnKind::Text: return QStringLiteral("text");
    case ColumnKind::Real: return QStringLiteral("real");
    case ColumnKind::Blob: return QStringLiteral("bytes");
    }
    return {};
}

// Compares the exact type held and converts nothing, so the text "5" is refused for an integer
// column, and so is a bool.
bool kindAccepts(ColumnKind k, const QVariant &v)
{
    const auto id = v.metaType().id();
    switch (k) {
    case ColumnKind::Integer:
        return id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt || id == QMetaType::ULongLong;
    case ColumnKind::Boolean: return id == QMetaType::Bool;
    case ColumnKind::DateTime: return id == QMetaType::QDateTime;
    case ColumnKind::Text: return id == QMetaType::QString;
    case ColumnKind::Real:
        // Whole numbers pass too, so a rating set as the int 4 is as good as 4.0; toStored makes
        // it a double later.
        return id == QMetaType::Double || id == QMetaType::Float || id == QMetaType::Int || id == QMetaType::LongLong;
    case ColumnKind::Blob: return id == QMetaType::QByteArray;
    }
    return false;
}

// Meant for messages and logs, not for reading back: a text holding null prints the same as a null
// value.
QString valueText(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("null");
    if (v.metaType().id() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        QStringList parts;
        for (char c : b)
            parts << QString::number(static_cast<unsigned char>(c));
        // The cast above keeps bytes from 0x80 up positive: the bytes 01 FF print as [1, 255], not
        // [1, -1].
        return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(Qt::ISODateWithMs);
    return v.toString();
}

// An empty optional becomes an invalid QVariant, the form a NULL has throughout these functions;
// optv is the way back.
template <class T> QVariant opt(const std::optional<T> &o) { return o ? QVariant::fromValue(*o) : QVariant(); }

} // namespace

// Extra fields are numbered after the real columns, the same numbering as the slots of a
// Companion. In media_category, mediaId is 0, categoryId is 1 and the extra rowid is 2. Returns -1
// for an unknown field.
int TableInfo::indexOf(const QString &field) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].field == field)
            return i;
    for (int i = 0; i < companionExtra.size(); ++i)
        if (companionExtra[i].field == field)
            return int(columns.size()) + i;
    return -1;
}

const ColumnInfo &TableInfo::column(const QString &field) const
{
    const int i = indexOf(field);
    if (i < 0)
        throw std::invalid_argument("unknown field " + field.toStdString() + " in " + sqlName.toStdString());
    // Undoes the numbering of indexOf: in media_category, index 2 is past the two columns and
    // gives companionExtra[0].
    return i < columns.size() ? columns[i] : companionExtra[i - columns.size()];
}

// The joined text is for what(); the separate list stays available to callers that show the
// problems one by one.
ValidationError::ValidationError(const QStringList &p)
    : std::runtime_error(("Invalid data: " + p.join(QStringLiteral("; "))).toStdString()), problems(p)
{
}

namespace tables {
// Each table is built on the first call and then shared for the life of the program. Companions
// keep a pointer to it and compare tables by address, so these functions must go on returning the
// same object, never a copy.
const TableInfo &users()
{
    static const TableInfo t{QStringLiteral("users"),
                             QStringLiteral("User"),
                             QStringLiteral("UsersCompanion"),
                             {col("id", "id", ColumnKind::Integer, false, false, {}, -1, -1, true),
                              col("intro", "intro", ColumnKind::Boolean, false, false, QVariant(false)),
                              col("createdAt", "created_at", ColumnKind::DateTime),
                              col("updatedAt", "updated_at", ColumnKind::DateTime, true)},
                             {}};
    return t;
}
const TableInfo &mediaTypes()
{
    static const TableInfo t{QStringLiteral("media_types"),
                             QStringLiteral("MediaType"),
                             QStringLiteral("MediaTypesCompanion"),
                             {col("id", "id", ColumnKind::Integer, false, false, {}, -1, -1, true),
                              col("name", "name", ColumnKind::Text, false, true, {}, 1, 50),
                              col("userId", "user_id", ColumnKind::Integer, false, true)},
                             {}};
    return t;
}
// MediaData::fromRow reads these columns by position and MediaData::values() lists them in the
// same order, so a column added or moved here must be added or moved in both. WorkInserter also
// binds its values in this order, skipping the key.
const TableInfo &media()
{
    static const TableInfo t{QStringLiteral("media"),
                             QStringLiteral("MediaData"),
                             QStringLiteral("MediaCompanion"),
                             {col("id", "id", ColumnKind::Integer, false, false, {}, -1, -1, true), titleColumn(),
                              col("image", "image", ColumnKind::Blob, true),
                              col("rating", "rating", ColumnKind::Real, true),
                              col("status", "status", ColumnKind::Integer, false, true),
                              col("review", "review", ColumnKind::Text, true),
                              col("mediaTypeId", "media_type_id", ColumnKind::Integer, false, true),
                              col("createdAt", "created_at", ColumnKind::DateTime),
                              col("updatedAt", "updated_at", ColumnKind::DateTime, true),
                              col("searchCount", "search_count", ColumnKind::Integer, true, false, QVariant(0)),
                              col("userId", "user_id", ColumnKind::Integer, false, true)},
                             {}};
    return t;
}
const TableInfo &categories()
{
    static const TableInfo t{QStringLiteral("categories"),
                             QStringLiteral("Category"),
                             QStringLiteral("CategoriesCompanion"),
                             {col("id", "id", ColumnKind::Integer, false, false, {}, -1, -1, true),
                              col("name", "name", ColumnKind::Text, false, true),
                              col("userId", "user_id", ColumnKind::Integer, false, true)},
                             {}};
    return t;
}
// Both columns form the key. The rowid is an extra: a Companion can hold and print it, but it is
// not read by fromRow, checked by validate or returned by toColumns.
const TableInfo &mediaCategory()
{
    static const TableInfo t{QStringLiteral("media_category"),
                             QStringLiteral("MediaCategoryData"),
                             QStringLiteral("MediaCategoryCompanion"),
                             {col("mediaId", "media_id", ColumnKind::Integer, false, true, {}, -1, -1, true),
                              col("categoryId", "category_id", ColumnKind::Integer, false, true, {}, -1, -1, true)},
                             {col("rowid", "rowid", ColumnKind::Integer)}};
    return t;
}
const TableInfo &history()
{
    static const TableInfo t{QStringLiteral("history"),
                             QStringLiteral("HistoryData"),
                             QStringLiteral("HistoryCompanion"),
                             {col("id", "id", ColumnKind::Integer, false, false, {}, -1, -1, true),
                              col("name", "name", ColumnKind::Text, false, true, {}, 1, 100),
                              col("createdAt", "created_at", ColumnKind::DateTime),
                              col("userId", "user_id", ColumnKind::Integer, false, true)},
                             {}};
    return t;
}
} // namespace tables

// SQLite lets a cell hold another type than its column declares, so the conversion goes by what is
// really stored. NULL gives an invalid QVariant, whatever the kind.
QVariant fromStored(const QVariant &stored, ColumnKind kind)
{
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Integer:
        // A real is cut toward zero, so 2.7 reads as 2, where QVariant's own conversion would
        // round it to 3.
        if (stored.metaType().id() == QMetaType::Double)
            return QVariant(qint64(stored.toDouble()));
        // Text that is not a whole number reads as 0; spaces around the digits are ignored.
        if (stored.metaType().id() == QMetaType::QString)
            return QVariant(stored.toString().trimmed().toLongLong());
        return QVariant(stored.toLongLong());
    case ColumnKind::Boolean: return QVariant(stored.toLongLong() != 0);
    case ColumnKind::DateTime: {
        // Another program may have stored text or a number out of range: it
        // reads as an invalid date, never as 1970.
        bool ok = false;
        const qint64 secs = stored.metaType().id() == QMetaType::Double ? qint64(stored.toDouble())
                                                                        : stored.toString().trimmed().toLongLong(&ok);
        // For a real, ok is still false because no text was parsed, hence the second test. The
        // QVariant returned here is valid although the date in it is not, so mapRow does not take
        // it for a missing value and the row can still be read.
        if (!ok && stored.metaType().id() != QMetaType::Double)
            return QVariant(QDateTime());
        return QVariant(QDateTime::fromSecsSinceEpoch(secs));
    }
    case ColumnKind::Text:
        if (stored.metaType().id() == QMetaType::QByteArray)
            return QVariant(QString::fromUtf8(stored.toByteArray()));
        return QVariant(stored.toString());
    case ColumnKind::Real: return QVariant(stored.toDouble());
    case ColumnKind::Blob:
        if (stored.metaType().id() == QMetaType::QString)
            return QVariant(stored.toString().toUtf8());
        return QVariant(stored.toByteArray());
    }
    return {};
}

// The opposite of fromStored, giving only the types SQLite can keep. The value should have passed
// validate before, as nothing is refused here.
QVariant toStored(const QVariant &value, ColumnKind kind)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (kind) {
    case ColumnKind::Integer: return QVariant(value.toLongLong());
    case ColumnKind::Boolean: return QVariant(qint64(value.toBool() ? 1 : 0));
    // Dates are kept in whole seconds: 12:00:00.750 is read back as 12:00:00, so a record read
    // again may differ from the one written.
    case ColumnKind::DateTime: return QVariant(value.toDateTime().toSecsSinceEpoch());
    case ColumnKind::Text: return QVariant(value.toString());
    case ColumnKind::Real: return QVariant(value.toDouble());
    case ColumnKind::Blob: return QVariant(value.toByteArray());
    }
    return {};
}

// With the prefix "media", the column name is looked up as "media.name", the alias the joined
// queries give it; this keeps apart columns of the same name from two tables. A key that is not in
// the row gives an invalid QVariant, just like NULL.
QVariant lookupColumn(const QVariantMap &row, const QString &column, const QString &prefix)
{
    const QString key = prefix.isEmpty() ? column : prefix + QLatin1Char('.') + column;
    return row.value(key);
}

namespace {
// Maps a result row to the values of a table's fields; a missing value for a
// non-nullable field is an error of the query.
QVariantList mapRow(const TableInfo &t, const QVariantMap &row, const QString &prefix)
{
    QVariantList out;
    for (const auto &c : t.columns) {
        const QVariant v = fromStored(lookupColumn(row, c.column, prefix), c.kind);
        // A column the query forgot and a NULL in the file look the same here. Both stop the read,
        // as a default such as id 0 would pass for real data.
        if (!v.isValid() && !c.nullable)
            throw std::runtime_error("Missing value for column " + t.sqlName.toStdString() + "." +
                                     c.column.toStdString());
        out << v;
    }
    return out;
}
template <class T> std::optional<T> optv(const QVariant &v)
{
    if (!v.isValid())
        return std::nullopt;
    return v.value<T>();
}
} // namespace

// The values follow the table's column order because recordToJson and recordToString pair them
// with the columns by index.
QVariantList User::values() const { return {id, intro, createdAt, opt(updatedAt)}; }
User User::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    User r;
    r.id = v[0].toLongLong();
    r.intro = v[1].toBool();
    r.createdAt = v[2].toDateTime();
    r.updatedAt = optv<QDateTime>(v[3]);
    return r;
}

QVariantList MediaType::values() const { return {id, name, userId}; }
MediaType MediaType::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    return MediaType{{}, v[0].toLongLong(), v[1].toString(), v[2].toLongLong()};
}

QVariantList MediaData::values() const
{
    return {id,          name,      opt(image),     opt(rating),      status, opt(review),
            mediaTypeId, createdAt, opt(updatedAt), opt(searchCount), userId};
}
// The indexes are the positions in tables::media(): 0 is the id, 4 the status, 10 the user.
// Nullable columns go through optv, so that a missing rating stays distinct from a rating of 0.
MediaData MediaData::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    MediaData r;
    r.id = v[0].toLongLong();
    r.name = v[1].toString();
    r.image = optv<QByteArray>(v[2]);
    r.rating = optv<double>(v[3]);
    r.status = v[4].toLongLong();
    r.review = optv<QString>(v[5]);
    r.mediaTypeId = v[6].toLongLong();
    r.createdAt = v[7].toDateTime();
    r.updatedAt = optv<QDateTime>(v[8]);
    r.searchCount = optv<qint64>(v[9]);
    r.userId = v[10].toLongLong();
    return r;
}

QVariantList Category::values() const { return {id, name, userId}; }
Category Category::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    return Category{{}, v[0].toLongLong(), v[1].toString(), v[2].toLongLong()};
}

QVariantList MediaCategoryData::values() const { return {mediaId, categoryId}; }
MediaCategoryData MediaCategoryData::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    return MediaCategoryData{{}, v[0].toLongLong(), v[1].toLongLong()};
}

QVariantList HistoryData::values() const { return {id, name, createdAt, userId}; }
HistoryData HistoryData::fromRow(const QVariantMap &row, const QString &prefix)
{
    const auto v = mapRow(table(), row, prefix);
    return HistoryData{{}, v[0].toLongLong(), v[1].toString(), v[2].toDateTime(), v[3].toLongLong()};
}

// Expects one value for each column, in table order. Other kinds keep their QVariant as it is,
// bytes included.
QVariantMap recordToJson(const TableInfo &table, const QVariantList &values)
{
    QVariantMap m;
    for (int i = 0; i < table.columns.size(); ++i) {
        const auto &c = table.columns[i];
        const QVariant &v = values[i];
        // Milliseconds here, while the database keeps seconds: a stored 1000 comes out as 1000000.
        // A null date takes the other branch and stays null.
        if (c.kind == ColumnKind::DateTime && v.isValid())
            m.insert(c.field, v.toDateTime().toMSecsSinceEpoch());
        else
            m.insert(c.field, v);
    }
    return m;
}

// Gives for example MediaType(id: 1, name: Film, userId: 1). A list shorter than the columns
// prints null for the rest.
QString recordToString(const QString &name, const QList<ColumnInfo> &columns, const QVariantList &values)
{
    QStringList parts;
    for (int i = 0; i < columns.size(); ++i)
        parts << columns[i].field + QStringLiteral(": ") + valueText(values.value(i));
    return name + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Depends on the order of the values: two values with hashes a and b give 31 * a + b, so swapping
// them normally changes the result. An empty list gives 0.
size_t hashValues(const QVariantList &values)
{
    size_t seed = 0;
    for (const auto &v : values) {
        size_t h = 0;
        // A null has a fixed hash of its own, so that a list holding one null does not hash like
        // an empty list.
        if (!v.isValid())
            h = 0x9e3779b9u;
        else if (v.metaType().id() == QMetaType::QByteArray)
            h = qHash(v.toByteArray());
        else if (v.metaType().id() == QMetaType::QDateTime)
            h = qHash(v.toDateTime().toMSecsSinceEpoch());
        else if (v.metaType().id() == QMetaType::Double)
            h = qHash(v.toDouble());
        else if (v.metaType().id() == QMetaType::QString)
            h = qHash(v.toString());
        else if (v.metaType().id() == QMetaType::Bool)
            h = qHash(v.toBool());
        else
            h = qHash(v.toLongLong());
        seed = seed * 31 + h;
    }
    return seed;
}

// Two nulls count as equal, unlike in SQL; a null and a value never do.
bool valueListsEqual(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        const QVariant &x = a[i], &y = b[i];
        if (x.isValid() != y.isValid())
            return false;
        if (!x.isValid())
            continue;
        if (x.metaType().id() == QMetaType::QDateTime) {
            if (x.toDateTime().toMSecsSinceEpoch() != y.toDateTime().toMSecsSinceEpoch())
                return false;
        } else if (x != y) {
            return false;
        }
    }
    return true;
}

// One slot for each column, then one for each extra field, all absent at first. An absent slot
// means the value was not given, which is not the same as a slot holding null.
Companion::Companion(const TableInfo &table)
    : m_table(&table), m_fields(table.columns.size() + table.companionExtra.size())
{
}

// Only the field name is checked here; a wrong type or a forbidden null is stored as it is and
// found by validate. Setting a field again replaces its value.
Companion &Companion::set(const QString &field, const QVariant &value)
{
    m_table->column(field); // throws for an unknown field
    m_fields[m_table->indexOf(field)] = value;
    return *this;
}

// Makes the field absent again, so that toColumns skips it; setting it to null would have it
// listed with a null value instead.
Companion &Companion::unset(const QString &field)
{
    m_table->column(field);
    m_fields[m_table->indexOf(field)] = std::nullopt;
    return *this;
}

bool Companion::isPresent(const QString &field) const
{
    const int i = m_table->indexOf(field);
    return i >= 0 && m_fields[i].has_value();
}

// Absent, null and unknown fields all give an invalid QVariant; isPresent tells the first two
// apart. Neither function throws for an unknown field, unlike set and unset.
QVariant Companion::value(const QString &field) const
{
    const int i = m_table->indexOf(field);
    return (i >= 0 && m_fields[i]) ? *m_fields[i] : QVariant();
}

// Lists only the fields that were given, under their SQL names. This is how a partial update
// leaves the other columns alone: writeWork never sets the image when there is no new picture.
QList<QPair<QString, QVariant>> Companion::toColumns() const
{
    QList<QPair<QString, QVariant>> out;
    for (int i = 0; i < m_table->columns.size(); ++i)
        if (m_fields[i])
            out.append({m_table->columns[i].column, *m_fields[i]});
    return out;
}

// Goes through all the columns before throwing, so one error reports everything that is wrong. At
// most one problem is noted for each column, since a failed check skips the ones after it.
void Companion::validate(Mode mode) const
{
    QStringList problems;
    for (int i = 0; i < m_table->columns.size(); ++i) {
        const ColumnInfo &c = m_table->columns[i];
        const auto &f = m_fields[i];
        if (!f) {
            // An update may leave out a required value because the row already has one. Other
            // absent values pass in every mode.
            if (mode != Mode::Update && c.required)
                problems << c.field + QStringLiteral(": required");
            continue;
        }
        const QVariant &v = *f;
        // Tested before the type, because a null has no useful type and would be reported as the
        // wrong kind.
        if (!v.isValid() || v.isNull()) {
            if (!c.nullable)
                problems << c.field + QStringLiteral(": may not be null");
            continue;
        }
        if (!kindAccepts(c.kind, v)) {
            problems << c.field + QStringLiteral(": must be ") + kindName(c.kind);
            continue;
        }
        if (c.kind == ColumnKind::Text && (c.minLength >= 0 || c.maxLength >= 0)) {
            const QString text = v.toString();
            // A character outside the basic plane, such as most emoji, counts as two. For a
            // history name of 101 units the message reads "name: length must be between 1 and 100
            // (is 101)".
            const auto len = text.size(); // UTF-16 code units
            const bool fits = c.isTitle
                                  ? checkTitle(text) == TitleVerdict::Valid
                                  : (c.minLength < 0 || len >= c.minLength) && (c.maxLength < 0 || len <= c.maxLength);
            if (!fits)
                problems << QStringLiteral("%1: length must be between %2 and %3 (is %4)")
                                .arg(c.field)
                                .arg(c.minLength)
                                .arg(c.maxLength)
                                .arg(len);
        }
    }
    if (!problems.isEmpty())
        throw ValidationError(problems);
}

// Shows absent and null apart: an absent field prints Value.absent(), a null one Value(null).
QString Companion::toString() const
{
    QStringList parts;
    auto add = [&](const ColumnInfo &c, const std::optional<QVariant> &f) {
        parts << c.field + QStringLiteral(": ") +
                     (f ? QStringLiteral("Value(") + valueText(*f) + QLatin1Char(')')
                        : QStringLiteral("Value.absent()"));
    };
    for (int i = 0; i < m_table->columns.size(); ++i)
        add(m_table->columns[i], m_fields[i]);
    // The slots of the extra fields start after those of the columns, hence the offset.
    for (int i = 0; i < m_table->companionExtra.size(); ++i)
        add(m_table->companionExtra[i], m_fields[m_table->columns.size() + i]);
    return m_table->companionName + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

bool Companion::operator==(const Companion &o) const
{
    // Compares addresses, which is enough because each table exists once.
    if (m_table != o.m_table)
        return false;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].has_value() != o.m_fields[i].has_value())
            return false;
        // Each value is wrapped in a list of one to reuse the rules of valueListsEqual for nulls
        // and dates.
        if (m_fields[i] && !valueListsEqual({*m_fields[i]}, {*o.m_fields[i]}))
            return false;
    }
    return true;
}

Companion MediaTypesCompanion::insert(const QString &name, qint64 userId)
{
    return Companion(tables::mediaTypes()).set("name", name).set("userId", userId);
}

// The plain parameters are the columns an insert must have; the optional ones stay absent when not
// given, rather than being set to null. The update time and the search count are not covered:
// WorkInserter sets them on the result.
Companion MediaCompanion::insert(const QString &name, qint64 status, qint64 mediaTypeId, qint64 userId,
                                 std::optional<QByteArray> image, std::optional<double> rating,
                                 std::optional<QString> review, std::optional<QDateTime> createdAt)
{
    Companion c(tables::media());
    c.set("name", name).set("status", status).set("mediaTypeId", mediaTypeId).set("userId", userId);
    if (image)
        c.set("image", *image);
    if (rating)
        c.set("rating", *rating);
    if (review)
        c.set("review", *review);
    if (createdAt)
        c.set("createdAt", *createdAt);
    return c;
}

Companion CategoriesCompanion::insert(const QString &name, qint64 userId)
{
    return Companion(tables::categories()).set("name", name).set("userId", userId);
}

// The name's length is not checked here but in validate. Without a date, createdAt stays absent,
// which validate accepts because the column is not required.
Companion HistoryCompanion::insert(const QString &name, qint64 userId, std::optional<QDateTime> createdAt)
{
    Companion c(tables::history());
    c.set("name", name).set("userId", userId);
    if (createdAt)
        c.set("createdAt", *createdAt);
    return c;
}

} // namespace talvo
