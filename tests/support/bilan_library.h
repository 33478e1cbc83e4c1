#pragma once

// A small library whose Bilan figures are worked out by hand in the tests:
// works of 2024 and one of 2023, a work without rating and one rated 0, a
// status written outside 0-3, a wished-for work, a genre deleted while
// links to it stay, and a deleted work whose links stay.
//
//  work  type    status      day (12:00)   rating  genres           review
//  A     Livres  finished    2024-03-05 10h  5     Action, Drame    3 words
//  B     Films   in progress 2024-03-05      4     Action
//  C     Films   abandoned   2024-03-06      NULL  Drame            2 words
//  D     Livres  7 (finished)2024-03-07      3     Aventure (deleted genre)
//  E     Films   wished for  2024-06-10      0     Action
//  F     Livres  finished    2024-12-31      5     Action
//  G     Films   finished    2023-01-15      2     Action
//  H     Livres  finished    2024-03-08      1     Action, Drame    (deleted work)
//  I     Films   finished    2024-03-09      0

#include "data_fixtures.h"

#include <QDateTime>
#include <QHash>

#include <SQLiteCpp/SQLiteCpp.h>

namespace talvo::test {

inline qint64 localSeconds(int y, int m, int d, int hour = 12)
{
    return QDateTime(QDate(y, m, d), QTime(hour, 0)).toSecsSinceEpoch();
}

// The ids of the works by their letter.
inline QHash<QString, qint64> fillBilanLibrary(TempDatabaseFile &t)
{
    constexpr qint64 livres = 1, films = 2, action = 1, drame = 2, aventure = 3;
    QHash<QString, qint64> id;
    id["A"] = t.addWork("A", 0, localSeconds(2024, 3, 5, 10), 5, {action, drame}, livres);
    id["B"] = t.addWork("B", 1, localSeconds(2024, 3, 5), 4, {action}, films);
    id["C"] = t.addWork("C", 2, localSeconds(2024, 3, 6), 0, {drame}, films);
    id["D"] = t.addWork("D", 7, localSeconds(2024, 3, 7), 3, {aventure}, livres);
    id["E"] = t.addWork("E", 3, localSeconds(2024, 6, 10), 0, {action}, films);
    id["F"] = t.addWork("F", 0, localSeconds(2024, 12, 31), 5, {action}, livres);
    id["G"] = t.addWork("G", 0, localSeconds(2023, 1, 15), 2, {action}, films);
    id["H"] = t.addWork("H", 0, localSeconds(2024, 3, 8), 1, {action, drame}, livres);
    id["I"] = t.addWork("I", 0, localSeconds(2024, 3, 9), 0, {}, films);
    auto &c = t->connection();
    c.exec("UPDATE media SET rating = NULL WHERE name = 'C'");
    c.exec("UPDATE media SET review = 'trois mots ici' WHERE name = 'A'");
    c.exec("UPDATE media SET review = '  un\n deux  ' WHERE name = 'C'");
    c.exec("UPDATE media SET review = '   ' WHERE name = 'B'");
    c.exec("DELETE FROM categories WHERE id = 3");
    c.exec("DELETE FROM media WHERE name = 'H'");
    return id;
}

} // namespace talvo::test
