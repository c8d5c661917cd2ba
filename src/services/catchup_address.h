#pragma once

#include "core/tavix_credentials.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <chrono>

namespace tavix {

// Which of the two catch-up addresses a panel serves: most serve the /timeshift/ path, some
// only their timeshift.php script. What a panel answered is kept for it in the preference
// store (under a hash of its base address), so later catch-ups go straight to that form.
class CatchupAddress
{
public:
    static QString formKey(const QString &baseUrl);
    static inline const QString pathForm = QStringLiteral("path");
    static inline const QString scriptForm = QStringLiteral("script");

    // The address to open for a catch-up. For a panel whose form is not known yet, the path is
    // asked for first (a GET whose status is read and whose connection is closed at once, before
    // anything plays: never a second connection beside a stream); refused with 404 or 400, the
    // script is asked once. The form that answers is kept. Never fails: without an answer it is
    // the path, and nothing is kept.
    static QFuture<QUrl> resolve(const TavixCredentials &credentials, const QString &streamId,
                                 int durationMinutes, const QString &startText,
                                 std::chrono::milliseconds probeLimit = std::chrono::seconds(5));

    // The status of the answer to a GET of address, read from its head, the connection then
    // closed; 0 when none came within limit.
    static QFuture<int> probe(const QUrl &address, std::chrono::milliseconds limit);
    // A panel's answer that says it does not serve the address in that form.
    static bool refused(int status) { return status == 404 || status == 400; }
};

} // namespace tavix
