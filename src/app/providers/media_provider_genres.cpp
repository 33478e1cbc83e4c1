/*
 * Keeps the genre and media type records that the views bind to, and brings them in line with the
 * database. A read adds records for ids not held yet, while each genre write goes through
 * `m_genres` and touches the held list only in its callback, once the outcome is ok. The views
 * then learn of it through changed(), and genreWritten follows with the outcome. The look-ups by
 * id search the same two lists, so they hand out the held records themselves, not copies.
 */
#include "media_provider.h"

#include <algorithm>

// Genres and media types of MediaProvider: reading them, the genre sheets'
// writes, and the look-ups the views make by id.

namespace talvo {

namespace {

template <class T> QVariantList toVariantList(const QList<T *> &items)
{
    QVariantList out;
    for (auto *i : items)
        out << QVariant::fromValue(i);
    return out;
}

} // namespace

void MediaProvider::readNewGenresAndTypes()
{
    const auto heldGenre = [this](qint64 id) {
        return std::any_of(m_categories.cbegin(), m_categories.cend(), [id](auto *c) { return c->id() == id; });
    };
    // Each record is appended as soon as it is made: if the media types' read below throws, the
    // genres added here stay, and the next run skips them by id.
    for (const Genre &g : categoryRepository->getAllCategories())
        if (!heldGenre(g.id))
            m_categories << ownedGenre(g);
    const auto heldType = [this](qint64 id) {
        return std::any_of(m_mediaTypes.cbegin(), m_mediaTypes.cend(), [id](auto *t) { return t->id() == id; });
    };
    for (const WorkType &t : mediaTypesRepository->getAllMediaTypes()) {
        if (heldType(t.id))
            continue;
        auto *m = new MediaTypeModel(t.id, t.name, this);
        // The QML engine must not garbage-collect a record that `m_mediaTypes` still points to.
        QQmlEngine::setObjectOwnership(m, QQmlEngine::CppOwnership);
        m_mediaTypes << m;
    }
}

CategoryModel *MediaProvider::ownedGenre(const Genre &genre)
{
    auto *c = new CategoryModel(genre.id, genre.name, this);
    QQmlEngine::setObjectOwnership(c, QQmlEngine::CppOwnership);
    return c;
}

void MediaProvider::setCategorySelected(CategoryModel *category)
{
    // Held by a QPointer, so the selection reads as null once a deleted genre's record is
    // destroyed.
    m_categorySelected = category;
    emit changed();
}

QVariantList MediaProvider::categoriesList() const { return toVariantList(m_categories); }

QVariantList MediaProvider::mediaTypesList() const { return toVariantList(m_mediaTypes); }

QVariantList MediaProvider::categoriesWithIds(const QList<qint64> &ids) const
{
    QVariantList out;
    // The result follows the order of `ids`, not that of the held list: with genres 3 and 7 held,
    // {7, 3, 9} gives 7, then 3, and nothing for 9.
    for (qint64 id : ids)
        for (auto *c : m_categories)
            if (c->id() == id)
                out << QVariant::fromValue(c);
    return out;
}

MediaTypeModel *MediaProvider::mediaTypeWithId(qint64 id) const
{
    for (auto *t : m_mediaTypes)
        if (t->id() == id)
            return t;
    return nullptr;
}

QString MediaProvider::genresLabel(const QList<qint64> &ids) const
{
    QStringList names;
    for (const QVariant &c : categoriesWithIds(ids))
        names << c.value<CategoryModel *>()->nameOrEmpty();
    return shortenGenreLabel(names);
}

QString MediaProvider::mediaTypeName(qint64 id) const
{
    const MediaTypeModel *t = mediaTypeWithId(id);
    return t ? t->name() : QString();
}

bool MediaProvider::createCategory(const QString &name)
{
    m_genres->add(name, [this](const GenreOutcome &outcome) {
        if (outcome.ok()) {
            // Appended before changed(), so that a view reading the list again on that signal
            // finds the new genre.
            m_categories << ownedGenre(outcome.genre);
            emit changed();
        }
        genreDone("addCategory", outcome);
    });
    return true;
}

bool MediaProvider::renameCategory(qint64 id, const QString &name)
{
    m_genres->rename(id, name, [this](const GenreOutcome &outcome) {
        if (outcome.ok()) {
            for (auto *c : std::as_const(m_categories)) {
                if (c->id() == outcome.genre.id) {
                    // Renamed in place: pointers to the record stay valid. If no held record has
                    // this id, changed() is not emitted, but the outcome is still told below.
                    c->setName(outcome.genre.name);
                    emit changed();
                    break;
                }
            }
        }
        genreDone("updateCategory", outcome);
    });
    return true;
}

bool MediaProvider::removeCategory(qint64 id)
{
    m_genres->remove(id, [this](const GenreOutcome &outcome) {
        if (outcome.ok()) {
            m_categories.removeIf([id = outcome.genre.id](CategoryModel *c) {
                if (c->id() != id)
                    return false;
                // The record leaves the list now but outlives the changed() below.
                c->deleteLater();
                return true;
            });
            emit changed();
        }
        genreDone("deleteCategory", outcome);
    });
    return true;
}

void MediaProvider::genreDone(const char *operation, const GenreOutcome &outcome)
{
    if (outcome.error)
        m_errors->report(operation, *outcome.error);
    emit genreWritten(outcome.ok());
}

} // namespace talvo
