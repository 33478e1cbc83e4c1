#pragma once

#include <QString>

// What did not happen, for the failures MediaProvider tells from more than
// one of its files.

namespace talvo {

inline const QString kLibraryNotLoaded = QStringLiteral("la liste des oeuvres n'a pas pu être chargée");
inline const QString kWishlistNotLoaded = QStringLiteral("la liste des envies n'a pas pu être chargée");
inline const QString kGenreExists = QStringLiteral("Ce genre existe déjà.");
inline const QString kChangeNotSaved = QStringLiteral("la modification n'a pas été enregistrée");

} // namespace talvo
