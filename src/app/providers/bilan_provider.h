#pragma once

#include "context/error_channel.h"
#include "database/statistics_repository.h"
#include "platform/platform.h"

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace talvo {

class AppDatabase;
class CoverStore;
class MediaModel;

// The Bilan screen's state: the periods that hold works, the one shown and
// its figures, worded for the screen and for assistive tools. The file is
// read off the interface thread, once per load(); a change of period only
// computes from what was read.
class BilanProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    // [{year (0 for every year), label, accessibleName}], "Tout" first.
    Q_PROPERTY(QVariantList periods READ periods NOTIFY changed)
    // 0 for every year.
    Q_PROPERTY(int year READ year NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // No work at all in the period; no library work (only wishes).
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool libraryEmpty READ libraryEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    // "6 oeuvres", "Note moyenne : 4,3 étoiles (4 oeuvres notées)",
    // "2 critiques · 5 mots".
    Q_PROPERTY(QString libraryText READ libraryText NOTIFY changed)
    Q_PROPERTY(QString ratingText READ ratingText NOTIFY changed)
    Q_PROPERTY(QString reviewsText READ reviewsText NOTIFY changed)
    // Works finished, in progress, abandoned and wished for.
    Q_PROPERTY(QList<int> figuresByStatus READ figuresByStatus NOTIFY changed)
    // Media types with works in the period: [{id, name, color, library,
    // desired, text, accessibleName}].
    Q_PROPERTY(QVariantList types READ types NOTIFY changed)
    Q_PROPERTY(QString overTimeTitle READ overTimeTitle NOTIFY changed)
    // [{label, accessibleName, total, segments: [{color, count, name}]}].
    Q_PROPERTY(QVariantList columns READ columns NOTIFY changed)
    Q_PROPERTY(int columnMax READ columnMax NOTIFY changed)
    // The year's days from the 1st of January; the weekday of that day
    // (0 for Monday) places the first cell.
    Q_PROPERTY(QList<int> calendarCounts READ calendarCounts NOTIFY changed)
    Q_PROPERTY(QStringList calendarNames READ calendarNames NOTIFY changed)
    Q_PROPERTY(int calendarOffset READ calendarOffset NOTIFY changed)
    Q_PROPERTY(int calendarMax READ calendarMax NOTIFY changed)
    // Each day's shade, 0 (no work) to 4 (the busiest days), an index in
    // `shades`.
    Q_PROPERTY(QList<int> calendarLevels READ calendarLevels NOTIFY changed)
    Q_PROPERTY(QStringList shades READ shades CONSTANT)
    Q_PROPERTY(QString busiestDayText READ busiestDayText NOTIFY changed)
    Q_PROPERTY(QString longestRunText READ longestRunText NOTIFY changed)
    // 5 stars down to 1, then without a rating: [{stars, label, count,
    // countText, accessibleName}].
    Q_PROPERTY(QVariantList ratings READ ratings NOTIFY changed)
    Q_PROPERTY(int ratingMax READ ratingMax NOTIFY changed)
    // [{id, name, count, countText, averageText, accessibleName}].
    Q_PROPERTY(QVariantList genres READ genres NOTIFY changed)
    Q_PROPERTY(int genreMax READ genreMax NOTIFY changed)
    // The works (MediaModel), newest first.
    Q_PROPERTY(QVariantList favourites READ favourites NOTIFY changed)
    // Per media type with works: [{typeId, name, cells: [{status, count,
    // accessibleName}]}], statuses in their order.
    Q_PROPERTY(QVariantList statuses READ statuses NOTIFY changed)
    Q_PROPERTY(QStringList statusLabels READ statusLabels CONSTANT)
    Q_PROPERTY(bool savingImage READ savingImage NOTIFY savingImageChanged)
public:
    BilanProvider(AppDatabase &db, std::shared_ptr<CoverStore> covers, Platform platform,
                  ErrorChannel *errors = nullptr, QObject *parent = nullptr);
    static BilanProvider *create(QQmlEngine *, QJSEngine *);

    // Reads the file (off the interface thread) and shows the current year
    // when it holds works, else the latest.
    Q_INVOKABLE void open();
    // Reads the file again (off the interface thread); the period shown
    // stays when it still holds works, otherwise the current year when it
    // does, else the latest.
    Q_INVOKABLE void load();
    // 0 for every year; a year without works is refused.
    Q_INVOKABLE bool setYear(int year);
    // The period before or after the one shown, in the chips' order.
    Q_INVOKABLE bool stepPeriod(int delta);
    // Writes the picture of the Bilan as bilan_<year>.png into the
    // downloads folder, off the interface thread; the outcome comes as
    // messageRequested, in the words of the exports.
    Q_INVOKABLE void saveImage(const QImage &image);
    Q_INVOKABLE QString imageFileName() const;
    // French numbers for the views: "1 234", "1 234 oeuvres", "4 étoiles".
    Q_INVOKABLE static QString numberText(int n);
    Q_INVOKABLE static QString worksText(int n);
    Q_INVOKABLE static QString starsText(double rating);

    bool loading() const { return m_loading; }
    bool loaded() const { return m_facts != nullptr; }
    QString loadError() const { return m_loadError; }
    QVariantList periods() const { return m_periods; }
    int year() const { return m_year.value_or(0); }
    QString title() const;
    bool isEmpty() const { return m_figures.total() == 0; }
    bool libraryEmpty() const { return m_figures.library() == 0; }
    QString emptyText() const;
    QVariantMap counts() const { return m_counts; }
    QString libraryText() const { return m_counts.value("libraryText").toString(); }
    QString ratingText() const { return m_counts.value("ratingText").toString(); }
    QString reviewsText() const { return m_counts.value("reviewsText").toString(); }
    QList<int> figuresByStatus() const { return {m_figures.byStatus.begin(), m_figures.byStatus.end()}; }
    QVariantList types() const { return m_types; }
    QString overTimeTitle() const;
    QVariantList columns() const { return m_columns; }
    int columnMax() const { return m_columnMax; }
    QList<int> calendarCounts() const { return m_figures.perDay; }
    QStringList calendarNames() const { return m_calendarNames; }
    int calendarOffset() const;
    int calendarMax() const { return m_calendarMax; }
    QList<int> calendarLevels() const { return m_calendarLevels; }
    static QStringList shades();
    // The colour of the media type at `index` among the file's types.
    static QString typeColor(int index);
    // 0 for a day without work, else 1 to 4 by its share of the busiest day.
    static int shadeLevel(int works, int busiest);
    QString busiestDayText() const;
    QString longestRunText() const;
    QVariantList ratings() const { return m_ratings; }
    int ratingMax() const { return m_ratingMax; }
    QVariantList genres() const { return m_genres; }
    int genreMax() const { return m_genreMax; }
    QVariantList favourites() const;
    QVariantList statuses() const { return m_statuses; }
    QStringList statusLabels() const;
    bool savingImage() const { return m_savingImage; }
    const PeriodFigures &figures() const { return m_figures; }

signals:
    void changed();
    void messageRequested(const QString &text);
    void savingImageChanged();

private:
    void factsRead();
    void show(std::optional<int> year);
    void readFavourites();

    AppDatabase &m_db;
    std::shared_ptr<CoverStore> m_covers;
    Platform m_platform;
    ErrorChannel *m_errors;
    quint64 m_run = 0;
    std::shared_ptr<const LibraryFacts> m_facts;
    QList<int> m_years;
    std::optional<int> m_year;
    bool m_yearChosen = false;
    bool m_loading = false;
    QString m_loadError;
    PeriodFigures m_figures;
    QVariantList m_periods;
    QVariantMap m_counts;
    QVariantList m_types;
    QVariantList m_columns;
    int m_columnMax = 0;
    QStringList m_calendarNames;
    int m_calendarMax = 0;
    QList<int> m_calendarLevels;
    QVariantList m_ratings;
    int m_ratingMax = 0;
    QVariantList m_genres;
    int m_genreMax = 0;
    QList<std::shared_ptr<MediaModel>> m_favourites;
    QVariantList m_statuses;
    bool m_savingImage = false;
};

} // namespace talvo
