#pragma once

#include "database/app_error.h"
#include "forms/title_rule.h"
#include "work_draft.h"
#include "work_writer.h"

#include <QDateTime>
#include <QObject>

#include <functional>
#include <optional>

namespace talvo {

// What a save changes besides the work's own row: the holder of the lists,
// the selection and the work count does it when the editor asks. A step
// left empty is skipped.
struct SaveFollowUps {
    // The number of works grew or shrank by this much.
    std::function<void(int delta)> addToCount;
    // A new work is the selected one.
    std::function<void(qint64 id)> select;
    // A changed work shows what the file holds; none when it could not be
    // read back, for the holder to read again.
    std::function<void(qint64 id, const std::optional<Work> &stored)> showStored;
    // A refused change: the work shows what it showed before its edits.
    std::function<void(qint64 id, const AppError &error)> showRefused;
    // The lists start again from their first page (after this turn of the
    // event loop: the outcome is announced first).
    std::function<void()> reloadLibrary;
    std::function<void()> reloadWishlist;
};

// One work being added (the wizard) or changed (an edit screen): its draft,
// its own picked cover, the one check of its title, its save and what the
// save changes elsewhere. A title checked here is not checked again on its
// way to the file.
class WorkEditor : public QObject {
    Q_OBJECT
public:
    enum class State { Editing, Saving, Saved, Failed };
    using Done = std::function<void(const WriteOutcome &)>;
    // Whether a title is taken by another work; may throw (the check fails).
    using TakenCheck = std::function<bool(const QString &title)>;

    // A new work's editor starts with `start` (its status and genres set);
    // `tell` hears a failed save before anything else is done about it.
    WorkEditor(WorkWriter &writer, TakenCheck isTaken, std::function<void(const AppError &)> tell,
               QObject *parent = nullptr);

    void setFollowUps(SaveFollowUps followUps) { m_followUps = std::move(followUps); }

    // A new work: the draft starts from `start`.
    void editNew(WorkDraft start);
    // The stored work `id`, added at `createdAt`: the draft starts empty
    // (what is left absent keeps what the file holds).
    void editStored(qint64 id, const QDateTime &createdAt);
    // A screen opens on the work: its picked cover and the last outcome go,
    // the edits stay.
    void begin();
    bool editsStoredWork() const { return m_storedId != 0; }
    qint64 storedId() const { return m_storedId; }
    const QDateTime &storedCreatedAt() const { return m_createdAt; }

    WorkDraft &draft() { return m_draft; }
    const WorkDraft &draft() const { return m_draft; }
    void setCover(std::optional<PickedFile> cover) { m_draft.cover = std::move(cover); }
    const std::optional<PickedFile> &cover() const { return m_draft.cover; }

    // What the title rule and the other works say of `title`, asked once
    // per title: asked again for the same title, the answer is the one
    // found. A failed check is not kept (`checkFailure`).
    struct TitleCheck {
        QString title;
        TitleVerdict verdict = TitleVerdict::Valid;
        std::optional<AppError> failure;
        bool ok() const { return !failure && verdict == TitleVerdict::Valid; }
    };
    const TitleCheck &checkTitle(const QString &title);
    // The French sentence for a refused title ("" for a valid one).
    QString titleMessage(const TitleCheck &check) const;

    // Writes the draft (with the picked cover): `done` hears the outcome
    // once the follow-ups ran, maybe before the call returns. False, and
    // nothing done, while a save runs.
    bool save(Done done = {});
    // The edits go: a later save writes none of them. The picked cover
    // stays until the screen opens again (begin) or is changed.
    void discard();

    State state() const { return m_state; }
    bool saving() const { return m_state == State::Saving; }
    bool saved() const { return m_state == State::Saved; }
    bool failed() const { return m_state == State::Failed; }
    // The last failed save's error.
    const std::optional<AppError> &failure() const { return m_failure; }

signals:
    void stateChanged();

private:
    void finished(qint64 storedId, const WriteOutcome &outcome, const Done &done);
    void setState(State state);
    void forgetCheck() { m_check.reset(); }

    WorkWriter &m_writer;
    TakenCheck m_isTaken;
    std::function<void(const AppError &)> m_tell;
    SaveFollowUps m_followUps;
    WorkDraft m_draft;
    qint64 m_storedId = 0;
    QDateTime m_createdAt;
    std::optional<TitleCheck> m_check;
    State m_state = State::Editing;
    std::optional<AppError> m_failure;
};

} // namespace talvo
