#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <optional>

namespace talvo {

// The role and the name a screen reader reads a screen or a pop-up by,
// where Qt Quick's controls would impose their own:
//
//   Page { ScreenReader.role: Accessible.Pane }
//   Menu { ScreenReader.name: "Plus d'actions" }
//   Item { ScreenReader.current: view.activeFocus && view.currentIndex === index }
//
// A control's role is fixed by its type (a Page is a "page tab" whatever
// its QML says): a control given a role here is published with it, its
// name and children otherwise as Qt Quick publishes them. A pop-up's own
// Accessible lines name the pop-up object, which no tool reads, not the
// frame drawn on screen: the name given here is put on that frame, and put
// back each time assistive tools turn on (the frame resets it then).
//
// A view that keeps the keyboard itself and walks its cells by the arrows
// (the library grid, the import preview) has the focus while the cells do
// not: the cell marked `current` is read as focused, and is told as the
// focus each time it becomes current, as if it had taken the focus.
class ScreenReader : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(talvo::ScreenReader)
    QML_UNCREATABLE("ScreenReader is only attached to an item or a pop-up")
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool current READ current WRITE setCurrent NOTIFY currentChanged)
public:
    explicit ScreenReader(QObject *target);
    ~ScreenReader() override;
    static ScreenReader *qmlAttachedProperties(QObject *target) { return new ScreenReader(target); }

    // The role given, if any.
    std::optional<int> givenRole() const { return m_role; }
    int role() const { return m_role.value_or(0); }
    void setRole(int role);
    QString name() const { return m_name.value_or(QString()); }
    void setName(const QString &name);
    bool current() const { return m_current; }
    void setCurrent(bool current);

    // Puts the name on the frame once the events of this turn (the
    // control's own completion) are through.
    void applySoon();

signals:
    void roleChanged();
    void nameChanged();
    void currentChanged();

private:
    void apply();

    QPointer<QObject> m_target;
    std::optional<int> m_role;
    std::optional<QString> m_name;
    bool m_pending = false;
    bool m_current = false;
};

} // namespace talvo
