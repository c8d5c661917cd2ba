#pragma once

#include "core/tavix_session.h"
#include "screens/common/area_context.h"
#include "services/xtream_api.h"

#include <QObject>
#include <QVariant>

#include <optional>
#include <QtQml/qqmlregistration.h>

namespace tavix {

// The frame of the logged-in part: owns the panel client and the context that all areas share
// and the chosen area. Reads the stored settings again when it starts; the labels (Texts) follow
// Settings' language.
class ShellScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariant session READ sessionValue WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectedIndexChanged)
    // What every area works with.
    Q_PROPERTY(tavix::AreaContext *context READ context CONSTANT)
    // "Your subscription ends in 3 days" within a week of the end, once a day per subscriber;
    // empty when none is due or it was dismissed.
    Q_PROPERTY(QString expiryWarning READ expiryWarning NOTIFY expiryWarningChanged)

public:
    // The rail shows labels from this window width on.
    static constexpr int extendedRailWidth = 1050;

    explicit ShellScreenState(QObject *parent = nullptr);
    ~ShellScreenState() override;

    QVariant sessionValue() const { return QVariant::fromValue(m_session); }
    void setSession(const QVariant &session);
    const TavixSessionPtr &session() const { return m_session; }

    int selectedIndex() const { return m_selectedIndex; }
    void setSelectedIndex(int index);
    XtreamApi *api() const { return m_api; }
    AreaContext *context() const { return m_context; }

    Q_INVOKABLE static bool railExtended(qreal windowWidth) { return windowWidth >= extendedRailWidth; }

    // A scheduled recording that has started: its channel opens full-window and records, unless
    // a player screen is open, whose stream may be the only one the subscriber may have; then
    // recordingAsked() lets the user choose, answered by recordAsked() or keepWatching().
    void startRecording(const ScheduledRecording &recording);
    Q_INVOKABLE void recordAsked();
    Q_INVOKABLE void keepWatching() { m_asked.reset(); }
    // The warning comes this many days before the end, and on the last day.
    static constexpr qint64 expiryWarningDays = 7;
    static QString expiryWarningText(qint64 daysLeft);
    // The preference under which the day the warning was last shown is kept.
    static QString expiryWarningKey(const QString &subscriberKey);
    QString expiryWarning() const;
    // Shows the warning when the session's subscription ends within a week of now and it was
    // not shown yet on now's day; runs when the session is set.
    void checkExpiry(const QDateTime &now);
    Q_INVOKABLE void dismissExpiryWarning();

signals:
    void sessionChanged();
    void selectedIndexChanged();
    void recordingAsked(const QString &title);
    void expiryWarningChanged();

private:
    TavixSessionPtr m_session;
    XtreamApi *m_api;
    AreaContext *m_context;
    int m_selectedIndex = 0;
    void openToRecord(const ScheduledRecording &recording);
    std::optional<ScheduledRecording> m_asked;
    QMetaObject::Connection m_waitForClose;
    std::optional<qint64> m_expiryDaysShown;
    LatestRequest m_expiryCheck;
};

} // namespace tavix
