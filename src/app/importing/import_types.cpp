/*
 * Maps each import format to the fixed label that stands for it in French text shown to the user.
 */
#include "import_types.h"

namespace talvo {

QString formatName(ImportFormat format)
{
    switch (format) {
    case ImportFormat::Goodreads: return QStringLiteral("Goodreads (bibliothèque)");
    case ImportFormat::StoryGraph: return QStringLiteral("The StoryGraph");
    case ImportFormat::Letterboxd: return QStringLiteral("Letterboxd");
    // Two formats share the IMDb name, so the parenthesis tells ratings from watchlist.
    case ImportFormat::ImdbRatings: return QStringLiteral("IMDb (notes)");
    case ImportFormat::ImdbWatchlist: return QStringLiteral("IMDb (liste à voir)");
    case ImportFormat::MyAnimeList: return QStringLiteral("MyAnimeList");
    case ImportFormat::Tellico: return QStringLiteral("Tellico");
    case ImportFormat::TalvoCsv: return QStringLiteral("Talvo (CSV)");
    case ImportFormat::TalvoLibrary: return QStringLiteral("Bibliothèque Talvo");
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new format lacks its label.
    return {};
}

} // namespace talvo
