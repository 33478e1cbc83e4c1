/*
 * Holds the rules between a person's edits and the repository: toggling genres, refusing values
 * that cannot be written, and converting the draft. An absent value becomes a default in `toForm`
 * but stays absent in `toChanges`, which is what separates a new work from a change.
 */
#include "work_draft.h"

#include "forms/title_rule.h"

namespace talvo {

namespace {

AppError refused(const QString &message, const char *technical)
{
    return AppError{ErrorKind::InvalidInput, message, technical};
}

// The draft must hold a title, since it is read without a test; both callers check first.
std::optional<AppError> titleProblem(const WorkDraft &draft, TitleUse use)
{
    const QString &title = *draft.title;
    // An absent `ruleAccepted` equals no title, not even an empty one, so the rule then runs.
    if (draft.ruleAccepted == title)
        return std::nullopt;
    const TitleVerdict verdict = checkTitle(title);
    if (verdict == TitleVerdict::Valid)
        return std::nullopt;
    return refused(titleMessage(verdict, use, title), "title refused by the title rule");
}

} // namespace

void WorkDraft::toggleGenre(qint64 id)
{
    QList<qint64> ids = genreIds.value_or(QList<qint64>());
    if (ids.contains(id))
        ids.removeAll(id);
    else
        ids.append(id);
    // Stored even when empty: toggling 5 in {5} leaves an empty list, not an absent one, so
    // `isEmpty` is false.
    genreIds = ids;
}

bool WorkDraft::isEmpty() const
{
    return !title && !mediaTypeId && !status && !genreIds && !rating && !review && !cover;
}

std::optional<AppError> WorkDraft::newWorkProblem() const
{
    if (!title)
        return refused(titleMessage(TitleVerdict::Empty, TitleUse::NewWork), "a work needs a title");
    if (auto problem = titleProblem(*this, TitleUse::NewWork))
        return problem;
    if (!mediaTypeId)
        return refused(QStringLiteral("Veuillez choisir un type d'oeuvre"), "a work needs a media type");
    return std::nullopt;
}

std::optional<AppError> WorkDraft::changeProblem() const
{
    if (title)
        return titleProblem(*this, TitleUse::Rename);
    return std::nullopt;
}

MediaForm WorkDraft::toForm() const
{
    MediaForm form;
    form.name = title;
    form.image = cover;
    form.rating = rating;
    form.statut = status.value_or(StatusEnum::Finished);
    form.categoryIds = genreIds.value_or(QList<qint64>());
    form.mediaTypeId = mediaTypeId;
    form.review = review;
    return form;
}

MediaChanges WorkDraft::toChanges() const
{
    MediaChanges changes;
    changes.name = title;
    changes.statut = status;
    changes.rating = rating;
    // An absent review leaves `changes.review` as it was built instead of being handed over as a
    // value.
    if (review)
        changes.review = std::optional<QString>(*review);
    changes.mediaTypeId = mediaTypeId;
    changes.categoryIds = genreIds;
    changes.image = cover;
    return changes;
}

} // namespace talvo
