/*
 * Offers the genres of the categories table as plain values, over a database it only refers to and
 * that must outlive it.
 */
#pragma once

#include "database.h"
#include "values.h"

#include <QList>

namespace talvo {

class CategoryRepository {
public:
    explicit CategoryRepository(AppDatabase &db) : m_db(db) {}
    QList<Genre> getAllCategories();
    // The stored genre, read back.
    Genre addCategory(const QString &name);
    void updateCategory(qint64 id, const QString &name);
    void deleteCategory(qint64 id);

private:
    AppDatabase &m_db;
};

} // namespace talvo
