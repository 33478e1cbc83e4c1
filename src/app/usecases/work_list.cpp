/*
 * Reads works page by page; read() stores the new page number and end cursor only once the
 * repository has returned, so a throw there leaves both untouched.
 */
#include "work_list.h"

namespace talvo {

QList<Work> WorkList::firstPage()
{
    m_page = 1;
    m_end.reset();
    return read(1);
}

QList<Work> WorkList::nextPage() { return read(m_page + 1); }

QList<Work> WorkList::read(int page)
{
    MediaPage read = MediaRepository(m_db).getMediaWithCategoriesPage(m_criteria, m_kind == Kind::Wishlist, page,
                                                                      page > 1 ? m_end : std::nullopt);
    m_page = page;
    m_end = std::move(read.end);
    return read.works;
}

} // namespace talvo
