#include "category_repository.h"

namespace talvo {

QList<CategoryModel *> CategoryRepository::getAllCategories()
{
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM categories");
    QList<CategoryModel *> out;
    while (stmt.executeStep())
        out << CategoryModel::fromMap(Category::fromRow(readRow(stmt)).toJson());
    return out;
}

CategoryModel *CategoryRepository::addCategory(const QString &name)
{
    const qint64 id = m_db.insert(CategoriesCompanion::insert(name, 1));
    SQLite::Statement stmt(m_db.connection(), "SELECT * FROM categories WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    if (!stmt.executeStep())
        throw std::runtime_error("The new genre could not be read back");
    return CategoryModel::fromMap(Category::fromRow(readRow(stmt)).toJson());
}

void CategoryRepository::updateCategory(qint64 id, const QString &name)
{
    m_db.update(CategoriesCompanion::empty().set("name", name).set("userId", qint64(1)), QStringLiteral("id"), id);
}

void CategoryRepository::deleteCategory(qint64 id)
{
    SQLite::Statement stmt(m_db.connection(), "DELETE FROM categories WHERE id = ?");
    stmt.bind(1, static_cast<int64_t>(id));
    stmt.exec();
}

} // namespace talvo
