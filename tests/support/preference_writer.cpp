// Writes through the real stores without end, for a test that kills it at random moments:
// each step adds the favourite "live:<n>" (n counting from the favourites already stored) and
// then stores the language of that step, and prints n + 1 once both writes are done.
#include "services/app_settings.h"
#include "services/favorite_store.h"
#include "services/translation.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>

#include <cstdio>

namespace {

template <typename T> T wait(QFuture<T> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return future.result();
}

void wait(QFuture<void> future)
{
    while (!future.isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    future.waitForFinished(); // rethrows a failed write
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("tavix"));
    QCoreApplication::setApplicationName(QStringLiteral("tavix-player"));
    if (tavix::PreferenceStore::prepare())
        return 2;

    const tavix::FavoriteStore favorites;
    const tavix::AppSettings settings;
    try {
        for (qsizetype n = wait(favorites.read()).size();; ++n) {
            wait(favorites.toggle(QStringLiteral("live:%1").arg(n)));
            const char *code = tavix::interfaceLanguages[n % tavix::interfaceLanguageCount].code;
            wait(settings.setLanguage(QLatin1String(code)));
            std::printf("%lld\n", static_cast<long long>(n + 1));
            std::fflush(stdout);
        }
    } catch (const tavix::TavixError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
