#pragma once

#include "database.h"
#include "models/category_model.h"
#include "models/media_type_model.h"
#include "models/user_model.h"

#include <QList>

#include <optional>

namespace talvo {

class CategoryRepository {
public:
    explicit CategoryRepository(AppDatabase &db) : m_db(db) {}
    // New objects without parent; the caller owns them.
    QList<CategoryModel *> getAllCategories();
    CategoryModel *addCategory(const QString &name);
    void updateCategory(qint64 id, const QString &name);
    void deleteCategory(qint64 id);

private:
    AppDatabase &m_db;
};

} // namespace talvo
