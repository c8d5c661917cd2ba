#include "core/tavix_session.h"

#include <QDateTime>
#include <cmath>

namespace tavix {

QString TavixSession::displayName() const
{
    const PanelValue name = m_userInfo.member("username");
    if (name.isString()) {
        const QString text = name.textForm();
        if (!text.trimmed().isEmpty())
            return text;
    }
    return m_credentials.username();
}

QTimeZone TavixSession::panelZoneOf(const PanelValue &serverInfo)
{
    const PanelValue name = serverInfo.member("timezone");
    if (name.isString()) {
        const QTimeZone zone(name.textForm().trimmed().toUtf8());
        if (zone.isValid())
            return zone;
    }
    // "2026-12-17 21:00:00", the wall clock read as if it were UTC (never the local zone).
    const QStringList parts = serverInfo.member("time_now").textForm().split(QLatin1Char(' '));
    const QDateTime wall =
        parts.size() == 2 ? QDateTime(QDate::fromString(parts[0], Qt::ISODate),
                                      QTime::fromString(parts[1], Qt::ISODate), QTimeZone::utc())
                          : QDateTime();
    bool ok = false;
    const qint64 now = serverInfo.member("timestamp_now").textForm().toLongLong(&ok);
    if (wall.isValid() && ok) {
        // The two are read a moment apart on the panel, and zones are whole quarter hours.
        const qint64 quarter = 15 * 60;
        const qint64 offset =
            qint64(std::llround(double(wall.toSecsSinceEpoch() - now) / quarter)) * quarter;
        if (std::abs(offset) <= 14 * 3600)
            return QTimeZone(int(offset));
    }
    return QTimeZone::utc();
}

} // namespace tavix
