#pragma once

// Row records and change sets of the six tables.
//
// A record is a whole row as read from the file; a change set ("companion")
// is a partial row in which each column is either absent or present (a
// present value may be null for a nullable column). Both are described by a
// TableInfo so that validation, column lists, text form, key/value form,
// equality and hashing are written once.

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <stdexcept>

namespace talvo {

enum class ColumnKind { Integer, Boolean, DateTime, Text, Real, Blob };

struct ColumnInfo {
    QString field;  // camelCase field name
    QString column; // snake_case SQL column name
    ColumnKind kind;
    bool nullable = false;
    bool required = false; // required on insert and whole-row replacement
    QVariant defaultValue; // declared SQL default, invalid when none
    int minLength = -1;    // UTF-16 code units, both ends included
    int maxLength = -1;
    bool isKey = false;   // part of the primary key
    bool isTitle = false; // a work's title: the title rule decides its length
};

struct TableInfo {
    QString sqlName;
    QString recordName;
    QString companionName;
    QList<ColumnInfo> columns;
    QList<ColumnInfo> companionExtra; // media_category's rowid

    int indexOf(const QString &field) const;
    const ColumnInfo &column(const QString &field) const;
    bool hasColumn(const QString &field) const { return indexOf(field) >= 0; }
};

// Refused change set: lists every failing field with its rule.
class ValidationError : public std::runtime_error {
public:
    explicit ValidationError(const QStringList &problems);
    QStringList problems;
};

namespace tables {
const TableInfo &users();
const TableInfo &mediaTypes();
const TableInfo &media();
const TableInfo &categories();
const TableInfo &mediaCategory();
const TableInfo &history();
} // namespace tables

// Conversions between stored values and field values, by column kind.
QVariant fromStored(const QVariant &stored, ColumnKind kind);
QVariant toStored(const QVariant &value, ColumnKind kind);

// Looks a column up in a result row, with or without the "table." prefix.
QVariant lookupColumn(const QVariantMap &row, const QString &column, const QString &prefix);

// Shared services of every record type, driven by its values in field order.
template <class Derived> struct RecordBase {
    QVariantMap toJson() const;
    QString toString() const;
    size_t hash() const;
    friend bool operator==(const Derived &a, const Derived &b) { return valuesEqual(a.values(), b.values()); }
    friend bool operator!=(const Derived &a, const Derived &b) { return !(a == b); }

    static bool valuesEqual(const QVariantList &a, const QVariantList &b);
};

QVariantMap recordToJson(const TableInfo &table, const QVariantList &values);
QString recordToString(const QString &name, const QList<ColumnInfo> &columns, const QVariantList &values);
size_t hashValues(const QVariantList &values);
bool valueListsEqual(const QVariantList &a, const QVariantList &b);

template <class D> QVariantMap RecordBase<D>::toJson() const
{
    return recordToJson(D::table(), static_cast<const D *>(this)->values());
}
template <class D> QString RecordBase<D>::toString() const
{
    return recordToString(D::table().recordName, D::table().columns, static_cast<const D *>(this)->values());
}
template <class D> size_t RecordBase<D>::hash() const { return hashValues(static_cast<const D *>(this)->values()); }
template <class D> bool RecordBase<D>::valuesEqual(const QVariantList &a, const QVariantList &b)
{
    return valueListsEqual(a, b);
}

struct User : RecordBase<User> {
    qint64 id = 0;
    bool intro = false;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;

    static const TableInfo &table() { return tables::users(); }
    QVariantList values() const;
    static User fromRow(const QVariantMap &row, const QString &prefix = {});
};

struct MediaType : RecordBase<MediaType> {
    qint64 id = 0;
    QString name;
    qint64 userId = 0;

    static const TableInfo &table() { return tables::mediaTypes(); }
    QVariantList values() const;
    static MediaType fromRow(const QVariantMap &row, const QString &prefix = {});
};

struct MediaData : RecordBase<MediaData> {
    qint64 id = 0;
    QString name;
    std::optional<QByteArray> image;
    std::optional<double> rating;
    qint64 status = 0;
    std::optional<QString> review;
    qint64 mediaTypeId = 0;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<qint64> searchCount;
    qint64 userId = 0;

    static const TableInfo &table() { return tables::media(); }
    QVariantList values() const;
    static MediaData fromRow(const QVariantMap &row, const QString &prefix = {});
};

struct Category : RecordBase<Category> {
    qint64 id = 0;
    QString name;
    qint64 userId = 0;

    static const TableInfo &table() { return tables::categories(); }
    QVariantList values() const;
    static Category fromRow(const QVariantMap &row, const QString &prefix = {});
};

struct MediaCategoryData : RecordBase<MediaCategoryData> {
    qint64 mediaId = 0;
    qint64 categoryId = 0;

    static const TableInfo &table() { return tables::mediaCategory(); }
    QVariantList values() const;
    static MediaCategoryData fromRow(const QVariantMap &row, const QString &prefix = {});
};

struct HistoryData : RecordBase<HistoryData> {
    qint64 id = 0;
    QString name;
    QDateTime createdAt;
    qint64 userId = 0;

    static const TableInfo &table() { return tables::history(); }
    QVariantList values() const;
    static HistoryData fromRow(const QVariantMap &row, const QString &prefix = {});
};

// A partial row: each field absent (nullopt) or present (a value, possibly
// a null QVariant for a nullable column).
class Companion {
public:
    explicit Companion(const TableInfo &table);

    const TableInfo &table() const { return *m_table; }
    Companion &set(const QString &field, const QVariant &value);
    Companion &unset(const QString &field);
    bool isPresent(const QString &field) const;
    QVariant value(const QString &field) const;

    // Present columns only, under their column names, in field order.
    QList<QPair<QString, QVariant>> toColumns() const;

    enum class Mode { Insert, Replace, Update };
    // Throws ValidationError listing every failing field.
    void validate(Mode mode) const;

    QString toString() const;
    bool operator==(const Companion &o) const;

private:
    const TableInfo *m_table;
    QList<std::optional<QVariant>> m_fields; // one per column, plus extras
};

// Typed constructors of the change sets.
struct UsersCompanion {
    static Companion empty() { return Companion(tables::users()); }
};
struct MediaTypesCompanion {
    static Companion empty() { return Companion(tables::mediaTypes()); }
    static Companion insert(const QString &name, qint64 userId);
};
struct MediaCompanion {
    static Companion empty() { return Companion(tables::media()); }
    static Companion insert(const QString &name, qint64 status, qint64 mediaTypeId, qint64 userId,
                            std::optional<QByteArray> image = {}, std::optional<double> rating = {},
                            std::optional<QString> review = {}, std::optional<QDateTime> createdAt = {});
};
struct CategoriesCompanion {
    static Companion empty() { return Companion(tables::categories()); }
    static Companion insert(const QString &name, qint64 userId);
};
struct MediaCategoryCompanion {
    static Companion empty() { return Companion(tables::mediaCategory()); }
};
struct HistoryCompanion {
    static Companion empty() { return Companion(tables::history()); }
    static Companion insert(const QString &name, qint64 userId, std::optional<QDateTime> createdAt = {});
};

} // namespace talvo
