#include "work_editor.h"

namespace talvo {

WorkEditor::WorkEditor(WorkWriter &writer, TakenCheck isTaken, std::function<void(const AppError &)> tell,
                       QObject *parent)
    : QObject(parent), m_writer(writer), m_isTaken(std::move(isTaken)), m_tell(std::move(tell))
{
}

void WorkEditor::editNew(WorkDraft start)
{
    m_draft = std::move(start);
    m_storedId = 0;
    m_createdAt = {};
    forgetCheck();
}

void WorkEditor::editStored(qint64 id, const QDateTime &createdAt)
{
    m_draft = WorkDraft{};
    m_storedId = id;
    m_createdAt = createdAt;
    forgetCheck();
}

void WorkEditor::begin()
{
    m_draft.cover.reset();
    m_failure.reset();
    if (m_state != State::Saving)
        setState(State::Editing);
}

const WorkEditor::TitleCheck &WorkEditor::checkTitle(const QString &title)
{
    if (m_check && m_check->title == title && !m_check->failure)
        return *m_check;
    TitleCheck check{.title = title};
    try {
        check.verdict = talvo::checkTitle(title, m_isTaken);
    } catch (...) {
        check.failure = classifyError(std::current_exception(), QStringLiteral("le titre n'a pas pu être vérifié"));
    }
    m_check = check;
    return *m_check;
}

QString WorkEditor::titleMessage(const TitleCheck &check) const
{
    return talvo::titleMessage(check.verdict, editsStoredWork() ? TitleUse::Rename : TitleUse::NewWork, check.title);
}

bool WorkEditor::save(Done done)
{
    if (m_state == State::Saving)
        return false;
    m_failure.reset();
    setState(State::Saving);
    WorkDraft values = m_draft;
    // The title this editor found valid goes to the file unchecked.
    if (values.title && m_check && m_check->ok() && m_check->title == *values.title)
        values.ruleAccepted = values.title;
    // Called back with the writer's context: never once the writer is gone.
    auto finish = [this, id = m_storedId, done = std::move(done)](const WriteOutcome &outcome) {
        finished(id, outcome, done);
    };
    if (editsStoredWork())
        m_writer.update(m_storedId, m_createdAt, values, std::move(finish));
    else
        m_writer.create(values, std::move(finish));
    return true;
}

void WorkEditor::discard()
{
    m_draft = WorkDraft{.cover = std::move(m_draft.cover)};
    forgetCheck();
}

void WorkEditor::finished(qint64 storedId, const WriteOutcome &outcome, const Done &done)
{
    // Whatever the outcome, the next save asks the other works again: they
    // may have changed meanwhile.
    forgetCheck();
    const bool stored = storedId != 0;
    // Another work opened meanwhile keeps its own edits.
    const bool same = storedId == m_storedId;
    if (!outcome.ok()) {
        if (m_tell)
            m_tell(*outcome.error);
        if (stored) {
            // A refused change never stays on screen, nor in a later save;
            // the picked cover does, for the person to confirm again.
            if (same)
                discard();
            if (m_followUps.showRefused)
                m_followUps.showRefused(storedId, *outcome.error);
        }
        m_failure = outcome.error;
        setState(State::Failed);
        if (done)
            done(outcome);
        return;
    }
    const bool wished = m_draft.status == StatusEnum::Desired;
    if (stored) {
        if (same)
            editStored(m_storedId, m_createdAt);
        if (m_followUps.showStored)
            m_followUps.showStored(storedId, outcome.stored);
    } else {
        if (m_followUps.addToCount)
            m_followUps.addToCount(1);
        if (m_followUps.select)
            m_followUps.select(outcome.id);
    }
    // A change may move the work from one list to the other; a new work
    // joins one.
    if (m_followUps.reloadLibrary && (stored || !wished))
        m_followUps.reloadLibrary();
    if (m_followUps.reloadWishlist && (stored || wished))
        m_followUps.reloadWishlist();
    setState(State::Saved);
    if (done)
        done(outcome);
}

void WorkEditor::setState(State state)
{
    m_state = state;
    emit stateChanged();
}

} // namespace talvo
