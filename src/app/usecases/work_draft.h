#pragma once

#include "database/app_error.h"
#include "enums/status_enum.h"
#include "forms/media_form.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo {

// The values a person gives a work on the wizard or on an edit screen,
// before they are written. A value left absent is not written: a new work
// takes its default (finished, no genre, rating 0, no review, no cover), a
// stored work keeps what the file holds (another program may have changed
// it since the screen read it).
struct WorkDraft {
    std::optional<QString> title;
    std::optional<qint64> mediaTypeId;
    std::optional<StatusEnum> status;
    // In the order they were first picked, without duplicates.
    std::optional<QList<qint64>> genreIds;
    std::optional<double> rating;
    std::optional<QString> review;
    std::optional<PickedFile> cover;
    // The title its editor checked already against the title rule: while
    // the draft holds that title, it is not checked again.
    std::optional<QString> ruleAccepted;

    // Adds the genre at the end, or takes it out when it is there.
    void toggleGenre(qint64 id);
    bool hasGenre(qint64 id) const { return genreIds && genreIds->contains(id); }
    // Nothing to write (what was checked does not count).
    bool isEmpty() const;

    // Why a new work cannot be made of these values (no title, a title
    // outside the title rule, no media type), or none.
    std::optional<AppError> newWorkProblem() const;
    // Why these changes cannot be written on a stored work, or none.
    std::optional<AppError> changeProblem() const;

    // The values as the repository writes them.
    MediaForm toForm() const;
    MediaChanges toChanges() const;
};

} // namespace talvo
