/*
 * Reads and writes genres, each a row of the categories table, through the shared database; rows
 * are read whole and then cut down to id and name.
 */
#include "category_repository.h"

namespace talvo {

namespace {

Genre readGenre(SQLite::Statement &stmt)
{
    const Category c = Category::fromRow(readRow(stmt));
    return Genre{c.id, c.name};
}

} // namespace

QList<Genre> CategoryRepository::getAllCategories()
{
    // There is no ORDER BY, so callers cannot count on an order.
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM categories");
    QList<Genre> out;
    while (stmt.executeStep())
        out << readGenre(stmt);
    return out;
}

Genre CategoryRepository::addCategory(const QString &name)
{
    const qint64 id = m_db.insert(CategoriesCompanion::insert(name, 1));
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM categories WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    if (!stmt.executeStep())
        throw std::runtime_error("The new genre could not be read back");
    return readGenre(stmt);
}

void CategoryRepository::updateCategory(qint64 id, const QString &name)
{
    // The row is assigned to user 1 as in addCategory; an unknown id matches no row.
    m_db.update(CategoriesCompanion::empty().set("name", name).set("userId", qint64(1)), QStringLiteral("id"), id);
}

void CategoryRepository::deleteCategory(qint64 id)
{
    // writeConnection() throws if the file was moved or replaced, before anything is deleted.
    SQLite::Statement stmt(m_db.writeConnection(), "DELETE FROM categories WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    stmt.exec();
}

} // namespace talvo
