// Writes places into the playback history file given as its argument without end, for a test
// that kills it at random moments: step n keeps "movie:<n mod 50>" at 30 + n seconds, and
// prints n once the write is done. With "--at-exit" instead, it prints the program's own history
// file, asks it to keep "movie:last" at 90 seconds and ends at once, as the program does when
// its window closes on a player.
#include "services/playback_history.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFuture>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    if (qstrcmp(argv[1], "--at-exit") == 0) {
        tavix::PlaybackHistory *history = tavix::PlaybackHistory::instance();
        std::printf("%s\n", qPrintable(history->fileName()));
        std::fflush(stdout);
        (void)history->record({QStringLiteral("movie:last"), 90, 5400, QStringLiteral("Film"),
                               QString(), QStringLiteral("mkv")});
        return 0;
    }
    tavix::PlaybackHistory history(QString::fromLocal8Bit(argv[1]));
    try {
        for (long long n = 0;; ++n) {
            QFuture<void> done = history.record({QStringLiteral("movie:%1").arg(n % 50),
                                                 30.0 + double(n), 100000, QStringLiteral("Film"),
                                                 QString(), QStringLiteral("mp4")});
            while (!done.isFinished())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            done.waitForFinished(); // rethrows a failed write
            std::printf("%lld\n", n);
            std::fflush(stdout);
        }
    } catch (const tavix::TavixError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
